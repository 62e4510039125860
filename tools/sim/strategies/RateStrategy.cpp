// The rate pop-up: answered by its buttons; reached over the hall.
#include "strategies/RateStrategy.h"

#include "GUI/Game/Forms/Rate.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool RateStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    return Reach::openOnScene(context, Rate::create(), WINDOW_ID_RATE);
}

SIM_REGISTER_STRATEGY(RateStrategy);
