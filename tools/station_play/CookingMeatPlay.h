// The frying station's moves: the oil and the salt poured from their bottles, the patty
// chosen from the list, the start button, the upward swipe that flips, and the patty
// carried off the heat.
#pragma once

#include <string>

#include "StationHands.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class CookingMeatForm;
class ItemWidget;

namespace CookingMeatPlay {

// Between two shakes of a bottle when a child takes its time.
constexpr double SHAKE_GAP_SECONDS = 1.2;
// The upward swipe on the pan that turns the patty.
constexpr float FLIP_SWIPE = 120;

// Drags a bottle onto its drop area and works it with `taps` taps, `gapSeconds` apart,
// then lets the last shake play out; false when the bottle or the area is not there.
bool pour(StationHands& hands, CookingMeatForm* form, ItemWidget* bottle, const std::string& area,
          int taps, double gapSeconds = SHAKE_GAP_SECONDS);
bool oilThePan(StationHands& hands, CookingMeatForm* form);
bool salt(StationHands& hands, CookingMeatForm* form, double gapSeconds = SHAKE_GAP_SECONDS);

// The list entry of that patty; null when the list has none.
engine::ui::Widget* pattyEntry(CookingMeatForm* form, int accessoryId);
// The patty the order still lacks: the tag of its first unticked mark.
int wantedPatty(CookingMeatForm* form);
// Taps the entry of that patty; false when the list has none.
bool choose(StationHands& hands, CookingMeatForm* form, int accessoryId);
// Taps the wanted patty when it takes touches, else an arrow of the list that brings it
// in; false when neither can be done.
bool chooseWanted(StationHands& hands, CookingMeatForm* form);

// A finger on the start button, whether it takes touches or not.
void pressStart(StationHands& hands, CookingMeatForm* form);
// Taps the start button when it takes touches.
bool start(StationHands& hands, CookingMeatForm* form);
// A swipe of `dy` points on the pan (upwards when positive), then a second for the turn;
// false when the pan is not there.
bool flip(StationHands& hands, CookingMeatForm* form, float dy = FLIP_SWIPE);
// Carries the patty from the pan to the node, over the top of the screen.
void carryPattyTo(StationHands& hands, CookingMeatForm* form, engine::Node* target);

}  // namespace CookingMeatPlay
