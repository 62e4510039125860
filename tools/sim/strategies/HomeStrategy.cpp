// The home screen's play.
#include "strategies/HomeStrategy.h"

#include "SimInput.h"
#include "strategies/Reach.h"

bool HomeStrategy::act(StrategyContext& context, engine::Node* screen) {
    // The home screen's own arcade entry shows only when the host switches it on; the
    // restaurant's menu has one too.
    bool arcadeDone = context.goals().count("arcade won") > 0;
    if (!arcadeDone && context.tapNamed("Img_MiniGame", screen)) {
        context.input().wait(1.5);
        return true;
    }
    if (context.tapNamed("Panel_2", screen)) {
        context.input().wait(1.5);
        return true;
    }
    // The start button wakes up after its first animation.
    context.input().wait(0.5);
    return true;
}

bool HomeStrategy::reach(StrategyContext& context) {
    if (!Reach::home(context))
        return false;
    // Let the cover, logo and start animations reach their loops.
    context.input().wait(2);
    return true;
}

SIM_REGISTER_STRATEGY(HomeStrategy);
