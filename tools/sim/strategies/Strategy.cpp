// The strategy registry and the shared helpers of strategies.
#include "strategies/Strategy.h"

#include <algorithm>
#include <unordered_map>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

std::vector<std::unique_ptr<Strategy>>& strategies() {
    static std::vector<std::unique_ptr<Strategy>> list;
    return list;
}

// The strategies sorted by screen id; emptied by each registration.
std::vector<Strategy*>& sortedStrategies() {
    static std::vector<Strategy*> list;
    return list;
}

}  // namespace

engine::Scene* StrategyContext::scene() const {
    return engine::Director::getInstance()->getRunningScene();
}

int StrategyContext::randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool StrategyContext::tapNamed(const std::string& name, engine::Node* root) {
    return StationPlay::tapNamed(input_, root ? root : scene(), name);
}

engine::Node* Strategy::find(engine::Scene* scene) const {
    // The registry holds the live form of each id: asking it spares a walk of the tree.
    Form* form = UIManager::findForm(screenId());
    if (!form || !scene || !SceneQuery::allVisible(form))
        return nullptr;
    for (engine::Node* node = form; node; node = node->getParent()) {
        if (node == scene)
            return form;
    }
    return nullptr;
}

bool Strategy::leave(StrategyContext& context, engine::Node* screen) {
    switch (wayOut()) {
        case WayOut::BACK_KEY:
            context.input().back();
            // The answer of a back key (a question, a loading screen) takes a moment.
            context.input().wait(1);
            return true;
        case WayOut::FINISH:
            return act(context, screen);
        case WayOut::BUTTON:
        case WayOut::NONE:
            break;
    }
    return false;
}

const char* wayOutName(Strategy::WayOut way) {
    switch (way) {
        case Strategy::WayOut::BACK_KEY:
            return "back key";
        case Strategy::WayOut::BUTTON:
            return "button";
        case Strategy::WayOut::FINISH:
            return "finish";
        case Strategy::WayOut::NONE:
            break;
    }
    return "none";
}

bool StrategyRegistry::add(std::unique_ptr<Strategy> strategy) {
    strategies().push_back(std::move(strategy));
    sortedStrategies().clear();
    return true;
}

const std::vector<Strategy*>& StrategyRegistry::all() {
    std::vector<Strategy*>& list = sortedStrategies();
    if (list.size() != strategies().size()) {
        list.clear();
        for (const auto& strategy : strategies())
            list.push_back(strategy.get());
        std::sort(list.begin(), list.end(),
                  [](Strategy* a, Strategy* b) { return a->screenId() < b->screenId(); });
    }
    return list;
}

Strategy* StrategyRegistry::byName(const std::string& name) {
    for (const auto& strategy : strategies()) {
        if (strategy->name() == name)
            return strategy.get();
    }
    return nullptr;
}

Strategy* StrategyRegistry::byScreenId(int id) {
    for (const auto& strategy : strategies()) {
        if (strategy->screenId() == id)
            return strategy.get();
    }
    return nullptr;
}

std::vector<ScreenUp> StrategyRegistry::upTopFirst(engine::Scene* scene) {
    std::vector<std::pair<size_t, ScreenUp>> up;
    // The screens' finds walk the tree once between them.
    SceneQuery::DrawOrderCache cache;
    for (Strategy* strategy : all()) {
        if (engine::Node* screen = strategy->find(scene))
            up.push_back({0, ScreenUp{strategy, screen}});
    }
    // A form can be up without its registry slot: when one of two forms of an id goes,
    // the slot goes with it. The topmost such form is its screen.
    if (scene) {
        for (Form* form : SceneQuery::formsTopFirst(scene)) {
            Strategy* strategy = byScreenId(form->getWindowId());
            bool known = !strategy || std::any_of(up.begin(), up.end(), [&](const auto& entry) {
                return entry.second.strategy == strategy;
            });
            if (!known)
                up.push_back({0, ScreenUp{strategy, form}});
        }
    }
    // Each screen that is up, ranked by where it is drawn.
    if (up.size() > 1) {
        std::unordered_map<engine::Node*, size_t> rank;
        for (const auto& entry : up)
            rank[entry.second.node] = 0;
        std::vector<engine::Node*> order = SceneQuery::drawOrder(scene);
        for (size_t i = 0; i < order.size(); ++i) {
            auto found = rank.find(order[i]);
            if (found != rank.end())
                found->second = i;
        }
        for (auto& entry : up)
            entry.first = rank[entry.second.node];
    }
    std::stable_sort(up.begin(), up.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ScreenUp> screens;
    for (const auto& entry : up)
        screens.push_back(entry.second);
    return screens;
}

void StrategyRegistry::playOnce(StrategyContext& context, Strategy& wanted) {
    engine::Scene* scene = context.scene();
    if (engine::Node* screen = wanted.find(scene); screen && wanted.act(context, screen))
        return;
    for (Strategy* other : all()) {
        if (other == &wanted)
            continue;
        if (engine::Node* screen = other->find(scene); screen && other->act(context, screen))
            return;
    }
    context.input().step();
}
