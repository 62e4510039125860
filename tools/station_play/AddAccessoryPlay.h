// The topping station's moves: the tab of a layer, the layer's entry, the top bun.
#pragma once

#include "StationHands.h"

namespace engine::ui {
class Widget;
}
class AddAccessoryForm;

namespace AddAccessoryPlay {

// Patties are listed on the first tab, vegetables on the second, the rest on the third.
int tabOf(int accessoryId);
// The list entry of that layer; null when no list has it.
engine::ui::Widget* entry(AddAccessoryForm* form, int accessoryId);
// Taps the heading of the tab (0..2) when it takes touches.
bool openTab(StationHands& hands, AddAccessoryForm* form, int tab);
// Taps the layer's entry and lets its layer land; false when no list has it.
bool tapEntry(StationHands& hands, AddAccessoryForm* form, int accessoryId);
// The layer's tab when another is open, then the layer.
bool pick(StationHands& hands, AddAccessoryForm* form, int accessoryId);
// The top bun dragged onto the burger; false when the bun is not shown.
bool putOnTopBun(StationHands& hands, AddAccessoryForm* form);

}  // namespace AddAccessoryPlay
