// The walk over every screen the runner can open.
#include "ScreenWalk.h"

#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "strategies/Reach.h"
#include "strategies/Strategy.h"

namespace ScreenWalk {

namespace {
// Longer than the game scene's loading step.
constexpr double STAGE_SECONDS = 5;
}  // namespace

int forEachScreen(const SimSession::Settings& settings, std::ostream& err, const Visit& visit) {
    int launched = 0;
    // `open` brings the screen up (false when it cannot); `find` names its node once settled.
    auto one = [&](const std::string& name, const std::function<bool(SimSession&)>& open,
                   const std::function<engine::Node*(SimSession&)>& find) {
        SimSession session(settings, err);
        if (!session.launched()) {
            visit(name, NOT_LAUNCHED, session, nullptr);
            return;
        }
        ++launched;
        const bool opened = open(session);
        session.input().wait(SETTLE_SECONDS);
        engine::Node* screen = opened ? find(session) : nullptr;
        visit(name, !opened ? NOT_REACHED : screen ? OPENED : NO_FORM, session, screen);
    };
    auto running = [](SimSession&) -> engine::Node* {
        return engine::Director::getInstance()->getRunningScene();
    };

    one(
        "launch",
        [](SimSession& session) {
            StrategyContext context(session.input(), 1);
            return Reach::home(context);
        },
        running);
    for (Strategy* strategy : StrategyRegistry::all()) {
        one(
            strategy->name(),
            [strategy](SimSession& session) {
                StrategyContext context(session.input(), 1);
                return strategy->reach(context);
            },
            [strategy, &running](SimSession& session) -> engine::Node* {
                engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                engine::Node* found = strategy->find(scene);
                // A screen whose way in leaves it for another still reports the scene.
                return found ? found : running(session);
            });
    }
    // Every stage id through the game scene, also those no strategy plays yet.
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        if (id == WINDOW_ID_HALL || !GameScene::isStageId(id))
            continue;
        one(
            "stage " + std::to_string(id),
            [id](SimSession& session) {
                StrategyContext context(session.input(), 1);
                GameScene* scene = Reach::hall(context);
                if (!scene)
                    return false;
                scene->showWinForm(id);
                session.input().wait(STAGE_SECONDS);
                return true;
            },
            [id](SimSession&) -> engine::Node* { return UIManager::findForm(id); });
    }
    return launched;
}

}  // namespace ScreenWalk
