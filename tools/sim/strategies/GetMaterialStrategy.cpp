// The fridge station's play.
#include "strategies/GetMaterialStrategy.h"

#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "SimInput.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

bool GetMaterialStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<GetMaterialForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    if (!form->isIceBoxOpen()) {
        if (context.tapNamed("Img_IceBoxDoor1", screen)) {
            context.input().wait(1);
            return true;
        }
        context.input().wait(0.5);
        return true;
    }
    engine::Node* shelf = StationPlay::named(screen, "Panel_Items");
    engine::Node* desk = StationPlay::named(screen, "Img_Desk");
    // The needed materials (1..5) go to their places; the decoys stay on the shelf.
    for (int n = 1; n <= GetMaterialForm::NEEDED_COUNT && shelf && desk; ++n) {
        if (form->getMaterials().size() < size_t(n) || form->getMaterials()[n - 1]->isFinished)
            continue;
        engine::Node* item = StationPlay::named(shelf, "Img_Item" + std::to_string(n));
        engine::Node* place = StationPlay::named(desk, "Img_Item" + std::to_string(n));
        if (!StationPlay::shown(item) || !place)
            continue;
        StationPlay::carryHigh(context, StationPlay::centre(item), StationPlay::centre(place));
        context.input().wait(1);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool GetMaterialStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_GET_MATERIAL, true);
}

SIM_REGISTER_STRATEGY(GetMaterialStrategy);
