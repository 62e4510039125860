// The mixing bowl's play.
#include "strategies/AddMaterialStrategy.h"

#include "AddMaterialPlay.h"
#include "GUI/Game/Forms/AddMaterialForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

bool AddMaterialStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<AddMaterialForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context.input(), screen))
        return true;
    if (form->isPouring()) {
        context.input().wait(0.3);
        return true;
    }
    // The strict order: the first portion that takes a touch is the one wanted.
    if (ItemWidget* portion = AddMaterialPlay::wantedPortion(form)) {
        AddMaterialPlay::pour(context.input(), portion);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool AddMaterialStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ADD_MATERIAL, true);
}

SIM_REGISTER_STRATEGY(AddMaterialStrategy);
