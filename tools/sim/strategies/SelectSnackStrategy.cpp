// The snack station's play.
#include "strategies/SelectSnackStrategy.h"

#include "Characters/RoleArmature.h"
#include "GUI/Game/Forms/SelectSnackForm.h"
#include "SelectSnackPlay.h"
#include "Services/Player.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays one decision at the snack station. Next goes first; when it takes no tap, the snack for
// the customer's wish is chosen, so that a later call can move on. Without a current customer the
// wanted id is 0.
bool SelectSnackStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<SelectSnackForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context.input(), screen))
        return true;
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    int wanted = customer ? customer->getSnacksID() : 0;
    if (SelectSnackPlay::choose(context.input(), SelectSnackPlay::iconToServe(form, wanted))) {
        context.input().wait(0.5);
        return true;
    }
    context.input().wait(0.3);
    // Waiting counts as acting, so no screen below gets the turn.
    return true;
}

bool SelectSnackStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_SELECT_SNACK, true);
}

SIM_REGISTER_STRATEGY(SelectSnackStrategy);
