// The snack station's play.
#include "strategies/SelectSnackStrategy.h"

#include "Characters/RoleArmature.h"
#include "GUI/Game/Forms/SelectSnackForm.h"
#include "SceneQuery.h"
#include "Services/Player.h"
#include "SimInput.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

bool SelectSnackStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<SelectSnackForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    int wanted = customer ? customer->getSnacksID() : 0;
    engine::Node* any = nullptr;
    for (engine::ui::Widget* entry : form->getEntries()) {
        engine::Node* icon = StationPlay::named(entry, "Img_Icon");
        if (!icon || (!SceneQuery::isTappable(icon) && !SceneQuery::isTappable(entry)))
            continue;
        if (icon->getTag() == wanted) {
            any = icon;
            break;
        }
        any = any ? any : icon;
    }
    if (any) {
        context.input().tap(StationPlay::centre(any));
        context.input().wait(0.5);
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool SelectSnackStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_SELECT_SNACK, true);
}

SIM_REGISTER_STRATEGY(SelectSnackStrategy);
