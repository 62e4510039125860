// The SDL2 desktop back end under a real X display (Xvfb when none is set): the window
// shows the scene's colours, the mouse is the touch, Escape and Backspace are the back
// key, closing quits; and SDL_mixer plays effects by handle on the dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdlApplication.h"
#include "SdlAudioBackend.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "support/UniqueTestDir.h"

// X11, the system GL stack SDL probes and the sound libraries keep some allocations for
// the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\nleak:libXext\nleak:libXi\n"
           "leak:libXrandr\nleak:libXcursor\nleak:libXfixes\nleak:libGLX\nleak:libGL\n"
           "leak:libEGL\nleak:libLLVM\nleak:libtinfo\nleak:_dri.so\nleak:libglib\n"
           "leak:libasound\n";
}

using namespace engine;

namespace {

// Makes sure a display exists: the one set, or an Xvfb server started for these tests.
class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // SDL opens and closes the GL libraries while choosing a window visual; kept
        // loaded, their leftovers are named in leak reports and suppressed above.
        for (const char* library :
             {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
        const char* display = std::getenv("DISPLAY");
        if (display && *display) {
            available_ = true;
            return;
        }
        startServer();
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }
    static bool available() { return available_; }

  private:
    // Xvfb picks a free display number itself and writes it to the pipe once it accepts
    // connections. Test processes run side by side, so guessing a free number here would
    // let two of them share (and one kill) the same server.
    void startServer() {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // The server goes with this test process, also when the test crashes.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Quiet child: only the display number on the pipe matters.
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        if (pid < 0) {
            close(ready[0]);
            return;
        }
        // Up to 10 s for the number; end of file means the server could not start.
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[16];
            ssize_t got = read(ready[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<size_t>(got));
        }
        close(ready[0]);
        if (number.find('\n') == std::string::npos) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return;
        }
        server_ = pid;
        setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
        available_ = true;
    }

    static inline bool available_ = false;
    pid_t server_ = -1;
};

const auto* const displayEnvironment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

class SdlWindowTest : public ::testing::TestWithParam<SdlApplication::Presentation> {
  protected:
    void SetUp() override {
        if (!DisplayEnvironment::available())
            GTEST_SKIP() << "no DISPLAY and Xvfb cannot start";
        Director::getInstance()->reset();
        SdlApplication::Options options;
        options.width = 320;
        options.height = 200;
        options.presentation = GetParam();
        ASSERT_TRUE(app_.open(options)) << SDL_GetError();
    }
    void TearDown() override {
        app_.close();
        Director::getInstance()->reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            app_.runFrame(1.0f / 60);
    }

    SdlApplication app_;
};

Color4B windowPixel(const Image* image, int x, int y) {
    Color4B p(1, 2, 3, 4);
    EXPECT_TRUE(image->getPixel(x, y, p)) << x << "," << y;
    return p;
}

TEST_P(SdlWindowTest, WindowShowsTheSceneColoursAtKnownPoints) {
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(320, 200));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 160, 200));
    LayerColor* right = LayerColor::create(Color4B(0, 0, 255, 255), 160, 100);
    right->setPosition(160, 0);
    scene->addChild(right);
    Director::getInstance()->runWithScene(scene);
    frames(2);

    Image* shot = app_.newWindowImage();
    ASSERT_EQ(shot->getWidth(), 320);
    ASSERT_EQ(shot->getHeight(), 200);
    EXPECT_EQ(windowPixel(shot, 40, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(windowPixel(shot, 159, 0), Color4B(255, 0, 0, 255));
    // The blue layer covers the bottom right quarter (y up), window rows 100..199.
    EXPECT_EQ(windowPixel(shot, 240, 150), Color4B(0, 0, 255, 255));
    EXPECT_EQ(windowPixel(shot, 240, 50), Color4B(0, 0, 0, 255));
    shot->release();
}

// A layer recording what reaches the game: touches (design points) and back keys.
class InputLayer : public Layer {
  public:
    static InputLayer* create() { return createAutoreleased<InputLayer>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            log.push_back("began " + point(touch->getLocation()));
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) {
            log.push_back("moved " + point(touch->getLocation()));
        };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            log.push_back("ended " + point(touch->getLocation()));
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
        setKeyboardEnabled(true);
        return true;
    }
    void onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) override {
        log.push_back("back " + std::to_string(int(keyCode)));
    }
    static std::string point(const Vec2& p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
    std::vector<std::string> log;
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    return event;
}

TEST_P(SdlWindowTest, LeftMouseIsTheTouchAndEscapeOrBackspaceIsTheBackKey) {
    Scene* scene = Scene::create();
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    frames(1);

    app_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    app_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 20));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 60;
    motion.motion.y = 40;
    app_.handleEvent(motion);
    app_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 60));
    app_.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    app_.handleEvent(key(SDL_KEYUP, SDLK_BACKSPACE));
    app_.handleEvent(key(SDL_KEYUP, SDLK_a));
    frames(1);
    // Window y down becomes design y up: 200 - y.
    const std::vector<std::string> expected = {"began 50,180", "moved 60,160", "ended 70,140",
                                               "back 6", "back 6"};
    EXPECT_EQ(layer->log, expected);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app_.runFrame(1.0f / 60));
    EXPECT_TRUE(app_.isQuitRequested());
}

// With a handler (the desktop game's way to the launcher) the back key goes only there:
// once per press, when the key is let go, and never to the director directly. No window is
// needed for the key path.
TEST(SdlBackKeyTest, AHandlerTakesEachBackKeyOnceAtItsRelease) {
    Director::getInstance()->reset();
    Scene* scene = Scene::create();
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(1.0f / 60);

    SdlApplication app;
    int handed = 0;
    app.setBackKeyHandler([&handed] { ++handed; });
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        app.handleEvent(key(SDL_KEYDOWN, sym));
        SDL_Event repeat = key(SDL_KEYDOWN, sym);
        repeat.key.repeat = 1;
        app.handleEvent(repeat);
        app.handleEvent(key(SDL_KEYUP, sym));
    }
    app.handleEvent(key(SDL_KEYUP, SDLK_a));
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(handed, 3);
    EXPECT_TRUE(layer->log.empty());

    // Without one, the director gets the key as before.
    app.setBackKeyHandler(nullptr);
    app.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(handed, 3);
    EXPECT_EQ(layer->log, std::vector<std::string>{"back 6"});
    Director::getInstance()->reset();
}

// A window made larger in one direction keeps the game's shape: the design canvas is
// scaled to fit and centred, neutral bars fill the rest, and touches land on the canvas.
TEST_P(SdlWindowTest, ResizedWindowReFitsTheGameBetweenNeutralBars) {
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(320, 200, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 320, 200));
    InputLayer* layer = InputLayer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    frames(1);

    SDL_SetWindowSize(app_.getWindow(), 640, 200);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    app_.handleEvent(resized);
    frames(1);
    EXPECT_EQ(director->getFrameSize(), Size(640, 200));
    EXPECT_EQ(director->getWinSize(), Size(320, 200));

    Image* shot = app_.newWindowImage();
    ASSERT_EQ(shot->getWidth(), 640);
    const uint8_t g = SdlApplication::BAR_GREY;
    EXPECT_EQ(windowPixel(shot, 10, 100), Color4B(g, g, g, 255));
    EXPECT_EQ(windowPixel(shot, 159, 100), Color4B(g, g, g, 255));
    EXPECT_EQ(windowPixel(shot, 160, 100), Color4B(255, 0, 0, 255));
    EXPECT_EQ(windowPixel(shot, 479, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(windowPixel(shot, 480, 199), Color4B(g, g, g, 255));
    shot->release();

    app_.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 170, 20));
    app_.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 170, 20));
    frames(1);
    const std::vector<std::string> expected = {"began 10,180", "ended 10,180"};
    EXPECT_EQ(layer->log, expected);
}

// An unchanged picture is not handed to the screen again; a change or an uncovered
// window is.
TEST_P(SdlWindowTest, PresentsOnlyFramesThatChanged) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    frames(10);
    EXPECT_EQ(app_.getPresentedFrames(), 1u);
    layer->setPosition(5, 0);
    frames(10);
    EXPECT_EQ(app_.getPresentedFrames(), 2u);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    app_.handleEvent(exposed);
    frames(3);
    EXPECT_EQ(app_.getPresentedFrames(), 3u);
    Image* shot = app_.newWindowImage();
    EXPECT_EQ(windowPixel(shot, 104, 150), Color4B(0, 255, 0, 255));
    EXPECT_EQ(windowPixel(shot, 2, 150), Color4B(0, 0, 0, 255));
    shot->release();
}

TEST_P(SdlWindowTest, F11TogglesFullscreenAtTheDesktopSize) {
    app_.handleEvent(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(app_.isFullscreen());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(float(desktop.w), float(desktop.h)));
    app_.handleEvent(key(SDL_KEYUP, SDLK_F11));
    app_.handleEvent(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_FALSE(app_.isFullscreen());
    // The display answers the way back with a size event of its own.
    for (int i = 0; i < 100 && Director::getInstance()->getFrameSize() != Size(320, 200); ++i) {
        SDL_Delay(10);
        frames(1);
    }
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(320, 200));
}

INSTANTIATE_TEST_SUITE_P(Presentations, SdlWindowTest,
                         ::testing::Values(SdlApplication::Presentation::WINDOW_SURFACE,
                                           SdlApplication::Presentation::SOFTWARE_RENDERER),
                         [](const auto& info) {
                             return info.param == SdlApplication::Presentation::WINDOW_SURFACE
                                        ? "WindowSurface"
                                        : "SoftwareRenderer";
                         });

// With no display to show a window the game must hear "no" so that it plays headless:
// no display variables at all, or SDL settling on a driver that shows nothing.
TEST(SdlNoDisplayTest, OpenFailsWithoutAUsableDisplay) {
    struct Case {
        const char* name;
        const char* display;
        const char* videoDriver;
    };
    for (const Case& c :
         {Case{"no variables", nullptr, nullptr}, Case{"offscreen driver", ":99", "offscreen"},
          Case{"dummy driver", ":99", "dummy"}}) {
        SCOPED_TRACE(c.name);
        const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        unsetenv("WAYLAND_DISPLAY");
        c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
        c.videoDriver ? setenv("SDL_VIDEODRIVER", c.videoDriver, 1) : unsetenv("SDL_VIDEODRIVER");
        SdlApplication app;
        EXPECT_FALSE(app.open(SdlApplication::Options()));
        EXPECT_FALSE(app.isOpen());
        unsetenv("SDL_VIDEODRIVER");
        setenv("DISPLAY", saved.c_str(), 1);
    }
}

// A one-second 440 Hz tone as a 16-bit mono WAV file.
std::string writeTone(const std::filesystem::path& dir, const std::string& name) {
    const std::string path = (dir / name).string();
    const uint32_t rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t(int16_t((i % 50) * 400 - 10000)));
    return path;
}

TEST(SdlAudioBackendTest, EffectsPlayByHandleAndStopCleanly) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    if (!backend.open())
        GTEST_SKIP() << "no SDL audio driver";
    const std::filesystem::path dir = bdtest::makeUniqueTestDir("sdl-audio");
    const std::string tone = writeTone(dir, "tone.wav");
    EXPECT_TRUE(backend.preloadEffect(tone));
    EXPECT_FALSE(backend.preloadEffect(tone + ".missing"));
    ASSERT_TRUE(backend.playEffect(1, tone, true, 1, -0.5f, 0.8f));
    ASSERT_TRUE(backend.playEffect(2, tone, false, 1, 0, 1));
    EXPECT_TRUE(backend.isEffectActive(1));
    EXPECT_TRUE(backend.isEffectActive(2));
    backend.pauseEffect(1);
    EXPECT_TRUE(backend.isEffectActive(1));
    backend.stopEffect(1);
    EXPECT_FALSE(backend.isEffectActive(1));
    backend.stopEffect(1);
    backend.stopEffect(99);
    EXPECT_TRUE(backend.isEffectActive(2));
    backend.unloadEffect(tone);
    EXPECT_FALSE(backend.isEffectActive(2));
    ASSERT_TRUE(backend.playMusic(tone, true, 0.5f));
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
