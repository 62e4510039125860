// The fridge station's play.
#include "strategies/GetMaterialStrategy.h"

#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GetMaterialPlay.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the fridge station in a fixed order: the way on if it is offered, then the door, then one
// material per call. The form is asked afresh each turn, so a carry that fails comes up again.
bool GetMaterialStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<GetMaterialForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context.input(), screen))
        return true;
    if (!form->isIceBoxOpen()) {
        context.input().wait(GetMaterialPlay::openDoor(context.input(), form) ? 1 : 0.5);
        return true;
    }
    // Zero means nothing is needed now; any other value names the material to carry.
    if (int n = GetMaterialPlay::nextNeeded(form)) {
        GetMaterialPlay::putInPlace(context.input(), form, n);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool GetMaterialStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_GET_MATERIAL, true);
}

SIM_REGISTER_STRATEGY(GetMaterialStrategy);
