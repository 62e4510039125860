// One autoplay strategy per screen: how to tell the screen is up, how a player plays it,
// how a player leaves it, and how to bring the game there from launch (for the content
// check, the gallery and the monkey's screen runs).
// A new screen adds one file pair with SIM_REGISTER_STRATEGY and touches nothing else.
#pragma once

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GUI/Form/WindowId.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class SimInput;

// Screens that are no form of the registry get ids above the window ids.
enum : int {
    SCREEN_ARCADE_LOADING = 100,
    SCREEN_ARCADE_LIST = 101,
    SCREEN_ARCADE_PREVIEW = 102,
    SCREEN_HIT_MOUSE = 103,
};

// What a strategy works with: the input path, the scene, a random source of its own
// (never the game's sequence, so playing does not change what the game draws) and
// the autoplayer's memory of what was done so far. The input is the hands the station
// moves play with.
class StrategyContext {
  public:
    StrategyContext(SimInput& input, unsigned seed) : input_(input), random_(seed) {}
    SimInput& input() { return input_; }
    engine::Scene* scene() const;
    std::mt19937& random() { return random_; }
    int randomInt(int low, int high);
    // Taps the centre of the first tappable node of that name; false when there is none.
    bool tapNamed(const std::string& name, engine::Node* root = nullptr);
    // Goals reached, e.g. "arcade won"; strategies read and set them.
    std::set<std::string>& goals() { return goals_; }

  private:
    SimInput& input_;
    std::mt19937 random_;
    std::set<std::string> goals_;
};

class Strategy {
  public:
    virtual ~Strategy() = default;
    // The window id (or SCREEN_*) the strategy plays.
    virtual int screenId() const = 0;
    // A short name for reports and file names ("home", "hall", ...).
    virtual std::string name() const = 0;
    // The screen's node when it is up in the running scene, else null. The default finds
    // a visible form with this window id.
    virtual engine::Node* find(engine::Scene* scene) const;
    // One decision: an action, or a deliberate wait. False when the strategy has nothing
    // to do, so that a screen below it may act.
    virtual bool act(StrategyContext& context, engine::Node* screen) = 0;
    // From a fresh launch (home screen up) to this screen; false when it cannot be
    // reached. Screens without a way in return false.
    virtual bool reach(StrategyContext& context) { return false; }

    // How a player leaves the screen: the back key (the default), an answer button, or
    // playing it to its end where the game offers no other way.
    enum class WayOut { BACK_KEY, BUTTON, FINISH, NONE };
    virtual WayOut wayOut() const { return WayOut::BACK_KEY; }
    // One step on that way out (a key, a tap, a move of play, or a wait while the screen
    // settles). False when the screen offers no step now, so that a screen below may act.
    // The autoplayer leaves screens through this too, so the two never disagree.
    virtual bool leave(StrategyContext& context, engine::Node* screen);
    // Closes a pop-up without going on (the answer "no" to "leave this station?"), so the
    // screen below stays; the way out where the screen offers no such answer.
    virtual bool dismiss(StrategyContext& context, engine::Node* screen) {
        return leave(context, screen);
    }
    // How long the way out may take before the game counts as stuck on this screen: a
    // screen played to its end needs its whole play.
    virtual double leaveSeconds() const { return 30; }
};

// "back key", "button", "finish" or "none", for reports.
const char* wayOutName(Strategy::WayOut way);

// A screen that is up: its strategy and its node.
struct ScreenUp {
    Strategy* strategy = nullptr;
    engine::Node* node = nullptr;
};

class StrategyRegistry {
  public:
    static bool add(std::unique_ptr<Strategy> strategy);
    // Sorted by screen id (sorted once after each registration: every turn asks).
    static const std::vector<Strategy*>& all();
    static Strategy* byName(const std::string& name);
    static Strategy* byScreenId(int id);
    // Every screen up in the scene, the one drawn last (the topmost) first.
    static std::vector<ScreenUp> upTopFirst(engine::Scene* scene);
    // One decision of whichever screen is up, `wanted` first; one frame passes when no
    // screen acts (tests and benchmarks that play one screen for a while).
    static void playOnce(StrategyContext& context, Strategy& wanted);
};

#define SIM_REGISTER_STRATEGY(Class) \
    static const bool registered##Class = StrategyRegistry::add(std::make_unique<Class>())
