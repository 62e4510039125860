// The frying station's play, step by step.
#include "strategies/CookingMeatStrategy.h"

#include "CookingMeatPlay.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the frying station one move per call. The form's current step picks the move, so progress
// lives in the form and not here. A completed order first tries to go on to the next screen. Once
// the screen has proved to be a CookingMeatForm the answer is true, even when the turn was just a
// wait.
bool CookingMeatStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CookingMeatForm*>(screen);
    if (!form)
        return false;
    // When the order is complete but the way on cannot be taken yet, control falls through and the
    // current step is played as usual.
    if (form->isOrderComplete() && StationPlay::next(context.input(), screen))
        return true;
    bool done = false;
    switch (form->getStep()) {
        case CookingMeatForm::STEP_OIL:
            done = CookingMeatPlay::oilThePan(context.input(), form);
            break;
        case CookingMeatForm::STEP_CHOOSE:
            done = CookingMeatPlay::chooseWanted(context.input(), form);
            break;
        case CookingMeatForm::STEP_FLIP_FIRST:
        case CookingMeatForm::STEP_FLIP_SECOND:
            // A failed flip has its own wait, and done is set either way so the 0.25 at the end is
            // not added to it.
            if (!CookingMeatPlay::flip(context.input(), form))
                context.input().wait(0.3);
            done = true;
            break;
        case CookingMeatForm::STEP_SALT_FIRST:
        case CookingMeatForm::STEP_SALT_SECOND:
            done = CookingMeatPlay::salt(context.input(), form);
            break;
        case CookingMeatForm::STEP_FRY_FIRST:
        case CookingMeatForm::STEP_FRY_SECOND:
        case CookingMeatForm::STEP_FRY_LAST:
        case CookingMeatForm::STEP_FIRST_FRIED:
        case CookingMeatForm::STEP_SECOND_FRIED:
        case CookingMeatForm::STEP_OVERCOOKING:
        case CookingMeatForm::STEP_BURNT:
            // Start takes a touch only when the pan waits for it.
            done = CookingMeatPlay::start(context.input(), form);
            // Just a start that worked earns the half second; a refused one gets 0.25 below.
            if (done)
                context.input().wait(0.5);
            break;
        case CookingMeatForm::STEP_DONE_BAND:
            // Into the band: off the heat now, while it is good.
            done = CookingMeatPlay::start(context.input(), form);
            break;
        case CookingMeatForm::STEP_OFF_HEAT: {
            engine::Node* patty = StationPlay::named(screen, "Img_Pot3");
            // The verdict picks the target: a good patty goes to the dish, any other to the trash.
            engine::Node* target =
                StationPlay::named(screen, form->isGood() ? "Panel_Meats" : "Img_Trash");
            if (StationPlay::touchable(patty) && target) {
                CookingMeatPlay::carryPattyTo(context.input(), form, target);
                context.input().wait(1.5);
                done = true;
            }
            break;
        }
        // Unlisted steps leave done false and so cost a 0.25 wait.
        default:
            break;
    }
    if (!done)
        context.input().wait(0.25);
    return true;
}

bool CookingMeatStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_COOKING_MEAT, true);
}

SIM_REGISTER_STRATEGY(CookingMeatStrategy);
