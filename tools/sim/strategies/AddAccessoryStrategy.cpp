// The topping station's play.
#include "strategies/AddAccessoryStrategy.h"

#include "AddAccessoryPlay.h"
#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

// Plays the topping station one move per call, reading the form's stage and remaining layers
// afresh each time, and waits briefly when no move is possible.
bool AddAccessoryStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<AddAccessoryForm*>(screen);
    if (!form)
        return false;
    if (form->getStage() == AddAccessoryForm::STAGE_TOP_BUN) {
        if (AddAccessoryPlay::putOnTopBun(context.input(), form)) {
            context.input().wait(1.2);
            return true;
        }
    } else if (!form->isCardShown() && !form->getRemaining().empty()) {
        // Only the front of the remaining list is served, which keeps the layers in the form's
        // order.
        int wanted = form->getRemaining().front();
        int tab = AddAccessoryPlay::tabOf(wanted);
        // Opening a tab ends this turn; the entry itself is tapped on a later call, once the form
        // reports that tab as current.
        if (form->getCurrentTab() != tab && AddAccessoryPlay::openTab(context.input(), form, tab)) {
            context.input().wait(0.3);
            return true;
        }
        if (StationPlay::touchable(AddAccessoryPlay::entry(form, wanted)) &&
            AddAccessoryPlay::tapEntry(context.input(), form, wanted))
            return true;
    }
    context.input().wait(0.3);
    return true;
}

bool AddAccessoryStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ADD_ACCESSORY, true);
}

SIM_REGISTER_STRATEGY(AddAccessoryStrategy);
