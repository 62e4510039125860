// The night's play.
#include "strategies/NightSceneStrategy.h"

#include "GUI/Game/Forms/NightScene.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "strategies/Reach.h"

// Moves the night on by tapping the last tappable node found on the screen, or waits when there is
// none. To get here, the night scene is put in place of the running one, starting from home.
bool NightSceneStrategy::act(StrategyContext& context, engine::Node* screen) {
    std::vector<engine::Node*> buttons = SceneQuery::tappables(screen);
    if (!buttons.empty()) {
        context.input().tap(SceneQuery::centreOf(buttons.back()));
        context.input().wait(1);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool NightSceneStrategy::reach(StrategyContext& context) {
    if (!Reach::home(context))
        return false;
    engine::Scene* night = NightScene::scene();
    if (!night)
        return false;
    // The null check comes before this, so a failed creation leaves the home screen running.
    engine::Director::getInstance()->replaceScene(night);
    bool up = Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_NIGHT_SCENE); }, 3);
    context.input().wait(1.5);
    return up;
}

SIM_REGISTER_STRATEGY(NightSceneStrategy);
