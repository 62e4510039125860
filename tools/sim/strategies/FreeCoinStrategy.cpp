// The free-coin pop-up: answered by its buttons; reached over the hall.
#include "strategies/FreeCoinStrategy.h"

#include "GUI/Game/Forms/FreeCoin.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool FreeCoinStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    return Reach::openOnScene(context, FreeCoin::create(), WINDOW_ID_FREE_COIN);
}

SIM_REGISTER_STRATEGY(FreeCoinStrategy);
