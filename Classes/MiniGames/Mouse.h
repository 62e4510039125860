// One running mouse of hit the mouse: an armature with its kind (how it runs, what it is
// worth, what its escape costs) and whether it was hit.
#pragma once

#include <string>

#include "engine/Armature.h"

enum MOUSE {
    MOUSE_PLAIN = 0,
    MOUSE_DODGER = 1,
    MOUSE_FAST = 2,
    MOUSE_KIND_COUNT = 3,
};

enum MOUSESTATE {
    MOUSESTATE_RUNNING = 0,
    MOUSESTATE_HIT = 1,
};

class Mouse : public engine::Armature {
  public:
    struct KindInfo {
        int runMovement;
        int dieMovement;
        float runSeconds;
        int points;
        int escapeSeconds;
        const char* escapeFrame;
    };
    static constexpr float COLLISION_WIDTH = 160.0f;
    static constexpr float COLLISION_HEIGHT = 100.0f;

    // The row of a kind; kinds outside the table read as the plain mouse.
    static const KindInfo& kindInfo(int kind);

    // Null when the armature is not registered.
    static Mouse* create(const std::string& armatureName, MOUSE kind);

    void playRunAnimation();
    void playDieAnimation();
    // 160 x 100 around the position, in the parent's space.
    engine::Rect collisionRect() const;

    MOUSE getMouse() const { return kind_; }
    void setMouse(MOUSE kind) { kind_ = kind; }
    MOUSESTATE getState() const { return state_; }
    void setState(MOUSESTATE state) { state_ = state; }

  private:
    void playMovement(int index);

    MOUSE kind_ = MOUSE_PLAIN;
    MOUSESTATE state_ = MOUSESTATE_RUNNING;
};
