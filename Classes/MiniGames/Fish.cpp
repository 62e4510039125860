// One fish of the fishing game.
#include "MiniGames/Fish.h"

namespace {

// Holds the fixed figures of each fish and makes sprites from them. data() uses the id as the
// index, so the rows must stay in the order of FISH_ID; idForDraw() adds up the chances, which
// come to 100, so raising one means lowering another.
const FishData FISH_TABLE[FISH_ID_COUNT] = {
    {FISH_ID_0, "fishing_ani_fiah_01.png", 12.0f, FISH_KIND_POINTS, 2, {0.1f, 0.3f}, 90, 1.0f, 10},
    {FISH_ID_1, "fishing_ani_fiah_02.png", 15.0f, FISH_KIND_POINTS, 1, {0.1f, 0.3f}, 90, 1.0f, 20},
    {FISH_ID_2, "fishing_ani_fiah_03.png", 9.0f, FISH_KIND_POINTS, 2, {0.4f, 0.9f}, 0, 1.0f, 10},
    {FISH_ID_3,
     "fishing_ani_fiah_04.png",
     12.0f,
     FISH_KIND_TIME_OFF,
     5,
     {0.1f, 0.2f},
     90,
     1.0f,
     10},
    {FISH_ID_4, "fishing_ani_fiah_05.png", 7.5f, FISH_KIND_TIME_OFF, 10, {0.1f, 0.2f}, 90, 1.0f, 5},
    {FISH_ID_5,
     "fishing_ani_fiah_06.png",
     10.5f,
     FISH_KIND_TIME_ADD,
     5,
     {0.1f, 0.2f},
     90,
     1.0f,
     15},
    {FISH_ID_6,
     "fishing_ani_fiah_07.png",
     7.5f,
     FISH_KIND_TIME_ADD,
     10,
     {0.1f, 0.2f},
     90,
     1.0f,
     10},
    {FISH_ID_7, "fishing_ani_fiah_08.png", 6.0f, FISH_KIND_POINTS, 3, {0.4f, 0.9f}, 0, 1.0f, 15},
    {FISH_ID_8, "fishing_ani_fiah_09.png", 4.5f, FISH_KIND_POINTS, 7, {0.1f, 0.4f}, 90, 2.0f, 5},
};

}  // namespace

const FishData& Fish::data(int fishId) {
    return (fishId >= 0 && fishId < FISH_ID_COUNT) ? FISH_TABLE[fishId] : FISH_TABLE[0];
}

FISH_ID Fish::idForDraw(int r) {
    int below = 0;
    for (const FishData& row : FISH_TABLE) {
        // The running totals are 10, 30, 40, 50, 55, 70, 80, 95 and 100: a draw of 42 passes the
        // first three and gives FISH_ID_3.
        below += row.chancePercent;
        if (r < below)
            return row.id;
    }
    return FISH_ID_8;
}

Fish* Fish::create(int fishId) {
    auto* fish = engine::createAutoreleased<Fish>();
    if (!fish)
        return nullptr;
    const FishData& row = data(fishId);
    fish->setSpriteFrame(row.frame);
    // Takes the id from the row, so an id outside the table is stored as FISH_ID_0.
    fish->setFishID(row.id);
    return fish;
}

engine::Rect Fish::hitRect() const {
    // The height serves for both sides, so the width of the picture plays no part.
    float side = getContentSize().height;
    const engine::Vec2& at = getPosition();
    return engine::Rect(at.x - side / 2, at.y - side / 2, side, side);
}
