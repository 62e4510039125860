// The moves a child makes at the stations, shared by the station strategies: taps on named
// widgets, drags from one node onto another, the high carry that crosses no other place.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {
class Node;
}
class StrategyContext;

namespace StationPlay {

// The centre of the node in world space.
engine::Vec2 centre(const engine::Node* node);
// The node and its ancestors are visible.
bool shown(const engine::Node* node);
// The first node of that name under root (visible or not); null when there is none.
engine::Node* named(engine::Node* root, const std::string& name);
// Taps the node's centre when it is shown; false otherwise.
bool tap(StrategyContext& context, const engine::Node* node);
// Taps the Next button of the screen when it takes touches, then lets the station leave.
bool next(StrategyContext& context, engine::Node* screen);
// Drags from the centre of one node onto the centre of the other in `frames` moves.
void drag(StrategyContext& context, const engine::Node* from, const engine::Node* to,
          int frames = 12);
// Carries from `from` up to the top of the screen, across and down onto `to`.
void carryHigh(StrategyContext& context, const engine::Vec2& from, const engine::Vec2& to);

}  // namespace StationPlay
