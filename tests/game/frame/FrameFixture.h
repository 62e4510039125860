// The shared set-up of the frame tests: a temporary save store, the sample content pack on
// the search path, and a headless harness with the game launched or a game scene running.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "support/StageReadings.h"
#include "support/UniqueTestDir.h"

class FrameFixture : public ::testing::Test, protected bdtest::StageReadings {
  protected:
    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("frame");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(resDir(), true);
        engine::StrictContent::reset();
    }

    void TearDown() override {
        harness_.reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    static std::string resDir() { return std::string(BD_SOURCE_DIR) + "/res"; }

    // A fresh harness (director reset) with this frame.
    engine::headless::Harness& makeHarness(const engine::Size& frame = engine::Size(2160, 1080)) {
        harness_.reset();
        harness_ = std::make_unique<engine::headless::Harness>(frame);
        return *harness_;
    }

    // Launches the game the way the desktop and the runner do, on a fresh harness.
    AppDelegate* launch(const engine::Size& frame = engine::Size(2160, 1080)) {
        makeHarness(frame);
        AppDelegate::LaunchOptions options;
        options.resourceRoot = resDir();
        options.randomSeed = 7;
        return AppDelegate::launch(options);
    }

    engine::headless::Harness& harness() { return *harness_; }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
};

// A form with any window id that counts what the base routes to it.
class ProbeForm : public Form {
  public:
    static ProbeForm* make(WINDOW_ID id) {
        auto* form = new ProbeForm(id);
        form->init();
        form->autorelease();
        return form;
    }
    explicit ProbeForm(WINDOW_ID id) : Form(id) {}
    void closeForm(engine::Ref*) override { ++closed; }
    void finishVideoWatch(const std::string& name) override { watched.push_back(name); }
    void refresh(engine::Ref*) override { ++refreshed; }

    int closed = 0;
    int refreshed = 0;
    std::vector<std::string> watched;
};
