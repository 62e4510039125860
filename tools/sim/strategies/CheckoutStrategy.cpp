// The till's play.
#include "strategies/CheckoutStrategy.h"

#include "CheckoutPlay.h"
#include "GUI/Game/Forms/CheckoutForm.h"
#include "SimInput.h"
#include "strategies/Reach.h"

// Plays one move at the till per call, chosen from the form's own state: the money is sorted until
// the till closes, then the ticket goes over, then the tray. Nothing is remembered between calls,
// so a move that fails is tried again on a later turn.
bool CheckoutStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<CheckoutForm*>(screen);
    if (!form)
        return false;
    if (!form->isTillClosed()) {
        // Each bill and coin into its compartment of the till.
        if (engine::ui::ImageView* piece = CheckoutPlay::pieceToSort(form)) {
            CheckoutPlay::sort(context.input(), form, piece);
            return true;
        }
    } else if (!form->isTicketHanded()) {
        if (CheckoutPlay::handTicket(context.input(), form)) {
            context.input().wait(1.1);
            return true;
        }
    } else if (CheckoutPlay::handTray(context.input(), form)) {
        context.input().wait(1);
        return true;
    }
    // No move worked this turn; true still claims it.
    context.input().wait(0.3);
    return true;
}

bool CheckoutStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_CHECKOUT, true);
}

SIM_REGISTER_STRATEGY(CheckoutStrategy);
