// Shared ways into the game for the strategies.
#include "strategies/Reach.h"

#include "Autoplay.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "strategies/Strategy.h"

namespace Reach {

namespace {
// Brings a freshly launched game to a chosen screen by stepping simulated input until a condition
// holds. The ways build on one another: stage() starts from hall(), hall() from home(), and a wait
// that runs out ends the chain with false or null. Arrival is judged by isFormUp(), which looks at
// the running scene.
constexpr int Z_OVER_ALL = 1000;
}

bool waitFor(StrategyContext& context, const std::function<bool()>& ready, double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.1) {
        if (ready())
            return true;
        context.input().wait(0.1);
    }
    // The last wait of the loop ends unchecked, so the condition gets one more look.
    return ready();
}

bool isFormUp(WINDOW_ID id) {
    Form* form = UIManager::findForm(id);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!form || !scene || !SceneQuery::allVisible(form))
        return false;
    // A registered form may hang in another scene or in none, so its parents are followed up to
    // the running one.
    for (engine::Node* node = form; node; node = node->getParent()) {
        if (node == scene)
            return true;
    }
    return false;
}

bool home(StrategyContext& context) {
    return waitFor(
        context, [] { return isFormUp(WINDOW_ID_HOME); }, 10);
}

GameScene* hall(StrategyContext& context) {
    if (!home(context))
        return nullptr;
    // The start button takes touches once its first animation has played.
    if (!waitFor(
            context, [&] { return context.tapNamed("Panel_2"); }, 5))
        return nullptr;
    if (!waitFor(
            context, [] { return isFormUp(WINDOW_ID_HALL); }, 10))
        return nullptr;
    context.input().wait(1);
    return dynamic_cast<GameScene*>(context.scene());
}

bool stage(StrategyContext& context, WINDOW_ID id, bool withOrder) {
    GameScene* scene = hall(context);
    if (!scene)
        return false;
    if (withOrder) {
        // The morning, a customer and the order card, played as the autoplayer plays them.
        Autoplay player(context.input(), 1);
        // Here the condition itself plays: each check makes one turn, and the 240 s count just the
        // pauses between turns.
        if (!waitFor(
                context,
                [&] {
                    player.turn();
                    return isFormUp(WINDOW_ID_GET_MATERIAL);
                },
                240))
            return false;
    }
    // Playing the order may already have opened the wanted form; then it is not shown again.
    if (!isFormUp(id))
        scene->showWinForm(id);
    return waitFor(
        context, [id] { return isFormUp(id); }, 6);
}

bool openOnScene(StrategyContext& context, engine::Node* node, WINDOW_ID id) {
    engine::Scene* scene = context.scene();
    if (!node || !scene)
        return false;
    if (!node->getParent())
        scene->addChild(node, Z_OVER_ALL);
    return waitFor(
        context, [id] { return isFormUp(id); }, 2);
}

}  // namespace Reach
