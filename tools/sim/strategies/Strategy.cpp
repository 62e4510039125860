// The strategy registry and the shared helpers of strategies.
#include "strategies/Strategy.h"

#include <algorithm>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

std::vector<std::unique_ptr<Strategy>>& strategies() {
    static std::vector<std::unique_ptr<Strategy>> list;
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
    engine::Node* node = SceneQuery::findTappable(root ? root : scene(), name);
    if (!node)
        return false;
    input_.tap(SceneQuery::centreOf(node));
    return true;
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

bool StrategyRegistry::add(std::unique_ptr<Strategy> strategy) {
    strategies().push_back(std::move(strategy));
    return true;
}

std::vector<Strategy*> StrategyRegistry::all() {
    std::vector<Strategy*> list;
    for (const auto& strategy : strategies())
        list.push_back(strategy.get());
    std::sort(list.begin(), list.end(),
              [](Strategy* a, Strategy* b) { return a->screenId() < b->screenId(); });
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
