// The moves every station shares: finding its widgets, taps on them, drags from one node
// onto another, the high carry that crosses no other place, and its Next button.
#pragma once

#include <string>

#include "StationHands.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace StationPlay {

// The centre of the node's content in world space.
engine::Vec2 centre(const engine::Node* node);
// The node and its ancestors are visible.
bool shown(const engine::Node* node);
// The first node of that name under root (visible or not); null when there is none.
engine::Node* named(engine::Node* root, const std::string& name);
// A visible widget that takes touches at its centre.
bool touchable(const engine::Node* node);
// The first touchable node of that name under root, depth first; null when there is none.
engine::Node* findTouchable(engine::Node* root, const std::string& name);

// Taps the node's centre when it is shown; false otherwise.
bool tap(StationHands& hands, const engine::Node* node);
// Taps the first touchable node of that name under root; false when there is none.
bool tapNamed(StationHands& hands, engine::Node* root, const std::string& name);
// Drags from the centre of one node onto the centre of the other in `frames` moves.
void drag(StationHands& hands, const engine::Node* from, const engine::Node* to, int frames = 12);
// Carries from `from` up to the top of the screen, across and down onto `to`, so the path
// crosses no other place of the station.
void carryHigh(StationHands& hands, const engine::Vec2& from, const engine::Vec2& to);

// Taps the node `times` times, `gapSeconds` apart, then lets the last shake play out (a
// shake and its stand take 0.8 s, so quick taps play one after another).
void shake(StationHands& hands, const engine::Node* node, int times, double gapSeconds);

// Taps the station's Next button when it takes touches.
bool tapNext(StationHands& hands, engine::Node* station);
// Next, then the second the station takes to go.
bool next(StationHands& hands, engine::Node* station);

}  // namespace StationPlay
