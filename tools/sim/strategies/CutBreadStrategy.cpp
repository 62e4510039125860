// The knife's play.
#include "strategies/CutBreadStrategy.h"

#include "CutBreadPlay.h"
#include "GUI/Game/Forms/CutBreadForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

bool CutBreadStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CutBreadForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context.input(), screen))
        return true;
    // Touching the bun with the knife starts the one cut, which saws by itself.
    if (!form->isCut() && CutBreadPlay::cut(context.input(), form)) {
        context.input().wait(1);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool CutBreadStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_CUT_BREAD, true);
}

SIM_REGISTER_STRATEGY(CutBreadStrategy);
