// The hall's play.
#include "strategies/HallStrategy.h"

#include "Characters/RoleArmature.h"
#include "Framework/SharedTools.h"
#include "GUI/Game/Forms/HallForm.h"
#include "SceneQuery.h"
#include "Services/Player.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"
#include "strategies/Reach.h"

namespace {

// The area of each preparation task (module 1..5), as the hall's hint shows it.
const char* const TASK_AREAS[] = {nullptr,          "Panel_Bar",        "Panel_Cake",
                                  "Panel_JoinGame", "Panel_RewardShow", "Panel_Toy"};
// The tool's wiping area lies this far below the finger.
constexpr float WIPE_OFFSET_POINTS = 50;

// The morning's time card: swiped down once it has come in.
bool punchTimeCard(StrategyContext& context, engine::Node* pop) {
    engine::Node* card = StationPlay::named(pop, "Img_CheckIn_Page");
    if (!StationPlay::shown(card))
        return false;
    engine::Vec2 from = StationPlay::centre(card);
    context.input().drag(from, from + engine::Vec2(0, -150), 6);
    // Down, a pause, up, a pause and the close.
    context.input().wait(6);
    return true;
}

// Wipes every piece of today's chore with today's tool in one stroke.
bool cleanTheFloor(StrategyContext& context, HallForm* hall) {
    engine::ui::Widget* tool = hall->getCleaningTool();
    const auto& pieces = hall->getCleaningKind() == HallForm::CLEANING_KIND_WATER
                             ? hall->getWaterPieces()
                             : hall->getDirtPieces();
    bool left = false;
    for (const auto& piece : pieces)
        left = left || (piece.wipesLeft > 0 && StationPlay::shown(piece.node));
    if (!left || !tool || !SceneQuery::isTappable(tool))
        return false;
    SimInput& input = context.input();
    input.press(StationPlay::centre(tool));
    engine::Vec2 last;
    for (int round = 0; round < 3; ++round) {
        for (const auto& piece : pieces) {
            last = SharedTools::toWorldPoint(piece.node) + engine::Vec2(0, WIPE_OFFSET_POINTS);
            input.move(last);
        }
    }
    input.release(last);
    context.input().wait(1.2);
    return true;
}

bool tapCustomer(StrategyContext& context, HallForm* hall) {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Rect onScreen(0, 0, window.width, window.height);
    for (const auto& customer : hall->getHeroes()) {
        if (!customer || !customer->getIsTouchable() || !customer->getIsAsking() ||
            customer->getRoleStatus() != RoleArmature::ROLE_STATUS_STANDING ||
            !SceneQuery::allVisible(customer.get()))
            continue;
        engine::Node* body =
            customer->getBody() ? static_cast<engine::Node*>(customer->getBody()) : customer.get();
        engine::Vec2 at = SceneQuery::centreOf(body);
        if (!onScreen.containsPoint(at))
            continue;
        context.input().tap(at);
        context.input().wait(1.5);
        return true;
    }
    return false;
}

}  // namespace

bool HallStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* hall = dynamic_cast<HallForm*>(screen);
    if (!hall)
        return false;
    engine::Node* pop = hall->getPopContent();
    // The opening and closing boards close with their button once it has popped in.
    if (pop && context.tapNamed("Btn_Close", pop)) {
        context.input().wait(1);
        return true;
    }
    if (hall->getHallState() == HallForm::HALL_STATE_NOT_OPEN) {
        if (pop && punchTimeCard(context, pop))
            return true;
        if (cleanTheFloor(context, hall))
            return true;
        context.input().wait(0.5);
        return true;
    }
    // The morning's task: the area the hint points at.
    if (hall->getHallState() == HallForm::HALL_STATE_PREPARING && !hall->getPrepareList().empty()) {
        int module = hall->getPrepareList().front();
        if (module >= 1 && module <= 5 && context.tapNamed(TASK_AREAS[module], screen)) {
            context.input().wait(1.5);
            return true;
        }
    }
    if (hall->getHallState() == HallForm::HALL_STATE_OPEN) {
        // Every customer settled: the free match before the day closes.
        if (Player::getInstance()->isFreeMatch() && context.tapNamed("Panel_JoinGame", screen)) {
            context.input().wait(1.5);
            return true;
        }
        if (tapCustomer(context, hall))
            return true;
    }
    context.input().wait(0.5);
    return true;
}

bool HallStrategy::reach(StrategyContext& context) {
    return Reach::hall(context) != nullptr;
}

SIM_REGISTER_STRATEGY(HallStrategy);
