// The praise board's play: answered by its button; reached over the hall.
#include "strategies/WelldoneStrategy.h"

#include "GUI/Game/Forms/WelldoneForm.h"
#include "strategies/Reach.h"

bool WelldoneStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    WelldoneForm* board = WelldoneForm::create();
    // As a station shows it: its close leads on (here it only goes, over the hall).
    if (board)
        board->setCallback([board] { board->removeFromParent(); });
    return Reach::openOnScene(context, board, WINDOW_ID_WELLDONE);
}

SIM_REGISTER_STRATEGY(WelldoneStrategy);
