// The alert-dialog pop-up: answered by its buttons; reached over the hall.
#include "strategies/AlertDialogStrategy.h"

#include "GUI/Game/Forms/AlertDialog.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool AlertDialogStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    // The back key in the hall asks whether to leave it.
    context.input().back();
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_ALERT_DIALOG); }, 2);
}

SIM_REGISTER_STRATEGY(AlertDialogStrategy);
