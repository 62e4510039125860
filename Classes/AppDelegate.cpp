// The launch sequence and the background/foreground hooks of the application.
#include "AppDelegate.h"

#include <memory>

#include "Framework/ScreenGlobals.h"
#include "GUI/Game/Forms/GameFormHooks.h"
#include "GUI/Game/Forms/LoadingForm.h"
#include "Services/SaveManage.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

// The layouts are made for this landscape canvas; the design canvas always contains it.
constexpr float LAYOUT_BASE_W = 960.0f;
constexpr float LAYOUT_BASE_H = 640.0f;
constexpr float LAYOUT_BASE_ASPECT = LAYOUT_BASE_W / LAYOUT_BASE_H;

std::unique_ptr<AppDelegate>& keptDelegate() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}

AppDelegate::LaunchOptions& startOptions() {
    static AppDelegate::LaunchOptions options;
    return options;
}

}  // namespace

void AppDelegate::initGLContextAttrs() {
    contextAttributes_ = ContextAttributes();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The front end has made the view: the director's frame is the surface in pixels.
    engine::Size frame = director->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        engine::log("AppDelegate: no drawing surface (frame %gx%g)", frame.width, frame.height);
        return false;
    }
    director->setAnimationInterval(1.0 / 60);

    // Before the design resolution is set the window size is the frame size.
    engine::Size window = director->getWinSize();
    float aspect = window.width / window.height;
    float designW = LAYOUT_BASE_W;
    float designH = LAYOUT_BASE_H;
    if (aspect > LAYOUT_BASE_ASPECT) {
        designW = aspect * LAYOUT_BASE_H;
    } else {
        designH = window.height / window.width * LAYOUT_BASE_W;
    }
    GAME_DEFAULT_H = designH;
    GAME_DEFAULT_W = designW;
    GAME_SCALE_X = designW / LAYOUT_BASE_W;
    GAME_SCALE_Y = designH / LAYOUT_BASE_H;
    GAME_DESTINY_X = frame.width / designW;
    GAME_DESTINY_Y = frame.height / designH;
    director->setDesignResolutionSize(designW, designH, engine::ResolutionPolicy::SHOW_ALL);

    initGameConfig();
    // The home screen opens the mini-games before any game scene exists.
    GameFormHooks::install();

    director->runWithScene(LoadingForm::scene());

    // Kept as designed: re-armed at every launch (the home hint once a launch, the rate badge).
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setBoolForKey("shou", true);
    defaults->flush();
    defaults->setBoolForKey("rateclose", false);
    defaults->flush();
    return true;
}

void AppDelegate::initGameConfig() {
    long seed = options_.randomSeed ? *options_.randomSeed
                                    : static_cast<long>(engine::Clock::wallSeconds());
    engine::Random::seed(seed);

    engine::FileUtils::getInstance()->addSearchPath(options_.resourceRoot, true);

    SaveManage* save = SaveManage::instance();
    if (!save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false)) {
        // The day goes first: a kill between the two writes must not leave a save that is
        // marked installed but has no day. A day already stored is progress (the flag may
        // just be unreadable): it stays.
        if (save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0) < 1)
            save->setIntSave(SAVE_ID_INT_GAME_DAYS, 1);
        save->setBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, true);
    }
}

// Background and foreground only pause the frame loop; sound and game state stay as they are.
// The saves of the last moments are on the disk before the device may put the game away.
void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::UserDefault::getInstance()->syncToDisk();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

AppDelegate* AppDelegate::launch(const LaunchOptions& options) {
    keptDelegate() = std::make_unique<AppDelegate>(options);
    AppDelegate* delegate = keptDelegate().get();
    delegate->initGLContextAttrs();
    if (!delegate->applicationDidFinishLaunching())
        return nullptr;
    return delegate;
}

AppDelegate* AppDelegate::launch() {
    return launch(LaunchOptions());
}

AppDelegate* AppDelegate::onLibraryLoaded() {
    engine::log("Burger Day: native library loaded");
    keptDelegate() = std::make_unique<AppDelegate>(startOptions());
    return keptDelegate().get();
}

void AppDelegate::setStartOptions(const LaunchOptions& options) {
    startOptions() = options;
}

const AppDelegate::LaunchOptions& AppDelegate::getStartOptions() {
    return startOptions();
}

AppDelegate* AppDelegate::getInstance() {
    return keptDelegate().get();
}
