// The shop pop-up: answered by its buttons; reached over the hall.
#include "strategies/ShopStrategy.h"

#include "GUI/Game/Forms/ShopForm.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool ShopStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    ShopForm* shop = ShopForm::createInst();
    if (!shop)
        return false;
    shop->show();
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_SHOP); }, 2);
}

SIM_REGISTER_STRATEGY(ShopStrategy);
