// The snack station's moves: the snack's icon on the tray list.
#pragma once

#include "StationHands.h"

namespace engine::ui {
class Widget;
}
class SelectSnackForm;

namespace SelectSnackPlay {

// The icon of that snack in the list; null when the list has none.
engine::ui::Widget* icon(SelectSnackForm* form, int snackId);
// The icon to serve: the wanted snack's when it takes touches, else the first that does;
// null when none does.
engine::ui::Widget* iconToServe(SelectSnackForm* form, int wantedSnackId);
// Taps the icon: that snack goes onto the tray.
bool choose(StationHands& hands, engine::ui::Widget* icon);

}  // namespace SelectSnackPlay
