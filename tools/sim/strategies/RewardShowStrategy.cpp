// The showcase's play.
#include "strategies/RewardShowStrategy.h"

#include "SimInput.h"
#include "strategies/Reach.h"

namespace {

// How long a child looks at the shelf before going back.
constexpr double LOOK_SECONDS = 2;

}  // namespace

bool RewardShowStrategy::act(StrategyContext& context, engine::Node* screen) {
    // The menu bar's back button leads from the showcase to the hall.
    context.input().wait(LOOK_SECONDS);
    if (context.tapNamed("Btn_Back")) {
        context.input().wait(1);
        return true;
    }
    return true;
}

bool RewardShowStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_REWARD_SHOW, false);
}

SIM_REGISTER_STRATEGY(RewardShowStrategy);
