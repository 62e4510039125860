// The oven's play, step by step.
#include "strategies/BakeBreadStrategy.h"

#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Item/ItemWidget.h"
#include "SimInput.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

namespace {

// A downward swipe on the open lid closes it.
void swipeLid(StrategyContext& context, engine::Node* screen) {
    engine::Node* lid = StationPlay::named(screen, "Img_Part4");
    if (!StationPlay::shown(lid)) {
        context.input().wait(0.3);
        return;
    }
    engine::Vec2 at = StationPlay::centre(lid);
    context.input().drag(at, engine::Vec2(at.x, at.y - 60), 6);
    context.input().wait(0.3);
}

bool pressStart(StrategyContext& context, engine::Node* screen, double thenWait) {
    if (!context.tapNamed("Btn_Start", screen))
        return false;
    context.input().wait(thenWait);
    return true;
}

}  // namespace

bool BakeBreadStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<BakeBreadForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    ItemWidget* shaker = form->getSesameWidget();
    switch (form->getStep()) {
        case BakeBreadForm::STEP_LID_OPEN:
        case BakeBreadForm::STEP_SESAME_DONE:
            swipeLid(context, screen);
            return true;
        case BakeBreadForm::STEP_FIRST_BAKE_READY:
            if (pressStart(context, screen, 3.4))
                return true;
            break;
        case BakeBreadForm::STEP_FIRST_BAKE_DONE:
            if (pressStart(context, screen, 1.1))
                return true;
            break;
        case BakeBreadForm::STEP_SHAKER_READY:
            if (shaker && StationPlay::shown(shaker->getPlaceholder())) {
                StationPlay::drag(context, shaker->getPlaceholder(),
                                  StationPlay::named(screen, "Panel_Collision"), 10);
                context.input().wait(0.6);
                return true;
            }
            break;
        case BakeBreadForm::STEP_SHAKING:
            if (shaker) {
                context.input().tap(StationPlay::centre(shaker));
                context.input().wait(1);
                return true;
            }
            break;
        case BakeBreadForm::STEP_SECOND_BAKE_READY:
            if (pressStart(context, screen, 1.0))
                return true;
            break;
        case BakeBreadForm::STEP_SECOND_BAKE_DONE:
            if (pressStart(context, screen, 0.5))
                return true;
            break;
        default:
            break;
    }
    context.input().wait(0.3);
    return true;
}

bool BakeBreadStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_BAKE_BREAD, true);
}

SIM_REGISTER_STRATEGY(BakeBreadStrategy);
