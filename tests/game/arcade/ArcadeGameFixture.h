// The shared set-up of the find-the-cat and fishing tests: a temporary store, the content
// pack, the recording audio back end with sound on, a seeded random sequence, and a game
// pushed over a plain scene the way the arcade sits over the restaurant.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniGTools.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/UniqueTestDir.h"

class ArcadeGameFixture : public ::testing::Test {
  protected:
    using Kind = engine::RecordingAudioBackend::Kind;
    // A 16:9 screen: the design canvas is wider than the 960 x 640 layouts.
    static constexpr float DESIGN_W = 640.0f * 16 / 9;
    static constexpr float DESIGN_H = 640.0f;
    static constexpr double FRAME = 1.0 / 60;
    static constexpr long SEED = 20240611;

    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("arcade-games");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(std::string(BD_SOURCE_DIR) + "/res", true);
        engine::StrictContent::reset();
        engine::AudioEngine::getInstance()->reset();
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1280, 720));
        engine::Director::getInstance()->setDesignResolutionSize(
            DESIGN_W, DESIGN_H, engine::ResolutionPolicy::SHOW_ALL);
        engine::Random::seed(SEED);
        MiniGTools::Hooks hooks;
        hooks.isSoundEnabled = [] { return true; };
        MiniGTools::getInstance()->setHooks(hooks);
        MiniGTools::getInstance()->SetResultCallback(
            [this](int result) { results_.push_back(result); });
    }

    void TearDown() override {
        // The games found every file, frame, widget and movement they asked for.
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
        for (const auto& entry : engine::StrictContent::missingEntries())
            ADD_FAILURE() << engine::StrictContent::describe(entry);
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

    bool gameOverShown() { return harness().find(MiniBaseLayer::GAMEOVER_PANEL_NAME) != nullptr; }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* below_ = nullptr;
    std::vector<int> results_;
};
