// The simple-dialog pop-up: answered by its buttons; reached over the hall.
#include "strategies/SimpleDialogStrategy.h"

#include "GUI/Game/Forms/SimpleDialog.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool SimpleDialogStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    SimpleDialog* dialog = SimpleDialog::createRewardDialog([](int) {});
    if (!dialog)
        return false;
    dialog->show();
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_SIMPLE_DIALOG); }, 2);
}

SIM_REGISTER_STRATEGY(SimpleDialogStrategy);
