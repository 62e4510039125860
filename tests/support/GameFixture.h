// The one set-up of the game tests: a save store of the test's own, the sample content
// pack, a headless harness and, as the test chooses, the game launched the way the front
// ends do, a game scene running and a screen opened through the scene's own loading form.
// Touches go to widgets found by name, time is virtual, and the readings of the stage
// (sounds, particles, missing content, host calls) come along. A test class chooses its
// start by overriding gameOptions(); an area adds only the steps it alone needs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/GameScene.h"
#include "engine/Geometry.h"
#include "engine/headless/Harness.h"
#include "support/StageReadings.h"

class AppDelegate;
class UIGuideForm;

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace bdtest {

// Where a test stands when its body begins.
enum class Start {
    // The store and a harness, nothing running: the test launches or builds itself.
    NOTHING,
    // A plain scene running, for a form or dialog the test puts on it.
    EMPTY_SCENE,
    // The game launched and its loading scene over: the home screen runs.
    HOME,
    // The game launched, then a fresh game scene running with its hall on the stage.
    GAME_SCENE,
};

struct GameOptions {
    Start start = Start::GAME_SCENE;
    engine::Size frame = engine::Size(1920, 1080);
    // Seeds the shared random sequence at launch.
    long seed = 7;
    // Prefix of the store's folder (the test's suite and name follow).
    std::string storeName = "game";
    // The recording Java host installed for the test (binaries that start a VM only).
    bool host = false;
    // The audio engine reset and the sound switch read from the store, as in a new process.
    bool freshAudio = false;
    // The virtual wall clock before the launch, so time stamps repeat on every run.
    std::optional<double> wallSeconds;
    // Stored after the launch's first-run defaults, before the game scene is built.
    std::optional<int> day;
    std::optional<int> coins;
    // Frames stepped once the start screen is up.
    int settleFrames = 0;
    // With Start::GAME_SCENE: this window opened through the scene's loading form.
    std::optional<int> window;
    // The sample pack put first on the search path; off where the binary's environment
    // sets its own paths (fixture tables or an overlay before the pack).
    bool sampleContentFirst = true;

    // The same, one choice a call: GameOptions().from(Start::HOME).named("hall").
    GameOptions& from(Start value) { return start = value, *this; }
    GameOptions& onFrame(float width, float height) {
        return frame = engine::Size(width, height), *this;
    }
    GameOptions& seeded(long value) { return seed = value, *this; }
    GameOptions& named(const std::string& value) { return storeName = value, *this; }
    GameOptions& withHost() { return host = true, *this; }
    GameOptions& withFreshAudio() { return freshAudio = true, *this; }
    GameOptions& atWallSeconds(double value) { return wallSeconds = value, *this; }
    GameOptions& onDay(int value) { return day = value, *this; }
    GameOptions& withCoins(int value) { return coins = value, *this; }
    GameOptions& settledFor(int frames) { return settleFrames = frames, *this; }
    GameOptions& opening(int windowId) { return window = windowId, *this; }
    GameOptions& withOwnSearchPaths() { return sampleContentFirst = false, *this; }
};

// A form of a test's own kind (a probe of what the base routes), built with those
// constructor arguments, initialised and autoreleased as the game's factories do.
template <typename F, typename... Args>
F* makeForm(Args&&... args) {
    auto* form = new F(std::forward<Args>(args)...);
    form->init();
    form->autorelease();
    return form;
}

class GameFixture : public ::testing::Test, protected StageReadings {
  public:
    // The loading scene and the scene's loading form both stand 4 s; a few frames more.
    static constexpr double LOADING_SECONDS = 4.1;
    static constexpr double SCREEN_SETTLE_SECONDS = 0.1;
    static constexpr const char* RECORDING_HOST = "org/burgerday/host/test/RecordingHost";

  protected:
    // What this test class starts from; the default is a running game scene.
    virtual GameOptions gameOptions() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    static std::string resDir();
    const GameOptions& options() const { return options_; }

    // --- Starting -------------------------------------------------------------------------
    // A fresh harness (the director reset) with this frame, the options' frame by default.
    engine::headless::Harness& makeHarness(std::optional<engine::Size> frame = std::nullopt);
    // Launches the game the way the desktop and the runner do (no wait); null on failure.
    AppDelegate* launchGame();
    // Launches and waits out the loading scene, so the home screen runs.
    void launchToHome();
    // A new process: a fresh harness, the audio engine reset, the sound switch read again
    // from the store (which keeps what the last run wrote), and a launch to the home screen.
    void restartGame();
    // A fresh game scene running (its hall on the stage, the menu and guide above).
    GameScene* enterGame();

    // Shows the window through the scene's own loading form and steps until the scene has
    // put a T of that window on the stage, then `settleSeconds` more. A window the scene does not
    // build fails the test and gives null: nothing here builds a form in the scene's place.
    template <typename T>
    T* openScreen(int windowId, double settleSeconds = 0) {
        if (!showWindow(
                windowId, [](Form* form) { return dynamic_cast<T*>(form) != nullptr; },
                typeid(T).name()))
            return nullptr;
        if (settleSeconds > 0)
            harness_->advance(settleSeconds);
        return stageAs<T>();
    }
    // As openScreen, a moment (0.1 s) after the form appeared, with its sounds read from
    // then on: what an activity's first animation steps are timed from.
    template <typename T>
    T* openScreenSettled(int windowId) {
        T* form = openScreen<T>(windowId, SCREEN_SETTLE_SECONDS);
        clearSounds();
        return form;
    }
    // The form on the scene's stage as a T, or null.
    template <typename T>
    T* stageAs() const {
        return scene_ ? dynamic_cast<T*>(scene_->getStageForm()) : nullptr;
    }
    // The window the game last asked the scene to show.
    int requestedWindow() const;

    // --- Input ----------------------------------------------------------------------------
    engine::headless::Harness& harness() { return *harness_; }
    GameScene* scene() const { return scene_; }
    // The plain scene of Start::EMPTY_SCENE.
    engine::Scene* plainScene() const { return plainScene_; }
    void step() { harness_->step(); }
    void advance(double seconds) { harness_->advance(seconds); }
    // The first node of that name under `root` (root first), or null.
    static engine::Node* findIn(engine::Node* root, const std::string& name);
    // The first node of that name in the running scene, or null.
    engine::Node* find(const std::string& name) const { return harness_->find(name); }
    // Taps the visible node of that name in the running scene; false when there is none.
    bool tap(const std::string& name) { return harness_->tap(name); }
    // Taps the node of that name under `root` (names repeat across forms); false when absent.
    bool tapIn(engine::Node* root, const std::string& name);
    // Taps the middle of the node.
    void tapNode(const engine::Node* node);
    // A finger pressed on `from`, moved to `to` in `frames` steps and lifted.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int frames = 8) {
        harness_->drag(from, to, frames);
    }
    void backKey() { harness_->backKey(); }
    // The middle of the node's content, and its anchor point, in world space.
    static engine::Vec2 worldCenter(const engine::Node* node);
    static engine::Vec2 worldPoint(const engine::Node* node);
    // Visible with all its ancestors.
    static bool shown(const engine::Node* node);

    // --- Readings -------------------------------------------------------------------------
    static int coins();
    static void setCoins(int value);
    UIGuideForm* guide() const;
    // The guide shows its tapping or its sliding hand.
    bool clickHintShown() const;
    bool slideHintShown() const;
    // Particle systems made from that file anywhere under the node.
    static int particlesUnder(engine::Node* node, const std::string& file);
    // Missing content without the sound files (the sound pack is not part of the screens).
    static std::string missingContentBesidesSounds();

    // --- The recording host (options().host) -----------------------------------------------
    // Scripts the host's answer to a question.
    static void answerHost(const std::string& method, const std::string& value);
    static void answerHost(const std::string& method, bool value);
    // A text literal is a text answer, never the true a pointer would convert to.
    static void answerHost(const std::string& method, const char* value) {
        answerHost(method, std::string(value));
    }
    // Fires one native callback of the host, as the Java side does.
    static void fireHost(const std::string& callback);
    // Every host call since the last take, one "name signature args" line each.
    static std::vector<std::string> takeHostCalls();
    // The calls whose line starts with `prefix`, and their number.
    static std::vector<std::string> callsOf(const std::vector<std::string>& calls,
                                            const std::string& prefix);
    static int countCalls(const std::vector<std::string>& calls, const std::string& prefix);

    std::filesystem::path saveDir_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
    engine::Scene* plainScene_ = nullptr;

  private:
    bool showWindow(int windowId, bool (*isWanted)(Form*), const char* wanted);
    // Resets the audio engine and reads the sound switch from the store.
    static void freshenAudio();

    GameOptions options_;
};

}  // namespace bdtest
