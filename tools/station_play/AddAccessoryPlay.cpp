// The topping station's moves.
#include "AddAccessoryPlay.h"

#include <string>

#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "StationPlay.h"
#include "engine/ui/Widget.h"

namespace AddAccessoryPlay {

namespace {
constexpr double LAYER_LANDING_SECONDS = 0.6;
}

// Ids fall into bands of ten: 9 gives tab 0, 10 and 19 give tab 1, and everything from 20 up gives
// tab 2.
int tabOf(int accessoryId) {
    return accessoryId < 10 ? 0 : accessoryId < 20 ? 1 : 2;
}

// Compares tags entry by entry, so the first entry that carries the id wins.
engine::ui::Widget* entry(AddAccessoryForm* form, int accessoryId) {
    for (engine::ui::Widget* widget : form->getEntries()) {
        if (widget->getTag() == accessoryId)
            return widget;
    }
    return nullptr;
}

bool openTab(StationHands& hands, AddAccessoryForm* form, int tab) {
    // The headings are numbered from 1 while tabs count from 0, so tab 0 is tapped as
    // "Img_ItemBg_1".
    return StationPlay::tapNamed(hands, form, "Img_ItemBg_" + std::to_string(tab + 1));
}

bool tapEntry(StationHands& hands, AddAccessoryForm* form, int accessoryId) {
    engine::ui::Widget* widget = entry(form, accessoryId);
    if (!widget)
        return false;
    hands.tap(StationPlay::centre(widget));
    hands.wait(LAYER_LANDING_SECONDS);
    return true;
}

bool pick(StationHands& hands, AddAccessoryForm* form, int accessoryId) {
    int tab = tabOf(accessoryId);
    // A tab that is already open is not tapped again. When the heading takes no touch, the pick
    // ends here, before any entry is tapped.
    if (form->getCurrentTab() != tab && !openTab(hands, form, tab))
        return false;
    return tapEntry(hands, form, accessoryId);
}

bool putOnTopBun(StationHands& hands, AddAccessoryForm* form) {
    engine::Node* bun = StationPlay::named(form, "Img_Bread1");
    engine::Node* burger = StationPlay::named(form, "Panel_Collision");
    // The bun has to be on screen to be picked up, while the burger panel only has to exist as a
    // place to drop it.
    if (!StationPlay::shown(bun) || !burger)
        return false;
    StationPlay::drag(hands, bun, burger, 10);
    return true;
}

}  // namespace AddAccessoryPlay
