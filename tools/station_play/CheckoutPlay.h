// The till's moves: each bill and coin sorted into its compartment, the ticket and the tray
// handed to the customer.
#pragma once

#include "StationHands.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine
class CheckoutForm;

namespace CheckoutPlay {

// The till's compartment of that tag (0..3).
engine::Node* compartment(CheckoutForm* form, int tag);
// Drags the piece onto its compartment and lets it go in.
void sort(StationHands& hands, CheckoutForm* form, engine::ui::ImageView* piece);
// Every piece of the money, in the order it lies.
void sortAll(StationHands& hands, CheckoutForm* form);
// The first piece that can still be picked up and has a compartment; null when none.
engine::ui::ImageView* pieceToSort(CheckoutForm* form);
// The ticket dragged to the customer; false when it is not shown.
bool handTicket(StationHands& hands, CheckoutForm* form);
// The tray dragged to the customer; false when it is not shown.
bool handTray(StationHands& hands, CheckoutForm* form);

}  // namespace CheckoutPlay
