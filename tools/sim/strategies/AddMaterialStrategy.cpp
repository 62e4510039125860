// The mixing bowl's play.
#include "strategies/AddMaterialStrategy.h"

#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "SimInput.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

namespace {

// A portion that can be picked up now.
bool ready(ItemWidget* item) {
    return item && !item->isFinished && item->isEnabled() && item->getPlaceholder() &&
           StationPlay::shown(item->getPlaceholder()) && item->getTargetWidget();
}

}  // namespace

bool AddMaterialStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<AddMaterialForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    if (form->isPouring()) {
        context.input().wait(0.3);
        return true;
    }
    // The strict order: the first portion that takes a touch is the one wanted.
    for (size_t n = 0; n < form->getFirstPortions().size(); ++n) {
        for (ItemWidget* item :
             {form->getFirstPortions()[n],
              n < form->getSecondPortions().size() ? form->getSecondPortions()[n] : nullptr}) {
            if (!ready(item))
                continue;
            // Onto the bowl, then a tap pours it.
            StationPlay::drag(context, item->getPlaceholder(), item->getTargetWidget(), 12);
            context.input().wait(0.6);
            context.input().tap(StationPlay::centre(item));
            context.input().wait(1.6);
            return true;
        }
    }
    context.input().wait(0.5);
    return true;
}

bool AddMaterialStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ADD_MATERIAL, true);
}

SIM_REGISTER_STRATEGY(AddMaterialStrategy);
