// The mixing bowl's moves: a portion dropped on the bowl, the tap that pours it, and the
// whole recipe in its strict order.
#pragma once

#include "StationHands.h"

class AddMaterialForm;
class ItemWidget;

namespace AddMaterialPlay {

// Drags the portion onto the bowl and lets it land.
void dropOnBowl(StationHands& hands, ItemWidget* portion);
// Taps the landed portion: after the click wait its pour plays up to the hit frame.
void tapToPour(StationHands& hands, ItemWidget* portion);
// Drop, tap, and the pour played out.
void pour(StationHands& hands, ItemWidget* portion);
// Every portion of the recipe in order, each second portion after it has slid back.
void pourAll(StationHands& hands, AddMaterialForm* form);
// The portion that takes a touch now (the strict order leaves one); null when none does.
ItemWidget* wantedPortion(AddMaterialForm* form);

}  // namespace AddMaterialPlay
