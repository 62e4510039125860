// The cake station's moves: the eat button, bites over the whole treat, the candles.
#pragma once

#include <vector>

#include "StationHands.h"
#include "engine/Geometry.h"

class EnjoyCakeForm;

namespace EnjoyCakePlay {

// Bites closer together than a bite's radius cover the whole treat.
constexpr float BITE_STEP_POINTS = 60;

// The eat button, then the start pulse until the clock runs; false when it takes no touch.
bool startEating(StationHands& hands, EnjoyCakeForm* form);
// A grid of bites over the treat, `step` points apart; empty when there is no treat.
std::vector<engine::Vec2> bitePoints(EnjoyCakeForm* form, float step = BITE_STEP_POINTS);
// Every bite of the grid but the one at `skip` (an index of bitePoints).
void eatAll(StationHands& hands, EnjoyCakeForm* form, int skip = -1);
// Taps the first candle whose flame is up; false when none is.
bool blowOneCandle(StationHands& hands, EnjoyCakeForm* form);

}  // namespace EnjoyCakePlay
