// The shared set-up of the arcade tests: a temporary store, the content pack, a recording
// audio back end, and a restaurant form that opens the arcade the way the game does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/UniqueTestDir.h"

// The restaurant screen the arcade is opened from.
class RestaurantForm : public Form {
  public:
    static RestaurantForm* make() {
        auto* form = new RestaurantForm();
        form->init();
        form->autorelease();
        return form;
    }
    RestaurantForm() : Form(-1) {}
};

class ArcadeFixture : public ::testing::Test {
  protected:
    using Kind = engine::RecordingAudioBackend::Kind;
    // A 16:9 screen: the design canvas is wider than the 960 x 640 layouts.
    static constexpr float DESIGN_W = 640.0f * 16 / 9;
    static constexpr float DESIGN_H = 640.0f;

    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("arcade");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(std::string(BD_SOURCE_DIR) + "/res", true);
        engine::StrictContent::reset();
        engine::AudioEngine::getInstance()->reset();
        SoundManage::instance()->restoreFromSave();
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1280, 720));
        engine::Director::getInstance()->setDesignResolutionSize(
            DESIGN_W, DESIGN_H, engine::ResolutionPolicy::SHOW_ALL);
    }

    void TearDown() override {
        // Every screen the test walked found all of its files, widgets and movements.
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
        harness_.reset();
        MiniGTools::purgeInstance();
        engine::AudioEngine::getInstance()->reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    engine::headless::Harness& harness() { return *harness_; }
    engine::RecordingAudioBackend* audio() {
        return static_cast<engine::RecordingAudioBackend*>(
            engine::AudioEngine::getInstance()->getBackend());
    }

    int coins() { return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0); }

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
    MiniHitMouseScene* game() const { return findLayer<MiniHitMouseScene>(); }

    // Ends the running game at once with this score: the clock's next tick shows the panel.
    void endGameWithScore(int score) {
        game()->setScore(score);
        game()->setTimeLeft(1);
        harness().advance(1.05);
        ASSERT_NE(harness().find(MiniBaseLayer::GAMEOVER_PANEL_NAME), nullptr);
    }

    // A tap in the middle of a lane (x does not matter to the game; this one is left of
    // the panels' boards).
    void tapLane(int lane) { harness().tap(engine::Vec2(100, game()->getLaneCentres()[lane])); }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* restaurant_ = nullptr;
    RestaurantForm* form_ = nullptr;
    std::vector<int> results_;
    int returned_ = 0;
};
