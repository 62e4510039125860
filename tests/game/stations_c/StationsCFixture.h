// The set-up of the till, praise-board, coin-offer and cake-station tests: a temporary
// save store, the game launched on a headless harness with a game scene, a job in
// progress (a customer with an order), and the readings a player would notice.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Characters/RoleArmature.h"
#include "Entity/RoleList.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "support/StageReadings.h"
#include "support/UniqueTestDir.h"

class StationsCFixture : public ::testing::Test, protected bdtest::StageReadings {
  protected:
    struct Observer : engine::Ref {};

    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("stations-c");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1920, 1080));
        // The recording audio back end lives for the process: a test run in the same process
        // after another must not count that test's sounds.
        clearSounds();
        AppDelegate::LaunchOptions options;
        options.resourceRoot = std::string(BD_SOURCE_DIR) + "/res";
        options.randomSeed = 11;
        ASSERT_NE(AppDelegate::launch(options), nullptr);
        harness_->advance(4.1);
        scene_ = GameScene::scene();
        ASSERT_NE(scene_, nullptr);
        harness_->run(scene_);
        engine::StrictContent::reset();
        engine::NotificationCenter::getInstance()->addObserver(
            &observer_,
            [this](engine::Ref*) { finishJobWindows_.push_back(scene_->getCurrentForm()); },
            "ENotify_FinishJob");
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer_);
        Player::getInstance()->setCurrentCustomer(nullptr);
        customer_.reset();
        harness_.reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    // A customer of role 0 ordering that burger model and snack becomes the current one.
    void startJob(int burgerModelId, int wantedSnackId, int chosenSnackId) {
        customer_ = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1.0f);
        ASSERT_NE(customer_.get(), nullptr);
        customer_->setBurgerModelID(burgerModelId);
        customer_->setSnacksID(wantedSnackId);
        Player::getInstance()->setCurrentCustomer(customer_.get());
        Player::getInstance()->setSnack(chosenSnackId);
        Player::getInstance()->setPackBox(1);
    }

    // The station on the stage as the scene would put it there after its loading screen.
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

    static int coins() { return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0); }
    static void setCoins(int value) { SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, value); }

    static engine::Vec2 worldCenter(const engine::Node* node) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(node);
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    // Visible with all its ancestors.
    static bool shown(const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible())
                return false;
        }
        return true;
    }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
    engine::RefPtr<RoleArmature> customer_;
    Observer observer_;
    // The scene's current window each time the job was announced finished.
    std::vector<int> finishJobWindows_;
};
