// The cook-list pop-up: answered by its buttons; reached over the hall.
#include "strategies/CookListStrategy.h"

#include "GUI/Game/Forms/CookListForm.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool CookListStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    CookListForm* card = CookListForm::create();
    if (!card)
        return false;
    card->show();
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_COOK_LIST); }, 2);
}

SIM_REGISTER_STRATEGY(CookListStrategy);
