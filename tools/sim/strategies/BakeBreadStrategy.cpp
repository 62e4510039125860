// The oven's play, step by step.
#include "strategies/BakeBreadStrategy.h"

#include "BakeBreadPlay.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the oven by making the one move that fits the step the form reports. No progress is kept
// here, so a move that fails is simply tried again on a later call.
bool BakeBreadStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<BakeBreadForm*>(screen);
    if (!form)
        return false;
    // Tried before the step is looked at, so a finished bun is passed on whatever step the form
    // still reports.
    if (StationPlay::next(context.input(), screen))
        return true;
    switch (form->getStep()) {
        // One swipe serves both steps. Its outcome is not checked: the next call reads the step
        // again and swipes once more if it has not changed.
        case BakeBreadForm::STEP_LID_OPEN:
        case BakeBreadForm::STEP_SESAME_DONE:
            BakeBreadPlay::swipeLid(context.input(), form);
            context.input().wait(0.3);
            return true;
        case BakeBreadForm::STEP_FIRST_BAKE_READY:
            if (BakeBreadPlay::bakeFirst(context.input(), form))
                return true;
            break;
        case BakeBreadForm::STEP_FIRST_BAKE_DONE:
            if (BakeBreadPlay::bringShaker(context.input(), form))
                return true;
            break;
        case BakeBreadForm::STEP_SHAKER_READY:
            if (BakeBreadPlay::dropShaker(context.input(), form))
                return true;
            break;
        case BakeBreadForm::STEP_SHAKING:
            // Without a sesame widget there is nothing to shake, so the turn falls through to the
            // wait.
            if (form->getSesameWidget()) {
                BakeBreadPlay::shakeOnce(context.input(), form);
                return true;
            }
            break;
        case BakeBreadForm::STEP_SECOND_BAKE_READY:
            if (BakeBreadPlay::bakeSecond(context.input(), form))
                return true;
            break;
        case BakeBreadForm::STEP_SECOND_BAKE_DONE:
            // The last start shows the baked bun and Next.
            if (BakeBreadPlay::start(context.input(), form)) {
                context.input().wait(0.5);
                return true;
            }
            break;
        default:
            break;
    }
    // Shared end for failed moves and for steps without a case: game time passes, so the form can
    // move on before the next call.
    context.input().wait(0.3);
    return true;
}

bool BakeBreadStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_BAKE_BREAD, true);
}

SIM_REGISTER_STRATEGY(BakeBreadStrategy);
