// The desktop game `burgerday`: the game in an SDL2 window, with res/ as its content and
// saves in the game's data directory; without a display it runs headless for a few
// seconds and writes screenshots instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "SdlApplication.h"
#include "SdlAudioBackend.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FigureDebug.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/UserDefault.h"

using namespace engine;

namespace {

struct Arguments {
    int width = 1280;
    int height = 720;
    bool headless = false;
    double headlessSeconds = 6;
    std::string screenshotDir = "screenshots";
    std::string resDir;
    std::string saveDir;
};

void usage() {
    std::printf(
        "usage: burgerday [--width W] [--height H] [--res DIR] [--save-dir DIR]\n"
        "                 [--headless] [--seconds S] [--screenshots DIR]\n"
        "  plays the game in a W x H window (default 1280 x 720); content from DIR\n"
        "  (default: the repository's res/), saves in DIR (default: the game's data\n"
        "  directory). With --headless, or when no display is available, runs S seconds\n"
        "  (default 6) without a window and writes one screenshot a second to DIR\n"
        "  (default ./screenshots).\n");
}

bool parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--width" && hasValue) {
            args.width = std::atoi(argv[++i]);
        } else if (arg == "--height" && hasValue) {
            args.height = std::atoi(argv[++i]);
        } else if (arg == "--seconds" && hasValue) {
            args.headlessSeconds = std::atof(argv[++i]);
        } else if (arg == "--screenshots" && hasValue) {
            args.screenshotDir = argv[++i];
        } else if (arg == "--res" && hasValue) {
            args.resDir = argv[++i];
        } else if (arg == "--save-dir" && hasValue) {
            args.saveDir = argv[++i];
        } else if (arg == "--headless") {
            args.headless = true;
        } else if (arg == "--debug-figures") {
            engine::FigureDebug::setEnabled(true);
        } else {
            usage();
            return false;
        }
    }
    if (args.width <= 0 || args.height <= 0) {
        std::fprintf(stderr, "burgerday: the window size must be positive\n");
        return false;
    }
    return true;
}

// Opens the save store before the launch writes its first-install defaults.
bool openSaves(const std::string& saveDir) {
    if (saveDir.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directories(saveDir, error);
    if (error) {
        std::fprintf(stderr, "burgerday: cannot use save directory %s\n", saveDir.c_str());
        return false;
    }
    FileUtils::getInstance()->setWritablePath(saveDir);
    UserDefault::getInstance()->openAt(
        (std::filesystem::path(saveDir) / "UserDefault.sqlite").string());
    return true;
}

bool launchGame(const Arguments& args) {
    Director::getInstance()->setFrameSize(Size(float(args.width), float(args.height)));
    AppDelegate::LaunchOptions launch;
    launch.resourceRoot = args.resDir.empty() ? std::string(BD_SOURCE_DIR) + "/res" : args.resDir;
    if (!AppDelegate::launch(launch)) {
        std::fprintf(stderr, "burgerday: the game did not start\n");
        return false;
    }
    return true;
}

int runHeadless(const Arguments& args) {
    if (!launchGame(args))
        return 1;
    std::error_code error;
    std::filesystem::create_directories(args.screenshotDir, error);
    if (error) {
        std::fprintf(stderr, "burgerday: cannot create %s\n", args.screenshotDir.c_str());
        return 1;
    }
    Director* director = Director::getInstance();
    const int frames = std::max(1, int(args.headlessSeconds * 60));
    int shot = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        director->step(1.0f / 60);
        // One picture a second, and the last frame.
        if (frame % 60 == 0 || frame == frames) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%02d.png", ++shot);
            if (!FrameCapture::saveScreenshot(args.screenshotDir + name))
                return 1;
        }
    }
    std::printf("burgerday: ran %.1f s headless; %d screenshots in %s/\n", args.headlessSeconds,
                shot, args.screenshotDir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args))
        return 2;
    if (!openSaves(args.saveDir))
        return 1;

    if (!args.headless) {
        SdlApplication app;
        SdlApplication::Options options;
        options.width = args.width;
        options.height = args.height;
        if (app.open(options)) {
            auto audio = std::make_unique<SdlAudioBackend>();
            if (audio->open())
                AudioEngine::getInstance()->setBackend(std::move(audio));
            if (!launchGame(args))
                return 1;
            const int code = app.run();
            AudioEngine::getInstance()->reset();
            app.close();
            return code;
        }
        std::printf("burgerday: no display; running headless instead\n");
    }
    return runHeadless(args);
}
