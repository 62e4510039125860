// The box station's play.
#include "strategies/SelectPackBoxStrategy.h"

#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

bool SelectPackBoxStrategy::act(StrategyContext& context, engine::Node* screen) {
    // The first box is open and preselected: Next packs the burger in it.
    if (StationPlay::next(context.input(), screen))
        return true;
    context.input().wait(0.3);
    return true;
}

bool SelectPackBoxStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_SELECT_PACK_BOX, true);
}

SIM_REGISTER_STRATEGY(SelectPackBoxStrategy);
