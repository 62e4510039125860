// The way home and the recorded steps.
#include "strategies/WayHome.h"

#include <climits>
#include <cstdio>

#include "GUI/Form/Form.h"
#include "MiniGames/MiniBaseLayer.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "strategies/Strategy.h"

namespace WayHome {

namespace {

// Longer than every screen's own allowance: a way home that goes round in circles.
constexpr double WAY_HOME_MAX_SECONDS = 900;
// A screen without a strategy (a loading screen, a reward picture) gets this long.
constexpr double OTHER_SCREEN_SECONDS = 30;
// The answers a player gives on a screen without a strategy.
const char* const HOMEWARD_BUTTONS[] = {"Btn_Yes",   "Btn_OK",      "Btn_Ok",
                                        "Btn_Close", "Button_Quit", "Button_Close"};

bool isLoadingScreen(int id) {
    return id == WINDOW_ID_LOADING || id == WINDOW_ID_GAME_SCENE_LOADING;
}

// The topmost form that is a screen of its own: the menu bar and the guide are over
// every stage form.
Form* topForm(engine::Scene* scene) {
    for (Form* form : SceneQuery::formsTopFirst(scene)) {
        if (form->getWindowId() != WINDOW_ID_NAV_MENU && form->getWindowId() != WINDOW_ID_GUIDE)
            return form;
    }
    return nullptr;
}

// One step on a screen no strategy knows: its answer buttons, else the back key, except on
// a loading screen, which gives way by itself. The window id of the screen, or -1.
int otherScreenStep(StrategyContext& context) {
    Form* top = topForm(context.scene());
    if (!top && leaveMiniGame(context))
        return -1;
    // Read now: the step may free the form.
    int id = top ? top->getWindowId() : -1;
    if (!top || isLoadingScreen(id)) {
        context.input().wait(0.5);
        return id;
    }
    for (const char* button : HOMEWARD_BUTTONS) {
        if (context.tapNamed(button, top)) {
            context.input().wait(1);
            return id;
        }
    }
    context.input().back();
    context.input().wait(1);
    return id;
}

std::string describe(int id, const std::string& name, Strategy::WayOut way) {
    return name + " (window " + std::to_string(id) + ", way out: " + wayOutName(way) + ")";
}

}  // namespace

bool leaveMiniGame(StrategyContext& context) {
    engine::Scene* scene = context.scene();
    if (!SceneQuery::findOfType<MiniBaseLayer>(scene))
        return false;
    for (const char* panel :
         {MiniBaseLayer::GAMEOVER_PANEL_NAME, MiniBaseLayer::PAUSE_PANEL_NAME}) {
        engine::Node* found = scene->findNodeByName(panel);
        if (!found)
            continue;
        // The panel's buttons grow in after a moment.
        if (!context.tapNamed("Button_Quit", found))
            context.input().wait(0.3);
        else
            context.input().wait(1);
        return true;
    }
    context.input().back();
    context.input().wait(1);
    return true;
}

bool isHome(engine::Scene* scene) {
    std::vector<ScreenUp> up = StrategyRegistry::upTopFirst(scene);
    return !up.empty() && up.front().strategy->screenId() == WINDOW_ID_HOME;
}

std::string run(StrategyContext& context) {
    SimInput& input = context.input();
    if (input.isTouching())
        input.cancel();
    if (input.isInBackground())
        input.foreground();
    double start = input.seconds();
    int current = INT_MIN;
    double since = start;
    double allowed = 0;
    std::string where;
    while (!input.hasFailed()) {
        engine::Scene* scene = context.scene();
        if (isHome(scene))
            return "";
        int id = -1;
        double seconds = OTHER_SCREEN_SECONDS;
        std::string name;
        Strategy::WayOut way = Strategy::WayOut::NONE;
        bool acted = false;
        // A screen no strategy knows (a photo, a reward picture) over the others takes
        // their touches: it is left first.
        Form* top = topForm(scene);
        bool unknownOnTop = top && !StrategyRegistry::byScreenId(top->getWindowId());
        for (const ScreenUp& up :
             unknownOnTop ? std::vector<ScreenUp>() : StrategyRegistry::upTopFirst(scene)) {
            // Measured before the step: the screen being left is the one that took it.
            int upId = up.strategy->screenId();
            std::string upName = up.strategy->name();
            Strategy::WayOut upWay = up.strategy->wayOut();
            double upSeconds = up.strategy->leaveSeconds();
            if (up.strategy->leave(context, up.node)) {
                id = upId;
                name = upName;
                way = upWay;
                seconds = upSeconds;
                acted = true;
                break;
            }
        }
        if (!acted) {
            id = otherScreenStep(context);
            name = id < 0 ? "no screen" : "a screen without a strategy";
        }
        if (id != current) {
            current = id;
            since = input.seconds();
            allowed = seconds;
            where = describe(id, name, way);
        } else if (input.seconds() - since > allowed) {
            char line[64];
            std::snprintf(line, sizeof line, "%.0f s", allowed);
            return "the way out of " + where + " did not leave it within " + line +
                   ": the game is stuck";
        }
        if (input.seconds() - start > WAY_HOME_MAX_SECONDS) {
            char line[64];
            std::snprintf(line, sizeof line, "%.0f s", WAY_HOME_MAX_SECONDS);
            return "the way home did not reach the home screen within " + std::string(line) +
                   " (last on " + where + "): the game is stuck";
        }
    }
    return "";
}

}  // namespace WayHome

namespace RecordedSteps {

namespace {

std::string perform(SimInput& input, const SimEvent& step) {
    StrategyContext context(input, static_cast<unsigned>(step.argument));
    if (step.kind == SimEvent::Kind::HOME)
        return WayHome::run(context);
    Strategy* screen = StrategyRegistry::byName(step.name);
    if (!screen)
        return "no screen named " + step.name + " (see --list-screens)";
    if (!screen->reach(context))
        return "the screen " + step.name + " could not be opened";
    return "";
}

}  // namespace

void install(SimInput& input) {
    input.setStepPerformer([&input](const SimEvent& step) { return perform(input, step); });
}

std::string reach(SimInput& input, const std::string& screen, unsigned seed) {
    SimEvent step;
    step.kind = SimEvent::Kind::REACH;
    step.name = screen;
    step.argument = static_cast<int>(seed & 0x7fffffffu);
    return input.apply(step);
}

std::string home(SimInput& input, unsigned seed) {
    SimEvent step;
    step.kind = SimEvent::Kind::HOME;
    step.argument = static_cast<int>(seed & 0x7fffffffu);
    return input.apply(step);
}

}  // namespace RecordedSteps
