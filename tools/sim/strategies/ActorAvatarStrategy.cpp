// The dress-up's play.
#include "strategies/ActorAvatarStrategy.h"

#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the dress-up by tapping the random outfit once, noting that as a goal in the shared
// context, and leaving on later calls; if the button cannot be tapped, it leaves at once.
bool ActorAvatarStrategy::act(StrategyContext& context, engine::Node* screen) {
    // A child tries one random outfit, then goes home to the hall.
    if (!context.goals().count("dressed up") && context.tapNamed("Btn_Random", screen)) {
        context.goals().insert("dressed up");
        context.input().wait(1.5);
        return true;
    }
    return leave(context, screen);
}

bool ActorAvatarStrategy::leave(StrategyContext& context, engine::Node* screen) {
    if (StationPlay::next(context.input(), screen))
        return true;
    // Reached only when there was no Next to press.
    context.input().back();
    context.input().wait(1);
    return true;
}

bool ActorAvatarStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ACTOR_AVATAR, false);
}

SIM_REGISTER_STRATEGY(ActorAvatarStrategy);
