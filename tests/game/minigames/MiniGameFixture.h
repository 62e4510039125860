// The mini-game tests' start: a 16:9 screen on the 960 x 640 layouts, the audio engine
// fresh, and every screen walked expected to find all of its content. The arcade is
// opened from a restaurant form the way the game does (ArcadeFixture), or one game is
// pushed over a plain scene with a seeded random sequence (ArcadeGameFixture).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/GameFixture.h"

class MiniGameFixture : public bdtest::GameFixture {
  protected:
    using Kind = engine::RecordingAudioBackend::Kind;
    // A 16:9 screen: the design canvas is wider than the 960 x 640 layouts.
    static constexpr float DESIGN_W = 640.0f * 16 / 9;
    static constexpr float DESIGN_H = 640.0f;

    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(1280, 720)
            .named("minigames")
            .withFreshAudio();
    }

    void SetUp() override {
        bdtest::GameFixture::SetUp();
        engine::Director::getInstance()->setDesignResolutionSize(
            DESIGN_W, DESIGN_H, engine::ResolutionPolicy::SHOW_ALL);
    }

    void TearDown() override {
        // Every screen the test walked found all of its files, frames, widgets and movements.
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
        bdtest::GameFixture::TearDown();
    }

    template <typename T>
    T* findLayer() const {
        engine::Scene* scene = harness_->runningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        }
        return nullptr;
    }

    bool gameOverShown() { return harness().find(MiniBaseLayer::GAMEOVER_PANEL_NAME) != nullptr; }

    std::vector<int> results_;
};

// The restaurant screen the arcade is opened from.
class RestaurantForm : public Form {
  public:
    static RestaurantForm* make() { return bdtest::makeForm<RestaurantForm>(); }
    RestaurantForm() : Form(-1) {}
};

class ArcadeFixture : public MiniGameFixture {
  protected:
    // The restaurant scene runs; its form opens the arcade; the result code is recorded on
    // its way to the form.
    void enterArcade() {
        restaurant_ = engine::Scene::create();
        form_ = RestaurantForm::make();
        restaurant_->addChild(form_);
        harness().run(restaurant_);
        form_->playMiniGame(false, [this] { ++returned_; });
        MiniGTools* tools = MiniGTools::getInstance();
        MiniGTools::ResultCallback toForm = tools->getResultCallback();
        ASSERT_TRUE(toForm);
        tools->SetResultCallback([this, toForm](int result) {
            results_.push_back(result);
            toForm(result);
        });
        harness().step();
    }

    // The loading screen gives way to the list after 3 s.
    void toList() {
        harness().advance(3.1);
        ASSERT_NE(findLayer<MiniGame>(), nullptr);
    }

    void toGame() {
        toList();
        ASSERT_TRUE(harness().tap("Item_1"));
        ASSERT_TRUE(harness().tap("Button_Start"));
        ASSERT_NE(game(), nullptr);
    }

    // Through the countdown into the running game.
    void toRunningGame() {
        toGame();
        harness().advance(2.5);
        ASSERT_EQ(game()->getPhase(), MiniHitMouseScene::PHASE_RUNNING);
    }

    MiniHitMouseScene* game() const { return findLayer<MiniHitMouseScene>(); }

    // Ends the running game at once with this score: the clock's next tick shows the panel.
    void endGameWithScore(int score) {
        game()->setScore(score);
        game()->setTimeLeft(1);
        harness().advance(1.05);
        ASSERT_TRUE(gameOverShown());
    }

    // A tap in the middle of a lane (x does not matter to the game; this one is left of
    // the panels' boards).
    void tapLane(int lane) { harness().tap(engine::Vec2(100, game()->getLaneCentres()[lane])); }

    engine::Scene* restaurant_ = nullptr;
    RestaurantForm* form_ = nullptr;
    int returned_ = 0;
};

class ArcadeGameFixture : public MiniGameFixture {
  protected:
    static constexpr double FRAME = 1.0 / 60;
    static constexpr long SEED = 20240611;

    void SetUp() override {
        MiniGameFixture::SetUp();
        engine::Random::seed(SEED);
        MiniGTools::Hooks hooks;
        hooks.isSoundEnabled = [] { return true; };
        MiniGTools::getInstance()->setHooks(hooks);
        MiniGTools::getInstance()->SetResultCallback(
            [this](int result) { results_.push_back(result); });
    }

    size_t effectsOf(const std::string& name) {
        return audio()->eventsOf(Kind::EFFECT_PLAY, "/Minigames/Sound/" + name + ".ogg").size();
    }

    // A plain scene runs, then the game's scene is made and pushed over it.
    void push(engine::Scene* (*createGameScene)()) {
        below_ = engine::Scene::create();
        harness().run(below_);
        engine::Director::getInstance()->pushScene(createGameScene());
        harness().step();
    }

    // Steps frame by frame until `done` holds; the seconds it took, or -1 after `limit`.
    double advanceUntil(const std::function<bool()>& done, double limitSeconds) {
        double elapsed = 0;
        while (!done()) {
            if (elapsed > limitSeconds)
                return -1;
            harness().step();
            elapsed += FRAME;
        }
        return elapsed;
    }

    engine::Scene* below_ = nullptr;
};
