// The autoplayer's turn order and its reports.
#include "Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "SceneQuery.h"
#include "Services/SaveManage.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

constexpr double PROGRESS_SECONDS = 60;
constexpr double IDLE_SECONDS = 0.25;

}  // namespace

int Autoplay::coins() {
    return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0);
}

int Autoplay::day() {
    return SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
}

std::string Autoplay::turn() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<std::pair<size_t, std::pair<Strategy*, engine::Node*>>> up;
    {
        // The screens' finds walk the tree once between them.
        SceneQuery::DrawOrderCache cache;
        for (Strategy* strategy : StrategyRegistry::all()) {
            if (engine::Node* screen = strategy->find(scene))
                up.push_back({0, {strategy, screen}});
        }
        // Each screen that is up, ranked by where it is drawn: the topmost first.
        if (up.size() > 1) {
            std::unordered_map<engine::Node*, size_t> rank;
            for (const auto& entry : up)
                rank[entry.second.second] = 0;
            std::vector<engine::Node*> order = SceneQuery::drawOrder(scene);
            for (size_t i = 0; i < order.size(); ++i) {
                auto found = rank.find(order[i]);
                if (found != rank.end())
                    found->second = i;
            }
            for (auto& entry : up)
                entry.first = rank[entry.second.second];
        }
    }
    std::stable_sort(up.begin(), up.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : up) {
        Strategy* strategy = entry.second.first;
        if (strategy->act(context_, entry.second.second)) {
            visited_.insert(strategy->name());
            lastScreen_ = strategy->name();
            return strategy->name();
        }
    }
    input_.wait(IDLE_SECONDS);
    return "";
}

void Autoplay::run(double seconds, std::ostream& out) {
    auto wallStart = std::chrono::steady_clock::now();
    double start = input_.seconds();
    double nextReport = start + PROGRESS_SECONDS;
    while (input_.seconds() - start < seconds && !input_.hasFailed()) {
        turn();
        if (input_.seconds() >= nextReport) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "autoplay: %.0f s  screen %s  coins %d  day %d  screens visited %zu",
                          input_.seconds() - start, lastScreen_.empty() ? "-" : lastScreen_.c_str(),
                          coins(), day(), visited_.size());
            out << line << "\n" << std::flush;
            nextReport += PROGRESS_SECONDS;
        }
    }
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The summary reports the game time this run played.
    double played = input_.seconds() - start;
    std::string names;
    for (const std::string& name : visited_)
        names += (names.empty() ? "" : " ") + name;
    char line[200];
    std::snprintf(line, sizeof line,
                  "autoplay summary: virtual %.1f s  wall %.3f s  ratio %.0f  coins %d  day %d",
                  played, wall, wall > 0 ? played / wall : 0.0, coins(), day());
    out << line << "\n"
        << "autoplay screens visited (" << visited_.size() << "): " << names << "\n";
    std::string goals;
    for (const std::string& goal : context_.goals())
        goals += (goals.empty() ? "" : ", ") + goal;
    out << "autoplay goals reached: " << (goals.empty() ? "none" : goals) << "\n";
}
