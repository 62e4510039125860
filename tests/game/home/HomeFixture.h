// The shared set-up of the home tests: a temporary save store, the content pack on the
// search path, a fresh recording audio back end, the recording host with scripted answers,
// and helpers to launch the game or show a screen on a headless harness.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Services/SoundManage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/StageReadings.h"
#include "support/UniqueTestDir.h"

class HomeFixture : public ::testing::Test, protected bdtest::StageReadings {
  protected:
    static constexpr const char* RECORDER = "org/burgerday/host/test/RecordingHost";
    using Kind = engine::RecordingAudioBackend::Kind;

    void SetUp() override {
        saveDir_ = bdtest::makeUniqueTestDir("home");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        engine::FileUtils::getInstance()->addSearchPath(resDir(), true);
        engine::StrictContent::reset();
        engine::AudioEngine::getInstance()->reset();
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(RECORDER, "install", "()V"));
        SoundManage::instance()->restoreFromSave();
        makeHarness();
    }

    void TearDown() override {
        harness_.reset();
        engine::JniHelper::callStaticVoidMethod(RECORDER, "uninstall", "()V");
        engine::AudioEngine::getInstance()->reset();
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    static std::string resDir() { return std::string(BD_SOURCE_DIR) + "/res"; }

    engine::headless::Harness& makeHarness() {
        harness_.reset();
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(2160, 1080));
        return *harness_;
    }
    engine::headless::Harness& harness() { return *harness_; }

    // Launches the game the way the front ends do and waits for the home screen.
    void launchToHome() {
        AppDelegate::LaunchOptions options;
        options.resourceRoot = resDir();
        options.randomSeed = 7;
        ASSERT_NE(AppDelegate::launch(options), nullptr);
        harness().advance(4.1);
    }

    // A new process: the store is read again (the start-up writes its defaults), nothing
    // of the sound manager's memory survives, and the director starts clean.
    void restart() {
        makeHarness();
        engine::AudioEngine::getInstance()->reset();
        SoundManage::instance()->restoreFromSave();
        launchToHome();
    }

    // Scripts the host's answer to a question ("true" / "false").
    static void answer(const std::string& method, bool value) {
        engine::JniHelper::callStaticVoidMethod(RECORDER, "answer",
                                                "(Ljava/lang/String;Ljava/lang/String;)V", method,
                                                value ? "true" : "false");
    }

    // Every host call since the last look, one "name signature args" line each.
    std::vector<std::string> takeHostCalls() {
        std::string text = engine::JniHelper::callStaticStringMethod(RECORDER, "takeCalls",
                                                                     "()Ljava/lang/String;");
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }
    static int countCalls(const std::vector<std::string>& calls, const std::string& prefix) {
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(),
            [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }));
    }

    static size_t plays(Kind kind, const std::string& suffix) {
        return audio()->eventsOf(kind, suffix).size();
    }

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
};
