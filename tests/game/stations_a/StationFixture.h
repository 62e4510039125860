// The shared set-up of the bread-station tests: a temporary save store, the content pack,
// the game launched on a headless harness, a game scene with the station on its stage,
// and readings of the sounds, particles and hints a player would notice.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "support/StageReadings.h"
#include "support/UniqueTestDir.h"

class StationFixture : public ::testing::Test, protected bdtest::StageReadings {
  protected:
    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("stations-a");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1920, 1080));
        // The recording audio back end lives for the process: a test run in the same process
        // after another must not count that test's sounds.
        clearSounds();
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
    // otherwise the test puts a new one there, as the scene would. Either way the station
    // has just appeared, so a test times its animations from the station's first frame.
    template <typename T>
    T* openStation(int windowId) {
        scene_->showWinForm(windowId);
        // The loading form stands for 4 s; a few frames more cover the frame rounding.
        constexpr int LOADING_FRAMES_MAX = 4 * 60 + 6;
        for (int frame = 0; frame < LOADING_FRAMES_MAX; ++frame) {
            if (auto* built = dynamic_cast<T*>(scene_->getStageForm()))
                return built;
            harness_->step();
        }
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

    // --- Scene readings -------------------------------------------------------------------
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
