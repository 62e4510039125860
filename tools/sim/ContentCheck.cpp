// The content check's walk over the screens.
#include "ContentCheck.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "SimInput.h"
#include "engine/StrictContent.h"
#include "strategies/Reach.h"
#include "strategies/Strategy.h"

namespace {

using Key = std::tuple<std::string, std::string, std::string>;

Key keyOf(const engine::StrictContent::Entry& entry) {
    return {entry.kind, entry.file, entry.name};
}

// Seconds a screen is left running after it is up, so its delayed loads happen too.
constexpr double SETTLE_SECONDS = 3;
// Longer than the game scene's loading step.
constexpr double STAGE_SECONDS = 5;

}  // namespace

int ContentCheck::run(std::ostream& out, std::ostream& err) {
    int problems = 0;
    std::set<Key> reported;
    int screens = 0;
    // Opens one screen in a fresh game and reports what it asked for and did not find.
    // `open` returns false when the screen cannot be reached.
    auto check = [&](const std::string& screen, const std::function<bool(SimSession&)>& open) {
        SimSession session(settings_, err);
        if (!session.launched()) {
            out << "check-content: " << screen << ": the game did not launch\n";
            ++problems;
            return;
        }
        ++screens;
        if (!open(session)) {
            out << "check-content: " << screen << ": could not be opened\n";
            ++problems;
        }
        session.input().wait(SETTLE_SECONDS);
        for (const auto& entry : engine::StrictContent::missingEntries()) {
            // Reported once, by the first screen that asked.
            if (!reported.insert(keyOf(entry)).second)
                continue;
            out << "check-content: " << screen << ": " << engine::StrictContent::describe(entry)
                << "\n";
            ++problems;
        }
    };

    check("launch", [](SimSession& session) {
        StrategyContext context(session.input(), 1);
        return Reach::home(context);
    });
    for (Strategy* strategy : StrategyRegistry::all()) {
        check(strategy->name(), [strategy](SimSession& session) {
            StrategyContext context(session.input(), 1);
            return strategy->reach(context);
        });
    }
    // Every stage id through the game scene, also those no strategy plays yet.
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        if (id == WINDOW_ID_HALL || !GameScene::isStageId(id))
            continue;
        std::string screen = "stage " + std::to_string(id);
        bool built = false;
        check(screen, [id, &built](SimSession& session) {
            StrategyContext context(session.input(), 1);
            GameScene* scene = Reach::hall(context);
            if (!scene)
                return false;
            scene->showWinForm(id);
            session.input().wait(STAGE_SECONDS);
            built = UIManager::findForm(id) != nullptr;
            return true;
        });
        if (!built)
            out << "check-content: " << screen << ": the game scene builds no form for it yet\n";
    }
    out << "check-content: " << screens << " screens opened, " << problems << " problems\n";
    return problems;
}
