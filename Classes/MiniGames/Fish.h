// One fish of the fishing game: a sprite of the fish sheet that swims across the sea, with
// its row of the fish table and its direction.
#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"

// Rows of the fish table.
enum FISH_ID {
    FISH_ID_0 = 0,
    FISH_ID_1,
    FISH_ID_2,
    FISH_ID_3,
    FISH_ID_4,
    FISH_ID_5,
    FISH_ID_6,
    FISH_ID_7,
    FISH_ID_8,
    FISH_ID_COUNT,
};

enum FISH_DIRECTION {
    // Swims to the left, starting at the right edge.
    FISH_DIRECTION_LEFT = 0,
    // Swims to the right, starting at the left edge, drawn mirrored.
    FISH_DIRECTION_RIGHT = 1,
};

// What a caught fish brings.
enum FISH_KIND {
    FISH_KIND_POINTS = 0,
    FISH_KIND_TIME_OFF = 1,
    FISH_KIND_TIME_ADD = 2,
};

// One row of the fish table. (An identifier may not begin with an underscore and a
// capital, so the row type drops the underscore.)
struct FishData {
    FISH_ID id;
    const char* frame;
    float swimSeconds;
    FISH_KIND kind;
    // Points, or seconds.
    int value;
    engine::Vec2 hookAnchor;
    float hookRotation;
    float reelFactor;
    int chancePercent;
};

class Fish : public engine::Sprite {
  public:
    // The fish table, nine rows by id.
    static const FishData& data(int fishId);
    // The row of a draw r = random mod 100, by the rows' chances.
    static FISH_ID idForDraw(int r);

    // A fish of that row (ids outside the table read as row 0).
    static Fish* create(int fishId);

    const FishData& getData() const { return data(fishId_); }
    // The square of side its content height centred on its position, in its parent's space.
    engine::Rect hitRect() const;

    FISH_ID getFishID() const { return fishId_; }
    void setFishID(FISH_ID fishId) { fishId_ = fishId; }
    FISH_DIRECTION getDirection() const { return direction_; }
    void setDirection(FISH_DIRECTION direction) { direction_ = direction; }
    bool getIsFinishMove() const { return finishedMove_; }
    void setIsFinishMove(bool finished) { finishedMove_ = finished; }

  private:
    FISH_ID fishId_ = FISH_ID_0;
    FISH_DIRECTION direction_ = FISH_DIRECTION_LEFT;
    bool finishedMove_ = false;
};
