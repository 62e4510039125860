// The mixing bowl's moves.
#include "AddMaterialPlay.h"

#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "StationPlay.h"

namespace AddMaterialPlay {

namespace {
constexpr double LANDING_SECONDS = 0.6;
constexpr double HIT_SECONDS = 0.6;
// From the hit to the end of the pour and its sound.
constexpr double POUR_END_SECONDS = 1.0;
// A second portion slides back to its place before it can be picked up.
constexpr double SECOND_PORTION_SECONDS = 0.6;

// A null item counts as not ready, which wantedPortion relies on when a recipe line has no second
// portion. The target is checked too, because dropOnBowl drags from the placeholder to it.
bool ready(ItemWidget* item) {
    return item && !item->isFinished && item->isEnabled() && item->getPlaceholder() &&
           StationPlay::shown(item->getPlaceholder()) && item->getTargetWidget();
}
}  // namespace

void dropOnBowl(StationHands& hands, ItemWidget* portion) {
    StationPlay::drag(hands, portion->getPlaceholder(), portion->getTargetWidget(), 12);
    hands.wait(LANDING_SECONDS);
}

// The tap goes to the portion itself, not to the placeholder it was dragged by, so it has to come
// after dropOnBowl.
void tapToPour(StationHands& hands, ItemWidget* portion) {
    hands.tap(StationPlay::centre(portion));
    hands.wait(HIT_SECONDS);
}

// The fixed waits add up to 2.2 seconds a portion: 0.6 to land, 0.6 to the hit and 1.0 for the
// rest of the pour.
void pour(StationHands& hands, ItemWidget* portion) {
    dropOnBowl(hands, portion);
    tapToPour(hands, portion);
    hands.wait(POUR_END_SECONDS);
}

void pourAll(StationHands& hands, AddMaterialForm* form) {
    for (size_t n = 0; n < form->getFirstPortions().size(); ++n) {
        pour(hands, form->getFirstPortions()[n]);
        // A line without a count is poured once. Any count above 1 adds one pour from the second
        // list, provided that list reaches this far.
        if (n < form->getPortionCounts().size() && form->getPortionCounts()[n] > 1 &&
            n < form->getSecondPortions().size()) {
            hands.wait(SECOND_PORTION_SECONDS);
            pour(hands, form->getSecondPortions()[n]);
        }
    }
}

ItemWidget* wantedPortion(AddMaterialForm* form) {
    for (size_t n = 0; n < form->getFirstPortions().size(); ++n) {
        // Both portions of a line are tried before the next line, the same order pourAll pours in.
        // A missing second portion becomes null and is turned down by ready.
        for (ItemWidget* item :
             {form->getFirstPortions()[n],
              n < form->getSecondPortions().size() ? form->getSecondPortions()[n] : nullptr}) {
            if (ready(item))
                return item;
        }
    }
    return nullptr;
}

}  // namespace AddMaterialPlay
