// The game loaded the way a phone's host activity loads it: the Java launcher's
// System.loadLibrary reaches libburgerday.so's load entry, which registers the natives
// and makes the application delegate; the launcher's lifecycle calls then start, pause,
// resume and stop this very game, and callbacks fired on the host's thread reach it.
#include <gtest/gtest.h>

#include <thread>

#include "AppDelegate.h"
#include "HostLauncher.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/JniHelper.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"

#if BD_WITH_SDL_WINDOW
#include <SDL.h>

#include "SdlApplication.h"
#endif

namespace {

class Counter : public engine::Ref {
  public:
    explicit Counter(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](engine::Ref*) {
                ++count;
                onEngineThread = onEngineThread && std::this_thread::get_id() == engine_;
            },
            name);
    }
    ~Counter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    int count = 0;
    bool onEngineThread = true;

  private:
    std::thread::id engine_ = std::this_thread::get_id();
};

#if BD_WITH_SDL_WINDOW
// A stand-in for the launcher's back-key native: counts what the Java launcher hands on,
// then hands it to the game as the real one does.
int launcherBackKeys = 0;
void countedBackKey(JNIEnv_*, _jclass*) {
    ++launcherBackKeys;
    engine::Director::getInstance()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

SDL_Event keyUp(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = sym;
    return event;
}
#endif

// One test: the VM and the library load once per process, as on a phone.
TEST(LibraryLoadTest, LauncherLoadsStartsAndDrivesTheGame) {
    engine::headless::Harness harness;
    engine::UserDefault::getInstance()->openAt(":memory:");
    EXPECT_EQ(AppDelegate::getInstance(), nullptr);
    ASSERT_EQ(HostLauncher::open(HostLauncher::Kind::SCRIPT, ""), "");
    // The load entry ran inside the VM's System.loadLibrary.
    ASSERT_NE(AppDelegate::getInstance(), nullptr);
    EXPECT_TRUE(harness.logs().contains("Burger Day: native library loaded"));
    EXPECT_GT(HostLauncher::startupSeconds(), 0.0);

    AppDelegate::LaunchOptions options;
    options.resourceRoot = std::string(BD_SOURCE_DIR) + "/res";
    options.randomSeed = 3;
    ASSERT_TRUE(HostLauncher::start(options));
    EXPECT_EQ(AppDelegate::getInstance()->getLaunchOptions().randomSeed, 3);
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);

    // Background stops the frame loop and foreground restarts it.
    HostLauncher::background();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    HostLauncher::foreground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());

    // The back key arrives as the game's own key event.
    int backs = 0;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        backs += code == engine::EventKeyboard::KeyCode::KEY_BACK;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, -1);
    HostLauncher::backKey();
    harness.step();
    EXPECT_EQ(backs, 1);

#if BD_WITH_SDL_WINDOW
    // The desktop window's back key takes the launcher's way, as the desktop game sets it
    // up: the Java launcher hands it on, the window gives the game nothing by itself.
    engine::SdlApplication window;
    window.setBackKeyHandler(HostLauncher::backKey);
    window.handleEvent(keyUp(SDLK_ESCAPE));
    harness.step();
    EXPECT_EQ(backs, 2);
    ASSERT_TRUE(engine::JniHelper::registerNativeMethods(
        "org/burgerday/host/Launcher",
        {{"nativeBackKey", "()V", reinterpret_cast<void*>(&countedBackKey)}}));
    window.handleEvent(keyUp(SDLK_ESCAPE));
    window.handleEvent(keyUp(SDLK_AC_BACK));
    harness.step();
    EXPECT_EQ(launcherBackKeys, 2);
    EXPECT_EQ(backs, 4);
#endif

    // Natives registered by the load entry alone: a callback from the host's thread
    // reaches the game on the engine thread.
    Counter gifts("rewardgift");
    EXPECT_EQ(HostLauncher::fire("watchVideoCompleteGift", 0), "");
    harness.step();
    harness.step();
    EXPECT_EQ(gifts.count, 1);
    EXPECT_TRUE(gifts.onEngineThread);
    EXPECT_EQ(HostLauncher::fire("nothing", 0), "the host bridge has no native callback nothing");

    HostLauncher::stop();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
