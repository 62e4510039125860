// The box station's moves.
#include "SelectPackBoxPlay.h"

#include "GUI/Game/Forms/SelectPackBoxForm.h"
#include "StationPlay.h"
#include "engine/ui/ListView.h"

namespace SelectPackBoxPlay {

namespace {
constexpr double BOX_FLIGHT_SECONDS = 1.2;
}

bool tapBox(StationHands& hands, SelectPackBoxForm* form, int index) {
    engine::ui::ListView* list = form->getBoxList();
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge number; an index equal to the item count is refused as well.
    if (!list || index < 0 || size_t(index) >= list->getItems().size())
        return false;
    hands.tap(StationPlay::centre(list->getItem(index)));
    hands.wait(BOX_FLIGHT_SECONDS);
    return true;
}

}  // namespace SelectPackBoxPlay
