// The shared set-up of the dialog and guide tests: a temporary save store, the content
// pack on the search path and a headless harness running an empty scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/GameFormHooks.h"
#include "Services/Player.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Helper.h"
#include "support/StageReadings.h"
#include "support/UniqueTestDir.h"

class DialogFixture : public ::testing::Test, protected bdtest::StageReadings {
  protected:
    // Long enough for the open animation (0.2 s) and the close animation (0.3 s).
    static constexpr double SETTLE_SECONDS = 0.5;

    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("dialogs");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(std::string(BD_SOURCE_DIR) + "/res", true);
        engine::StrictContent::reset();
        // The dialogs and mini-games the form base opens, as the game installs them.
        GameFormHooks::install();
        Player::getInstance()->reset();
        Player::getInstance()->setMatchReward(0);
        Player::getInstance()->setMatchCoins(0);
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(960, 640));
        scene_ = engine::Scene::create();
        harness_->run(scene_);
    }

    void TearDown() override {
        harness_.reset();
        Player::getInstance()->reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    engine::headless::Harness& harness() { return *harness_; }

    // Taps the centre of the widget found by name under the panel (names repeat across
    // the panels of one layout). False when there is none.
    bool tapIn(const std::string& panel, const std::string& name) {
        engine::Node* holder = harness().find(panel);
        engine::Node* widget = holder ? engine::ui::Helper::seekNodeByName(holder, name) : nullptr;
        if (!widget)
            return false;
        engine::Rect rect = engine::headless::Harness::worldRectOf(widget);
        harness().tap(engine::Vec2(rect.getMidX(), rect.getMidY()));
        return true;
    }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* scene_ = nullptr;
};

// A form that counts what the reward-video flow calls on it.
class VideoProbeForm : public Form {
  public:
    static VideoProbeForm* make() {
        auto* form = new VideoProbeForm();
        form->init();
        form->autorelease();
        return form;
    }
    VideoProbeForm() : Form(WINDOW_ID_SHOP) {}
    void finishVideoWatch(const std::string& name) override { watched.push_back(name); }
    void refresh(engine::Ref*) override { ++refreshed; }

    int refreshed = 0;
    std::vector<std::string> watched;
};
