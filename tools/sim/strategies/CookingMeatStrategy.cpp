// The frying station's play, step by step.
#include "strategies/CookingMeatStrategy.h"

#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Item/ItemWidget.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

namespace {

// Drags a bottle onto its drop area and works it with `taps` taps.
bool pour(StrategyContext& context, engine::Node* screen, ItemWidget* bottle, const char* area,
          int taps) {
    engine::Node* target = StationPlay::named(screen, area);
    if (!bottle || !StationPlay::shown(bottle->getPlaceholder()) || !target)
        return false;
    StationPlay::drag(context, bottle->getPlaceholder(), target, 10);
    context.input().wait(1);
    for (int i = 0; i < taps; ++i) {
        context.input().tap(StationPlay::centre(bottle));
        context.input().wait(1.2);
    }
    return true;
}

// An upward swipe on the pan turns the patty.
void flip(StrategyContext& context, engine::Node* screen) {
    engine::Node* pan = StationPlay::named(screen, "Img_Pot1");
    if (!pan) {
        context.input().wait(0.3);
        return;
    }
    engine::Vec2 at = StationPlay::centre(pan);
    engine::Vec2 from(at.x - 100, at.y - 60);
    context.input().drag(from, engine::Vec2(from.x, from.y + 120), 8);
    context.input().wait(1);
}

// The patty the order still lacks: the tag of its first unticked mark.
int wantedPatty(CookingMeatForm* form) {
    for (engine::ui::Widget* mark : form->getOrderMarks()) {
        if (!mark->isVisible())
            return mark->getTag();
    }
    return form->getOrderMarks().empty() ? 0 : form->getOrderMarks().front()->getTag();
}

bool choosePatty(StrategyContext& context, engine::Node* screen, CookingMeatForm* form) {
    int wanted = wantedPatty(form);
    for (engine::ui::Widget* entry : form->getPattyEntries()) {
        if (entry->getTag() != wanted)
            continue;
        if (SceneQuery::isTappable(entry)) {
            context.input().tap(StationPlay::centre(entry));
            context.input().wait(0.3);
            return true;
        }
    }
    // Out of sight in the list: its arrows bring it in.
    for (const char* arrow : {"Btn_Right", "Btn_Left"}) {
        if (context.tapNamed(arrow, screen)) {
            context.input().wait(0.5);
            return true;
        }
    }
    return false;
}

}  // namespace

bool CookingMeatStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CookingMeatForm*>(screen);
    if (!form)
        return false;
    if (form->isOrderComplete() && StationPlay::next(context, screen))
        return true;
    bool done = false;
    switch (form->getStep()) {
        case CookingMeatForm::STEP_OIL:
            done = pour(context, screen, form->getOilWidget(), "Panel_OilCollision", 1);
            break;
        case CookingMeatForm::STEP_CHOOSE:
            done = choosePatty(context, screen, form);
            break;
        case CookingMeatForm::STEP_FLIP_FIRST:
        case CookingMeatForm::STEP_FLIP_SECOND:
            flip(context, screen);
            done = true;
            break;
        case CookingMeatForm::STEP_SALT_FIRST:
        case CookingMeatForm::STEP_SALT_SECOND:
            done = pour(context, screen, form->getSaltWidget(), "Panel_SaltCollision",
                        CookingMeatForm::SALT_SHAKES);
            break;
        case CookingMeatForm::STEP_FRY_FIRST:
        case CookingMeatForm::STEP_FRY_SECOND:
        case CookingMeatForm::STEP_FRY_LAST:
        case CookingMeatForm::STEP_FIRST_FRIED:
        case CookingMeatForm::STEP_SECOND_FRIED:
        case CookingMeatForm::STEP_OVERCOOKING:
        case CookingMeatForm::STEP_BURNT:
            // Start takes a touch only when the pan waits for it.
            done = context.tapNamed("Btn_Start", screen);
            if (done)
                context.input().wait(0.5);
            break;
        case CookingMeatForm::STEP_DONE_BAND:
            // Into the band: off the heat now, while it is good.
            done = context.tapNamed("Btn_Start", screen);
            break;
        case CookingMeatForm::STEP_OFF_HEAT: {
            engine::Node* patty = StationPlay::named(screen, "Img_Pot3");
            engine::Node* target =
                StationPlay::named(screen, form->isGood() ? "Panel_Meats" : "Img_Trash");
            if (patty && SceneQuery::isTappable(patty) && target) {
                StationPlay::carryHigh(context, StationPlay::centre(patty),
                                       StationPlay::centre(target));
                context.input().wait(1.5);
                done = true;
            }
            break;
        }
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
