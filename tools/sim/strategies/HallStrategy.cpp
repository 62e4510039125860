// The hall's play.
#include "strategies/HallStrategy.h"

#include "Characters/RoleArmature.h"
#include "GUI/Game/Forms/HallForm.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "strategies/Reach.h"

namespace {

// The touch areas of the room a curious player taps now and then.
const char* const ROOM_AREAS[] = {"Panel_Bar", "Panel_Waiter", "Panel_Cake", "Panel_Toy"};
// The area of each preparation task (module 1..5), as the hall's hint shows it.
const char* const TASK_AREAS[] = {nullptr,          "Panel_Bar",        "Panel_Cake",
                                  "Panel_JoinGame", "Panel_RewardShow", "Panel_Toy"};

}  // namespace

bool HallStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* hall = dynamic_cast<HallForm*>(screen);
    if (!hall)
        return false;
    // The morning's task: the area the hint points at.
    if (hall->getHallState() == HallForm::HALL_STATE_PREPARING && !hall->getPrepareList().empty()) {
        int module = hall->getPrepareList().front();
        if (module >= 1 && module <= 5 && context.tapNamed(TASK_AREAS[module], screen)) {
            context.input().wait(1.5);
            return true;
        }
    }
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Rect onScreen(0, 0, window.width, window.height);
    for (const auto& customer : hall->getHeroes()) {
        if (!customer || !customer->getIsTouchable() || !SceneQuery::allVisible(customer.get()))
            continue;
        engine::Vec2 at = SceneQuery::centreOf(customer.get());
        if (!onScreen.containsPoint(at))
            continue;
        context.input().tap(at);
        context.input().wait(1.5);
        return true;
    }
    if (context.randomInt(0, 9) == 0) {
        const char* area = ROOM_AREAS[context.randomInt(0, 3)];
        if (context.tapNamed(area, screen)) {
            context.input().wait(1.0);
            return true;
        }
    }
    context.input().wait(0.5);
    return true;
}

bool HallStrategy::reach(StrategyContext& context) {
    return Reach::hall(context) != nullptr;
}

SIM_REGISTER_STRATEGY(HallStrategy);
