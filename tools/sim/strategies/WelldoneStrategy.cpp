// The praise board's play: answered by its button; reached over the hall.
#include "strategies/WelldoneStrategy.h"

#include "GUI/Game/Forms/WelldoneForm.h"
#include "strategies/Reach.h"

bool WelldoneStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    return Reach::openOnScene(context, WelldoneForm::create(), WINDOW_ID_WELLDONE);
}

SIM_REGISTER_STRATEGY(WelldoneStrategy);
