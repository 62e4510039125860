// The autoplayer's turn order and its reports.
#include "Autoplay.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "SceneQuery.h"
#include "Services/SaveManage.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

constexpr double PROGRESS_SECONDS = 60;
constexpr double IDLE_SECONDS = 0.25;
// How often the day is read from the store for the day lines: each read is a query of the
// store, and a turn is often a single frame.
constexpr double DAY_CHECK_SECONDS = 1;

// Resident memory of this process in MiB (0 where /proc is not there).
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int Autoplay::coins() {
    return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0);
}

int Autoplay::day() {
    return SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0);
}

std::string Autoplay::turn() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (const ScreenUp& up : StrategyRegistry::upTopFirst(scene)) {
        if (up.strategy->act(context_, up.node)) {
            visited_.insert(up.strategy->name());
            lastScreen_ = up.strategy->name();
            return up.strategy->name();
        }
    }
    input_.wait(IDLE_SECONDS);
    return "";
}

void Autoplay::run(double seconds, std::ostream& out) {
    auto wallStart = std::chrono::steady_clock::now();
    double start = input_.seconds();
    double nextReport = start + PROGRESS_SECONDS;
    int lastDay = day();
    double nextDayCheck = start + DAY_CHECK_SECONDS;
    while (input_.seconds() - start < seconds && !input_.hasFailed()) {
        turn();
        // A line a game day, with the memory held, so a long soak shows any growth.
        if (input_.seconds() >= nextDayCheck) {
            nextDayCheck = input_.seconds() + DAY_CHECK_SECONDS;
            if (int today = day(); today != lastDay) {
                lastDay = today;
                char line[120];
                std::snprintf(line, sizeof line, "autoplay: day %d at %.0f s  rss %.1f MiB",
                              lastDay, input_.seconds() - start, residentMiB());
                out << line << "\n" << std::flush;
            }
        }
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
