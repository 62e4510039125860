// The podium's play.
#include "strategies/MedalGivingStrategy.h"

#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Leaves the podium through its next button and records the match as played only when that tap
// succeeds. Until then each call waits and claims the turn.
bool MedalGivingStrategy::act(StrategyContext& context, engine::Node* screen) {
    if (StationPlay::next(context.input(), screen)) {
        context.goals().insert("match played");
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool MedalGivingStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_MEDAL_GIVING, false);
}

SIM_REGISTER_STRATEGY(MedalGivingStrategy);
