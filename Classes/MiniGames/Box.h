// One box of find the cat: an armature that either hides the cat or is empty, with the
// place it stands on (or is moving to) and whether the player picked it.
#pragma once

#include "engine/Armature.h"
#include "engine/Geometry.h"

enum BOXSTATE {
    BOXSTATE_CAT = 0,
    BOXSTATE_EMPTY = 1,
};

class Box : public engine::Armature {
  public:
    static constexpr const char* ARMATURE_NAME = "FindCatAni";
    // Movements of the armature by index.
    static constexpr int MOVEMENT_IDLE_CAT = 0;
    static constexpr int MOVEMENT_IDLE_EMPTY = 1;
    static constexpr int MOVEMENT_OPEN_CAT = 4;
    static constexpr int MOVEMENT_OPEN_EMPTY = 5;
    static constexpr int MOVEMENT_OPEN_WRONG = 6;

    // An empty box; null when the armature is not registered.
    static Box* create();

    // The idle movement of its state.
    void playIdle();
    void playMovement(int index);
    // Its content size centred on its position, in its parent's space.
    engine::Rect collisionRect() const;

    BOXSTATE getState() const { return state_; }
    void setState(BOXSTATE state) { state_ = state; }
    int getTarget() const { return target_; }
    void setTarget(int target) { target_ = target; }
    bool getSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

  private:
    BOXSTATE state_ = BOXSTATE_EMPTY;
    int target_ = 0;
    bool selected_ = false;
};
