// The match entry's play.
#include "strategies/PrepareMatchStrategy.h"

#include "SimInput.h"
#include "strategies/Reach.h"

bool PrepareMatchStrategy::act(StrategyContext& context, engine::Node* screen) {
    // Go takes touches once the board has settled; the sell dialog then asks to pay.
    if (context.tapNamed("Btn_Go", screen)) {
        context.input().wait(1);
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool PrepareMatchStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_PREPARE_MATCH, false);
}

SIM_REGISTER_STRATEGY(PrepareMatchStrategy);
