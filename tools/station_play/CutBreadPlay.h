// The knife's moves: carried in small steps, onto the bun or beside it.
#pragma once

#include "StationHands.h"
#include "engine/Geometry.h"

class CutBreadForm;

namespace CutBreadPlay {

// Drags the knife from its place to the world point in twelve steps; the finger stays down
// at the end unless `release`.
void knifeTo(StationHands& hands, CutBreadForm* form, const engine::Vec2& to, bool release = true);
// The knife onto the bun: the one cut starts and saws by itself. False when the knife is
// not shown or there is no bun.
bool cut(StationHands& hands, CutBreadForm* form);

}  // namespace CutBreadPlay
