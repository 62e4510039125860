// The cake station's play.
#include "strategies/EnjoyCakeStrategy.h"

#include "EnjoyCakePlay.h"
#include "GUI/Game/Forms/EnjoyCakeForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the cake station by trying the way on first, then the start, then the eating, which needs
// a started game that is not over and a treat on hand. When none of these applies, a short wait
// uses up the turn.
bool EnjoyCakeStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<EnjoyCakeForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context.input(), screen))
        return true;
    if (!form->isStarted()) {
        if (EnjoyCakePlay::startEating(context.input(), form))
            return true;
    } else if (!form->isGameOver() && form->getTreat()) {
        // The result is not checked: the turn counts as played either way.
        EnjoyCakePlay::eatAll(context.input(), form);
        context.input().wait(0.5);
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool EnjoyCakeStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ENJOY_CAKE, true);
}

SIM_REGISTER_STRATEGY(EnjoyCakeStrategy);
