// The shared set-up of the navigation menu tests: a temporary store, the content pack, the
// recording Java host with scripted answers, a game scene running on a headless harness,
// and taps on widgets found by name inside a given form.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/UniqueTestDir.h"

namespace navtest {

constexpr const char* RECORDER = "org/burgerday/host/test/RecordingHost";

// Every host call since the last take, one per line ("name signature args").
inline std::string takeCalls() {
    return engine::JniHelper::callStaticStringMethod(RECORDER, "takeCalls", "()Ljava/lang/String;");
}

inline void answer(const std::string& method, bool value) {
    engine::JniHelper::callStaticVoidMethod(RECORDER, "answer",
                                            "(Ljava/lang/String;Ljava/lang/String;)V", method,
                                            std::string(value ? "true" : "false"));
}

// Fires one native callback of the host, as the Java side does.
inline void fire(const std::string& callback) {
    ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(RECORDER, "fire", "(Ljava/lang/String;I)V",
                                                        callback, 0));
}

// How many times the host saw a call whose line starts with `prefix`.
inline int countCalls(const std::string& calls, const std::string& prefix) {
    int count = 0;
    size_t start = 0;
    while (start <= calls.size()) {
        size_t end = calls.find('\n', start);
        if (end == std::string::npos)
            end = calls.size();
        if (calls.compare(start, prefix.size(), prefix) == 0)
            ++count;
        start = end + 1;
    }
    return count;
}

}  // namespace navtest

class NavMenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(navtest::RECORDER, "install", "()V"));
        ASSERT_TRUE(KelSDK::registerNativeMethods());
        saveDir_ = bdtest::makeUniqueTestDir("navmenu");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(resDir(), true);

        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(2160, 1080));
        engine::Clock::setWallSeconds(START_WALL_SECONDS);
        AppDelegate::LaunchOptions options;
        options.resourceRoot = resDir();
        options.randomSeed = 7;
        ASSERT_NE(AppDelegate::launch(options), nullptr);
        harness_->advance(4.1);
        KelSDK::instance()->ReadOnlineRewardInfo();
        SoundManage::instance()->restoreFromSave();
        engine::StrictContent::reset();
    }

    void TearDown() override {
        harness_.reset();
        engine::JniHelper::callStaticVoidMethod(navtest::RECORDER, "uninstall", "()V");
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    static std::string resDir() { return std::string(BD_SOURCE_DIR) + "/res"; }

    // A fresh game scene on the stage (the hall with its menu).
    void enterGame() {
        scene_ = GameScene::scene();
        ASSERT_NE(scene_, nullptr);
        harness_->run(scene_);
        nav_ = scene_->getNavForm();
        ASSERT_NE(nav_, nullptr);
    }

    static engine::ui::Widget* widget(engine::Node* in, const std::string& name) {
        return in ? engine::ui::Helper::seekWidgetByName(in, name) : nullptr;
    }
    engine::ui::Widget* navWidget(const std::string& name) { return widget(nav_, name); }

    static std::string textOf(engine::Node* node) {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        return text ? text->getString() : "<not a text>";
    }

    // Taps the centre of the widget (press, a frame, release, a frame).
    void tapWidget(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        harness_->tap(engine::headless::Harness::worldRectOf(node).origin +
                      engine::Vec2(harness_->worldRectOf(node).size.width / 2,
                                   harness_->worldRectOf(node).size.height / 2));
    }
    void tapIn(engine::Node* in, const std::string& name) { tapWidget(widget(in, name)); }

    static int coins() { return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0); }
    static void setCoins(int value) { SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, value); }

    engine::headless::Harness& harness() { return *harness_; }

    // Noon of a fixed day, so the time stamps and periods are the same on every run.
    static constexpr double START_WALL_SECONDS = 1704456000.0;

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
    NavMenuForm* nav_ = nullptr;
};
