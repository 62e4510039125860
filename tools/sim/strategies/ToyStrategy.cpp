// The toy shelf's play.
#include "strategies/ToyStrategy.h"

#include "GUI/Game/Forms/ToyForm.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"

// Opens waiting toys for repair, one a call. While a repair form is up, or when no waiting toy
// takes a tap, it waits and still returns true, so no screen below acts. reach() asks for no
// customer's order.
bool ToyStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<ToyForm*>(screen);
    if (!form)
        return false;
    if (!form->getRepairForm()) {
        for (engine::ui::Widget* good : form->waitingGoods()) {
            // The first good that takes a touch is opened.
            if (!SceneQuery::isTappable(good))
                continue;
            // The repair pop-up grows in over two seconds.
            context.input().tap(StationPlay::centre(good));
            context.input().wait(2.1);
            return true;
        }
    }
    context.input().wait(0.5);
    return true;
}

bool ToyStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_TOY, false);
}

SIM_REGISTER_STRATEGY(ToyStrategy);
