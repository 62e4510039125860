// The snack station's moves.
#include "SelectSnackPlay.h"

#include "GUI/Game/Forms/SelectSnackForm.h"
#include "StationPlay.h"
#include "engine/ui/Widget.h"

namespace SelectSnackPlay {

engine::ui::Widget* icon(SelectSnackForm* form, int snackId) {
    for (engine::ui::Widget* entry : form->getEntries()) {
        // The cast gives null both when the entry has no such node and when that node is not a
        // widget, so either entry is passed over.
        auto* picture = dynamic_cast<engine::ui::Widget*>(StationPlay::named(entry, "Img_Icon"));
        if (picture && picture->getTag() == snackId)
            return picture;
    }
    return nullptr;
}

engine::ui::Widget* iconToServe(SelectSnackForm* form, int wantedSnackId) {
    engine::ui::Widget* any = nullptr;
    for (engine::ui::Widget* entry : form->getEntries()) {
        auto* picture = dynamic_cast<engine::ui::Widget*>(StationPlay::named(entry, "Img_Icon"));
        // Touches may be taken by the picture or by its whole entry, so either one is enough.
        if (!picture || (!StationPlay::touchable(picture) && !StationPlay::touchable(entry)))
            continue;
        if (picture->getTag() == wantedSnackId)
            return picture;
        // Keeps only the first candidate while the search goes on: with 4, 7 and 2 touchable,
        // wanting 7 returns 7, wanting 9 returns 4.
        any = any ? any : picture;
    }
    return any;
}

bool choose(StationHands& hands, engine::ui::Widget* icon) {
    if (!icon)
        return false;
    hands.tap(StationPlay::centre(icon));
    return true;
}

}  // namespace SelectSnackPlay
