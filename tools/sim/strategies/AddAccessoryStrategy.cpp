// The topping station's play.
#include "strategies/AddAccessoryStrategy.h"

#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

namespace {

// Patties are listed on the first tab, vegetables on the second, the rest on the third.
int tabOf(int accessoryId) {
    return accessoryId < 10 ? 0 : accessoryId < 20 ? 1 : 2;
}

}  // namespace

bool AddAccessoryStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<AddAccessoryForm*>(screen);
    if (!form)
        return false;
    if (form->getStage() == AddAccessoryForm::STAGE_TOP_BUN) {
        engine::Node* bun = StationPlay::named(screen, "Img_Bread1");
        engine::Node* burger = StationPlay::named(screen, "Panel_Collision");
        if (StationPlay::shown(bun) && burger) {
            StationPlay::drag(context, bun, burger, 10);
            context.input().wait(1.2);
            return true;
        }
    } else if (!form->isCardShown() && !form->getRemaining().empty()) {
        int wanted = form->getRemaining().front();
        int tab = tabOf(wanted);
        if (form->getCurrentTab() != tab &&
            context.tapNamed("Img_ItemBg_" + std::to_string(tab + 1), screen)) {
            context.input().wait(0.3);
            return true;
        }
        for (engine::ui::Widget* entry : form->getEntries()) {
            if (entry->getTag() == wanted && SceneQuery::isTappable(entry)) {
                context.input().tap(StationPlay::centre(entry));
                context.input().wait(0.6);
                return true;
            }
        }
    }
    context.input().wait(0.3);
    return true;
}

bool AddAccessoryStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ADD_ACCESSORY, true);
}

SIM_REGISTER_STRATEGY(AddAccessoryStrategy);
