// The showcase's play.
#include "strategies/RewardShowStrategy.h"

#include "SimInput.h"
#include "strategies/Reach.h"

namespace {

// How long a child looks at the shelf before going back.
constexpr double LOOK_SECONDS = 2;

}  // namespace

bool RewardShowStrategy::act(StrategyContext& context, engine::Node* screen) {
    // Then the way out leads from the showcase to the hall.
    context.input().wait(LOOK_SECONDS);
    return leave(context, screen);
}

bool RewardShowStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_REWARD_SHOW, false);
}

SIM_REGISTER_STRATEGY(RewardShowStrategy);
