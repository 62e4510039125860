// The till's moves.
#include "CheckoutPlay.h"

#include <string>

#include "GUI/Game/Forms/CheckoutForm.h"
#include "StationPlay.h"
#include "engine/ui/ImageView.h"

namespace CheckoutPlay {

namespace {
constexpr double PUT_AWAY_SECONDS = 0.6;

// Shared by the ticket and the tray. True means the drag was made, not that the customer took the
// thing.
bool handOver(StationHands& hands, CheckoutForm* form, const char* what, const char* target) {
    engine::Node* thing = StationPlay::named(form, what);
    engine::Node* customer = StationPlay::named(form, target);
    if (!StationPlay::shown(thing) || !customer)
        return false;
    StationPlay::drag(hands, thing, customer, 12);
    return true;
}
}  // namespace

engine::Node* compartment(CheckoutForm* form, int tag) {
    // Tags count from 0 and the panel names from 1, so tag 0 is "Panel_Box_1" and tag 3 is
    // "Panel_Box_4". The search starts inside the box panel.
    return StationPlay::named(StationPlay::named(form, "Panel_Box"),
                              "Panel_Box_" + std::to_string(tag + 1));
}

void sort(StationHands& hands, CheckoutForm* form, engine::ui::ImageView* piece) {
    // The piece's own tag picks the compartment, the same lookup pieceToSort makes before it
    // offers a piece.
    StationPlay::drag(hands, piece, compartment(form, piece->getTag()), 12);
    hands.wait(PUT_AWAY_SECONDS);
}

void sortAll(StationHands& hands, CheckoutForm* form) {
    for (engine::ui::ImageView* piece : form->getMoneyList())
        sort(hands, form, piece);
}

engine::ui::ImageView* pieceToSort(CheckoutForm* form) {
    // Every compartment is looked up through the box, so without it there is nowhere to sort to
    // and the pieces need no check.
    if (!StationPlay::named(form, "Panel_Box"))
        return nullptr;
    for (engine::ui::ImageView* piece : form->getMoneyList()) {
        // Pieces that no longer take touches are passed over, so repeated calls move on through
        // the money as it is put away.
        if (StationPlay::touchable(piece) && compartment(form, piece->getTag()))
            return piece;
    }
    return nullptr;
}

bool handTicket(StationHands& hands, CheckoutForm* form) {
    return handOver(hands, form, "Img_Ticket", "Panel_Hero_Target");
}

bool handTray(StationHands& hands, CheckoutForm* form) {
    // The tray moves only once the ticket is handed (its tag turns 1).
    engine::Node* tray = StationPlay::named(form, "Img_Dish");
    // A tag of 0 refuses the tray even when it is on screen, so handTicket has to come first.
    if (!tray || tray->getTag() == 0)
        return false;
    // The tray has a drop panel of its own, separate from the one the ticket is dragged to.
    return handOver(hands, form, "Img_Dish", "Panel_Hero_Target2");
}

}  // namespace CheckoutPlay
