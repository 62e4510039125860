// The monkey's events, its depth on one screen, the invariants and the way home.
#include "Monkey.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "HostLauncher.h"
#include "SceneQuery.h"
#include "Services/SaveManage.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "strategies/Strategy.h"
#include "strategies/WayHome.h"

namespace {

// The lowest values the kept numbers may take.
constexpr int MIN_COINS = 0;
constexpr int MIN_DAY = 1;
// Events the focus screen may spend under another screen before the monkey takes it back.
constexpr long COVERED_EVENTS_LIMIT = 60;
// Events sent anywhere before the focus screen is tried again after it would not open.
constexpr long UNFOCUSED_EVENTS = 200;

// The share of each kind of event, in percent: from launch, and on a focus screen, where
// taps go to the screen's own widgets and the back key (which leaves most screens) is rare.
struct EventMix {
    int widgetTap, anywhereTap, drag, longPress, back, wait, host, background;
};
constexpr EventMix FREE_MIX{40, 15, 10, 5, 6, 18, 4, 2};
constexpr EventMix FOCUS_MIX{55, 10, 12, 5, 1, 13, 3, 1};
// The menu bar covers little of the screen: on it nearly every event is a tap on it.
constexpr EventMix MENU_FOCUS_MIX{75, 5, 5, 3, 1, 8, 2, 1};

// The screen in the list that owns the node: the nearest ancestor that is a screen's node.
int ownerOf(engine::Node* node, const std::vector<ScreenUp>& up, int otherwise) {
    for (engine::Node* at = node; at; at = at->getParent()) {
        for (const ScreenUp& screen : up) {
            if (screen.node == at)
                return screen.strategy->screenId();
        }
    }
    return otherwise;
}

}  // namespace

int Monkey::randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

float Monkey::randomFloat(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

unsigned Monkey::nextSeed() {
    return static_cast<unsigned>(randomInt(0, 0x7fffffff));
}

std::string Monkey::checkInvariants() {
    // The stored numbers themselves, not the bounded reads of the game.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int64_t coins = store->getInteger64ForKey(SaveMapping::getSaveKey(SAVE_ID_INT_COIN), 0);
    if (coins < MIN_COINS)
        return "coins are negative (" + std::to_string(coins) + ")";
    if (coins > SaveManage::COIN_MAX)
        return "stored coins above their bound (" + std::to_string(coins) + ")";
    int64_t day =
        store->getInteger64ForKey(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS), MIN_DAY);
    if (day < MIN_DAY)
        return "the day is " + std::to_string(day) + ", below " + std::to_string(MIN_DAY);
    if (day > SaveManage::DAY_MAX)
        return "stored day above its bound (" + std::to_string(day) + ")";
    for (WINDOW_ID id = 0; id < WINDOW_ID_COUNT; ++id) {
        // A freed form here is read by the sanitizers' eyes: the check itself catches it.
        Form* form = UIManager::findForm(id);
        if (!form)
            continue;
        if (form->getWindowId() != id || form->getReferenceCount() == 0)
            return "registry slot " + std::to_string(id) + " holds a form of window id " +
                   std::to_string(form->getWindowId());
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Checked after every frame: the kind questions that keep their answers per class.
    if (auto* game = SceneQuery::as<GameScene>(scene)) {
        int stageForms = 0;
        for (engine::Node* child : game->getChildren()) {
            if (SceneQuery::as<Form>(child) && child->getLocalZOrder() == GameScene::Z_STAGE)
                ++stageForms;
        }
        if (stageForms > 1)
            return "the game scene has " + std::to_string(stageForms) + " stage forms";
    }
    return "";
}

void Monkey::sendOne() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<ScreenUp> up = StrategyRegistry::upTopFirst(scene);
    // The screen in front: the topmost one, not counting the menu bar over the stage.
    int front = -1;
    engine::Node* frontNode = nullptr;
    for (const ScreenUp& screen : up) {
        if (screen.strategy->screenId() != WINDOW_ID_NAV_MENU || up.size() == 1) {
            front = screen.strategy->screenId();
            frontNode = screen.node;
            break;
        }
    }
    // A form no strategy plays (a loading screen, a reward picture) counts by its id.
    if (front < 0) {
        std::vector<Form*> forms = SceneQuery::formsTopFirst(scene);
        if (!forms.empty())
            front = forms.front()->getWindowId();
    }
    // The focus screen's node while nothing but the menu bar is over it.
    engine::Node* focusNode = nullptr;
    if (focus_ && unfocusedEvents_ == 0) {
        for (const ScreenUp& screen : up) {
            if (screen.strategy == focus_) {
                focusNode = screen.node;
                break;
            }
            if (screen.strategy->screenId() != WINDOW_ID_NAV_MENU ||
                focus_->screenId() == WINDOW_ID_NAV_MENU)
                break;
        }
    }
    if (unfocusedEvents_ > 0)
        --unfocusedEvents_;
    const EventMix& mix = !focus_                                    ? FREE_MIX
                          : focus_->screenId() == WINDOW_ID_NAV_MENU ? MENU_FOCUS_MIX
                                                                     : FOCUS_MIX;
    int receiver = front;
    engine::Size window = engine::Director::getInstance()->getWinSize();
    auto anywhere = [&] {
        return engine::Vec2(randomFloat(0, window.width), randomFloat(0, window.height));
    };
    int roll = randomInt(0, 99);
    int bound = mix.widgetTap;
    if (roll < bound) {
        // On a focus screen covered by another (a question, a reward), a player answers
        // the one in front.
        engine::Node* root = scene;
        if (focus_ && unfocusedEvents_ == 0)
            root = focusNode ? focusNode : frontNode ? frontNode : root;
        std::vector<engine::Node*> targets = SceneQuery::tappables(root);
        // On a focus screen its Next button (which leaves it) is pressed one time in ten.
        if (focusNode && randomInt(0, 9) != 0) {
            targets.erase(
                std::remove_if(targets.begin(), targets.end(),
                               [](engine::Node* n) { return n->getName() == "Btn_Next"; }),
                targets.end());
        }
        if (targets.empty()) {
            input_.tap(anywhere());
        } else {
            engine::Node* target = targets[size_t(randomInt(0, int(targets.size()) - 1))];
            receiver = ownerOf(target, up, front);
            input_.tap(SceneQuery::centreOf(target));
        }
    } else if (roll < (bound += mix.anywhereTap)) {
        input_.tap(anywhere());
    } else if (roll < (bound += mix.drag)) {
        // On a focus screen half the drags pick up one of its widgets.
        std::vector<engine::Node*> targets;
        if (focusNode && randomInt(0, 1) == 0)
            targets = SceneQuery::tappables(focusNode);
        engine::Vec2 from =
            targets.empty()
                ? anywhere()
                : SceneQuery::centreOf(targets[size_t(randomInt(0, int(targets.size()) - 1))]);
        input_.drag(from, anywhere(), randomInt(2, 30));
    } else if (roll < (bound += mix.longPress)) {
        engine::Vec2 at = anywhere();
        input_.press(at);
        input_.wait(randomFloat(0.4f, 2.0f));
        input_.release(at);
    } else if (roll < (bound += mix.back)) {
        input_.back();
    } else if (roll < (bound += mix.wait)) {
        input_.wait(randomFloat(0.05f, 3.0f));
    } else if (roll < (bound += mix.host)) {
        std::vector<std::string> names = HostLauncher::callbackNames();
        if (!names.empty())
            input_.host(names[size_t(randomInt(0, int(names.size()) - 1))], randomInt(1, 200));
    } else {
        input_.background();
        input_.wait(randomFloat(0.1f, 5.0f));
        input_.foreground();
    }
    ++eventsPerScreen_[receiver];
}

bool Monkey::returnToFocus() {
    ++returns_;
    std::string why = wayHome();
    if (!why.empty()) {
        input_.fail(why);
        return false;
    }
    if (input_.hasFailed())
        return false;
    why = RecordedSteps::reach(input_, focus_->name(), nextSeed());
    if (!why.empty()) {
        // Some screens open only in some states of the game (a toy waiting for repair):
        // the monkey plays on elsewhere and tries again later.
        ++reopenFailures_;
        unfocusedEvents_ = UNFOCUSED_EVENTS;
        return false;
    }
    return true;
}

std::string Monkey::run(long events) {
    long covered = 0;
    for (long sent = 0; sent < events && !input_.hasFailed();) {
        if (focus_ && unfocusedEvents_ == 0) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            std::vector<ScreenUp> up = StrategyRegistry::upTopFirst(scene);
            auto found = std::find_if(up.begin(), up.end(),
                                      [&](const ScreenUp& s) { return s.strategy == focus_; });
            bool inFront =
                found != up.end() && std::all_of(up.begin(), found, [&](const ScreenUp& s) {
                    return s.strategy->screenId() == WINDOW_ID_NAV_MENU &&
                           focus_->screenId() != WINDOW_ID_NAV_MENU;
                });
            covered = inFront ? 0 : covered + 1;
            if (found == up.end() || covered > COVERED_EVENTS_LIMIT) {
                covered = 0;
                returnToFocus();
                continue;
            }
            // A pop-up over the focus screen (often one it opened: a question, a reward, a
            // toy to mend) is played half the time and closed (or played to its end) the
            // other half, the screen staying.
            if (!inFront && randomInt(0, 1) == 0) {
                auto over = std::find_if(up.begin(), found, [](const ScreenUp& s) {
                    return s.strategy->screenId() != WINDOW_ID_NAV_MENU;
                });
                Strategy::WayOut way =
                    over != found ? over->strategy->wayOut() : Strategy::WayOut::NONE;
                if (way == Strategy::WayOut::BUTTON || way == Strategy::WayOut::FINISH) {
                    StrategyContext context(input_, nextSeed());
                    over->strategy->dismiss(context, over->node);
                    continue;
                }
            }
        }
        sendOne();
        ++sent;
    }
    if (input_.hasFailed())
        return input_.failure();
    std::string why = wayHome();
    if (!why.empty())
        input_.fail(why);
    return input_.failure();
}

std::string Monkey::wayHome() {
    return RecordedSteps::home(input_, nextSeed());
}

void Monkey::printDepth(std::ostream& out) const {
    std::vector<std::pair<long, int>> ranked;
    for (const auto& entry : eventsPerScreen_)
        ranked.push_back({entry.second, entry.first});
    std::sort(ranked.rbegin(), ranked.rend());
    for (const auto& entry : ranked) {
        Strategy* strategy = StrategyRegistry::byScreenId(entry.second);
        char line[160];
        std::snprintf(line, sizeof line, "monkey window %d %s: %ld events\n", entry.second,
                      strategy ? strategy->name().c_str() : "-", entry.first);
        out << line;
    }
    if (focus_) {
        out << "monkey returns to " << focus_->name() << ": " << returns_
            << ", reopen failures: " << reopenFailures_ << "\n";
    }
}
