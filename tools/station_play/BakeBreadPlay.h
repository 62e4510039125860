// The oven's moves: the lid swipes, the start button for each bake, the sesame shaker
// dropped on the bun and shaken.
#pragma once

#include "StationHands.h"

class BakeBreadForm;

namespace BakeBreadPlay {

// The downward swipe that closes the lid.
constexpr float LID_CLOSING_SWIPE = -60;

// A swipe on the lid by `dy` points (negative: downwards); false when the lid is not shown.
bool swipeLid(StationHands& hands, BakeBreadForm* form, float dy = LID_CLOSING_SWIPE);
// A finger on the start button, whether it takes touches or not.
void pressStart(StationHands& hands, BakeBreadForm* form);
// Taps the start button when it takes touches.
bool start(StationHands& hands, BakeBreadForm* form);
// Start, and the first bake runs its bar to the end.
bool bakeFirst(StationHands& hands, BakeBreadForm* form);
// Start after the first bake: the shaker comes in.
bool bringShaker(StationHands& hands, BakeBreadForm* form);
// Start after the sesame: the second bake runs to the end.
bool bakeSecond(StationHands& hands, BakeBreadForm* form);
// Drags the shaker onto the bun and lets it settle; false when the shaker is not in.
bool dropShaker(StationHands& hands, BakeBreadForm* form);
// One shake of the shaker on the bun.
void shakeOnce(StationHands& hands, BakeBreadForm* form);
// The shaker dropped and shaken its three times, `gapSeconds` apart, the last shake over.
bool sesame(StationHands& hands, BakeBreadForm* form, double gapSeconds = 1.0);

}  // namespace BakeBreadPlay
