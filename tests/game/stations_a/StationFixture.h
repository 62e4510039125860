// The shared set-up of the bread-station tests: a temporary save store, the content pack,
// the game launched on a headless harness, a game scene with the station on its stage,
// and readings of the sounds, particles and hints a player would notice.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../backend/headless/RecordingAudioBackend.h"
#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"

class StationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir_ = std::filesystem::path(::testing::TempDir()) /
                   (std::string("stations-a-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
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
        engine::StrictContent::reset();
    }

    void TearDown() override {
        harness_.reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    // The station of that window on the stage: the scene builds it when it knows the id,
    // otherwise the test puts a new one there, as the scene would.
    template <typename T>
    T* openStation(int windowId) {
        scene_->showWinForm(windowId);
        harness_->advance(4.1);
        if (auto* built = dynamic_cast<T*>(scene_->getStageForm()))
            return built;
        T* form = T::create();
        if (form)
            scene_->addChild(form, GameScene::Z_STAGE);
        harness_->step();
        clearSounds();
        return form;
    }

    engine::headless::Harness& harness() { return *harness_; }

    // --- Sounds ---------------------------------------------------------------------------
    static engine::RecordingAudioBackend* audio() {
        return dynamic_cast<engine::RecordingAudioBackend*>(
            engine::AudioEngine::getInstance()->getBackend());
    }
    static void clearSounds() {
        if (audio())
            audio()->clearEvents();
    }
    // Sound-table ids of the effects started since the last clear, in order.
    static std::vector<int> playedSounds() {
        std::vector<int> ids;
        if (!audio())
            return ids;
        for (const auto& event :
             audio()->eventsOf(engine::RecordingAudioBackend::Kind::EFFECT_PLAY)) {
            // Sound files are named "sfx_<id>.<extension>".
            size_t at = event.path.rfind("sfx_");
            if (at == std::string::npos)
                continue;
            size_t end = at + 4;
            while (end < event.path.size() &&
                   std::isdigit(static_cast<unsigned char>(event.path[end])))
                ++end;
            if (end > at + 4)
                ids.push_back(std::stoi(event.path.substr(at + 4, end - at - 4)));
        }
        return ids;
    }
    static int countSound(int id) {
        int count = 0;
        for (int played : playedSounds())
            count += played == id ? 1 : 0;
        return count;
    }
    // Whether an effect of that id still plays.
    static bool isSoundActive(int id) {
        if (!audio())
            return false;
        const std::string suffix = "sfx_" + std::to_string(id) + ".";
        for (unsigned handle : audio()->activeEffects()) {
            for (const auto& event : audio()->events()) {
                if (event.handle == handle && event.path.find(suffix) != std::string::npos)
                    return true;
            }
        }
        return false;
    }

    // --- Scene readings -------------------------------------------------------------------
    // Particle systems made from that file directly under the node.
    static int particlesOn(engine::Node* node, const std::string& file) {
        int count = 0;
        if (!node)
            return 0;
        for (engine::Node* child : node->getChildren()) {
            auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
            if (particle && particle->getSourceFile().size() >= file.size() &&
                particle->getSourceFile().compare(particle->getSourceFile().size() - file.size(),
                                                  file.size(), file) == 0)
                ++count;
        }
        return count;
    }
    // The centre of a node's content in world space.
    static engine::Vec2 worldCenter(const engine::Node* node) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(node);
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    static engine::Vec2 worldPoint(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }
    UIGuideForm* guide() const { return scene_->getGuideForm(); }
    // The slide hand is showing, and where it starts.
    bool slideHintShown() const {
        return guide() && guide()->isGuideShowing() && guide()->getSlideHand() &&
               guide()->getSlideHand()->isVisible();
    }
    bool clickHintShown() const {
        return guide() && guide()->isGuideShowing() && guide()->getClickHand() &&
               guide()->getClickHand()->isVisible();
    }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
};
