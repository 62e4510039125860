// The monkey's events, invariants and way home.
#include "Monkey.h"

#include <cstdio>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "HostLauncher.h"
#include "MiniGames/MiniBaseLayer.h"
#include "SceneQuery.h"
#include "Services/SaveManage.h"
#include "SimInput.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "strategies/Reach.h"

namespace {

// The answers a player gives on the way home, tried in this order on the topmost screen.
const char* const HOMEWARD_BUTTONS[] = {"Btn_Yes",   "Btn_OK",      "Btn_Ok",
                                        "Btn_Close", "Button_Quit", "Button_Close"};

}  // namespace

int Monkey::randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

float Monkey::randomFloat(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

std::string Monkey::checkInvariants() {
    // The stored numbers themselves, not the bounded reads of the game.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int64_t coins = store->getInteger64ForKey(SaveMapping::getSaveKey(SAVE_ID_INT_COIN), 0);
    if (coins < 0 || coins > SaveManage::COIN_MAX)
        return "stored coins out of range (" + std::to_string(coins) + ")";
    int64_t day = store->getInteger64ForKey(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS), 1);
    if (day < 1 || day > SaveManage::DAY_MAX)
        return "stored day out of range (" + std::to_string(day) + ")";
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
    if (auto* game = dynamic_cast<GameScene*>(scene)) {
        int stageForms = 0;
        for (engine::Node* child : game->getChildren()) {
            if (dynamic_cast<Form*>(child) && child->getLocalZOrder() == GameScene::Z_STAGE)
                ++stageForms;
        }
        if (stageForms > 1)
            return "the game scene has " + std::to_string(stageForms) + " stage forms";
    }
    return "";
}

void Monkey::sendOne() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    auto anywhere = [&] {
        return engine::Vec2(randomFloat(0, window.width), randomFloat(0, window.height));
    };
    int roll = randomInt(0, 99);
    if (roll < 40) {
        std::vector<engine::Node*> targets =
            SceneQuery::tappables(engine::Director::getInstance()->getRunningScene());
        if (targets.empty())
            input_.tap(anywhere());
        else
            input_.tap(
                SceneQuery::centreOf(targets[size_t(randomInt(0, int(targets.size()) - 1))]));
    } else if (roll < 55) {
        input_.tap(anywhere());
    } else if (roll < 65) {
        input_.drag(anywhere(), anywhere(), randomInt(2, 30));
    } else if (roll < 70) {
        engine::Vec2 at = anywhere();
        input_.press(at);
        input_.wait(randomFloat(0.4f, 2.0f));
        input_.release(at);
    } else if (roll < 76) {
        input_.back();
    } else if (roll < 94) {
        input_.wait(randomFloat(0.05f, 3.0f));
    } else if (roll < 98) {
        std::vector<std::string> names = HostLauncher::callbackNames();
        if (!names.empty())
            input_.host(names[size_t(randomInt(0, int(names.size()) - 1))], randomInt(1, 200));
    } else {
        input_.background();
        input_.wait(randomFloat(0.1f, 5.0f));
        input_.foreground();
    }
}

std::string Monkey::run(long events) {
    input_.setFrameCheck(&Monkey::checkInvariants);
    for (long i = 0; i < events && !input_.hasFailed(); ++i)
        sendOne();
    if (input_.hasFailed())
        return input_.failure();
    if (!wayHome())
        return "the way home did not reach the home screen: the game is stuck";
    return input_.failure();
}

bool Monkey::wayHome() {
    if (input_.isTouching())
        input_.cancel();
    if (input_.isInBackground())
        input_.foreground();
    for (int attempt = 0; attempt < 80 && !input_.hasFailed(); ++attempt) {
        if (Reach::isFormUp(WINDOW_ID_HOME))
            return true;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        bool answered = false;
        std::vector<Form*> forms = SceneQuery::formsTopFirst(scene);
        engine::Node* top = forms.empty() ? nullptr : forms.front();
        // A mini-game panel sits above every form of its scene.
        if (scene) {
            for (const char* panel :
                 {MiniBaseLayer::GAMEOVER_PANEL_NAME, MiniBaseLayer::PAUSE_PANEL_NAME}) {
                if (engine::Node* found = scene->findNodeByName(panel))
                    top = found;
            }
        }
        if (top) {
            for (const char* button : HOMEWARD_BUTTONS) {
                if (engine::Node* node = SceneQuery::findTappable(top, button)) {
                    input_.tap(SceneQuery::centreOf(node));
                    answered = true;
                    break;
                }
            }
        }
        if (!answered)
            input_.back();
        input_.wait(1.5);
    }
    return Reach::isFormUp(WINDOW_ID_HOME);
}
