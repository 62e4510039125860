// The desktop program `burgerday`: opens the window and runs the frame loop; without a
// display it runs headless for a few seconds and writes screenshots instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "DemoLayer.h"
#include "SdlApplication.h"
#include "SdlAudioBackend.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct Arguments {
    int width = 1280;
    int height = 720;
    bool headless = false;
    double headlessSeconds = 3;
    std::string screenshotDir = "screenshots";
};

void usage() {
    std::printf(
        "usage: burgerday [--width W] [--height H] [--headless] [--seconds S] "
        "[--screenshots DIR]\n"
        "  opens a W x H window (default 1280 x 720); with --headless, or when no display\n"
        "  is available, runs S seconds (default 3) without a window and writes\n"
        "  screenshots to DIR (default ./screenshots)\n");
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
        } else if (arg == "--headless") {
            args.headless = true;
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

Scene* createStartScene(const std::function<void()>& onBack) {
    Scene* scene = Scene::create();
    scene->addChild(DemoLayer::create(onBack));
    return scene;
}

int runHeadless(const Arguments& args) {
    Director* director = Director::getInstance();
    director->setFrameSize(Size(float(args.width), float(args.height)));
    bool quit = false;
    director->runWithScene(createStartScene([&quit] { quit = true; }));
    const std::string dir = args.screenshotDir.empty() ? std::string(".") : args.screenshotDir;
    const std::string mkdir = "mkdir -p '" + dir + "'";
    if (std::system(mkdir.c_str()) != 0) {
        std::fprintf(stderr, "burgerday: cannot create %s\n", dir.c_str());
        return 1;
    }
    const int frames = std::max(1, int(args.headlessSeconds * 60));
    int shot = 0;
    for (int frame = 1; frame <= frames && !quit; ++frame) {
        director->step(1.0f / 60);
        // One picture a second, and the last frame.
        if (frame % 60 == 0 || frame == frames) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame_%02d.png", ++shot);
            if (!FrameCapture::saveScreenshot(dir + name))
                return 1;
        }
    }
    std::printf("burgerday: ran %.1f s headless; %d screenshots in %s/\n", args.headlessSeconds,
                shot, dir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args))
        return 2;
    FileUtils::getInstance()->addSearchPath(std::string(BD_SOURCE_DIR) + "/res");

    if (!args.headless) {
        SdlApplication app;
        SdlApplication::Options options;
        options.width = args.width;
        options.height = args.height;
        if (app.open(options)) {
            auto audio = std::make_unique<SdlAudioBackend>();
            if (audio->open())
                AudioEngine::getInstance()->setBackend(std::move(audio));
            Director::getInstance()->runWithScene(createStartScene([&app] { app.requestQuit(); }));
            const int code = app.run();
            AudioEngine::getInstance()->reset();
            app.close();
            return code;
        }
        std::printf("burgerday: no display; running headless instead\n");
    }
    return runHeadless(args);
}
