// The knife's play.
#include "strategies/CutBreadStrategy.h"

#include "GUI/Game/Forms/CutBreadForm.h"
#include "SimInput.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

bool CutBreadStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CutBreadForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    engine::Node* knife = StationPlay::named(screen, "Img_Knife");
    engine::Node* bun = StationPlay::named(screen, "Img_BreadBottom");
    if (!form->isCut() && StationPlay::shown(knife) && bun) {
        // Touching the bun with the knife starts the one cut, which saws by itself.
        StationPlay::drag(context, knife, bun, 12);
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
