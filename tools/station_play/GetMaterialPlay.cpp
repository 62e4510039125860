// The fridge station's moves.
#include "GetMaterialPlay.h"

#include <string>

#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "StationPlay.h"

namespace GetMaterialPlay {

namespace {
// A placed material's fly and the bar's step.
constexpr double PLACE_SECONDS = 1.0;
}  // namespace

// Shelf and desk use the same "Img_Item" names, so the search starts from the shelf's panel here
// and from the desk in place. Searching the whole form could return the wrong one of the two.
engine::Node* onShelf(GetMaterialForm* form, int n) {
    return StationPlay::named(StationPlay::named(form, "Panel_Items"),
                              "Img_Item" + std::to_string(n));
}

engine::Node* place(GetMaterialForm* form, int n) {
    return StationPlay::named(StationPlay::named(form, "Img_Desk"), "Img_Item" + std::to_string(n));
}

bool openDoor(StationHands& hands, GetMaterialForm* form) {
    return StationPlay::tapNamed(hands, form, "Img_IceBoxDoor1");
}

// Goes to any point, so a material can also be dropped away from its place; putInPlace is the
// carry that aims at the right one.
void carry(StationHands& hands, GetMaterialForm* form, int n, const engine::Vec2& to) {
    StationPlay::carryHigh(hands, StationPlay::centre(onShelf(form, n)), to);
}

void putInPlace(StationHands& hands, GetMaterialForm* form, int n) {
    carry(hands, form, n, StationPlay::centre(place(form, n)));
    // Lets the fly and the bar finish before the next material is picked up.
    hands.wait(PLACE_SECONDS);
}

int nextNeeded(GetMaterialForm* form) {
    // Materials are numbered from 1, which leaves 0 free to mean that nothing can be carried now.
    if (!StationPlay::named(form, "Panel_Items") || !StationPlay::named(form, "Img_Desk"))
        return 0;
    // The needed materials (1..5) go to their places; the decoys stay on the shelf.
    for (int n = 1; n <= GetMaterialForm::NEEDED_COUNT; ++n) {
        // The list counts from 0, so material 3 is at index 2. A number beyond the list's end is
        // skipped, as is a material already finished.
        if (form->getMaterials().size() < size_t(n) || form->getMaterials()[n - 1]->isFinished)
            continue;
        // The material must be visible on the shelf and have a place on the desk, the two ends
        // putInPlace carries between.
        if (StationPlay::shown(onShelf(form, n)) && place(form, n))
            return n;
    }
    return 0;
}

}  // namespace GetMaterialPlay
