// The shared set-up of the toy and showcase tests: a temporary save store, the content
// pack, the game launched on a headless harness and a game scene running, with readings of
// the sounds, particles and hints a player would notice.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/UniqueTestDir.h"

class ToyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("toys");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1920, 1080));
        AppDelegate::LaunchOptions options;
        options.resourceRoot = std::string(BD_SOURCE_DIR) + "/res";
        options.randomSeed = 7;
        ASSERT_NE(AppDelegate::launch(options), nullptr);
        harness_->advance(4.1);
        scene_ = GameScene::scene();
        ASSERT_NE(scene_, nullptr);
        harness_->run(scene_);
        harness_->step();
        engine::StrictContent::reset();
        // The recording back end lives for the process: no sound of an earlier test counts.
        clearSounds();
    }

    void TearDown() override {
        harness_.reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    // The activity of that window on the stage: the scene builds it when it knows the id,
    // otherwise the test puts a new one there, as the scene would.
    template <typename T>
    T* openActivity(int windowId) {
        scene_->showWinForm(windowId);
        harness_->advance(4.1);
        // Sounds are read from the moment the form is on the stage, however it got there.
        if (auto* built = dynamic_cast<T*>(scene_->getStageForm())) {
            clearSounds();
            return built;
        }
        T* form = T::create();
        if (form)
            scene_->addChild(form, GameScene::Z_STAGE);
        harness_->step();
        clearSounds();
        return form;
    }

    engine::headless::Harness& harness() { return *harness_; }

    static engine::RecordingAudioBackend* audio() {
        return dynamic_cast<engine::RecordingAudioBackend*>(
            engine::AudioEngine::getInstance()->getBackend());
    }
    static void clearSounds() {
        if (audio())
            audio()->clearEvents();
    }
    // Sound-table ids of the effects started since the last clear (files "sfx_<id>.ogg").
    static int countSound(int id) {
        if (!audio())
            return 0;
        const std::string name = "sfx_" + std::to_string(id) + ".";
        int count = 0;
        for (const auto& event :
             audio()->eventsOf(engine::RecordingAudioBackend::Kind::EFFECT_PLAY))
            count += event.path.find(name) != std::string::npos ? 1 : 0;
        return count;
    }
    static int particlesOn(engine::Node* node, const std::string& file) {
        int count = 0;
        for (engine::Node* child : node->getChildren()) {
            auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
            if (particle && particle->getSourceFile().find(file) != std::string::npos)
                ++count;
        }
        return count;
    }
    static engine::Vec2 worldCenter(const engine::Node* node) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(node);
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    // A finger pressed on `from`, moved there in small steps and lifted.
    void dragTo(const engine::Vec2& from, const engine::Vec2& to, int steps = 8) {
        harness().press(from);
        for (int i = 1; i <= steps; ++i)
            harness().move(from + (to - from) * (static_cast<float>(i) / steps));
        harness().release(to);
    }
    UIGuideForm* guide() const { return scene_->getGuideForm(); }
    bool slideHintShown() const {
        return guide() && guide()->getSlideHand() && guide()->getSlideHand()->isVisible();
    }
    bool clickHintShown() const {
        return guide() && guide()->getClickHand() && guide()->getClickHand()->isVisible();
    }
    static size_t missing() { return engine::StrictContent::missingCount(); }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
};
