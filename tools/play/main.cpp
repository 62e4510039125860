// The desktop game `burgerday`: the game in an SDL2 window, with res/ as its content and
// saves in the game's data directory; without a display it runs headless for a few
// seconds and writes screenshots instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "CommandLine.h"
#include "HostLauncher.h"
#include "SdlApplication.h"
#include "SdlAudioBackend.h"
#include "engine/AudioEngine.h"
#include "engine/ContentRoot.h"
#include "engine/Director.h"
#include "engine/FigureDebug.h"
#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/UserDefault.h"

using namespace engine;

namespace {

// Runs the game in one of two ways from one set of options. parse() fills the struct below,
// openSaves() redirects the save store, and HostLauncher::open() prepares the host, all before
// launchGame() starts the game. With a window, SdlApplication drives the frames until it returns
// an exit code. With --headless, or when the window does not open, runHeadless() steps the
// Director itself and writes pictures. Both ways share launchGame(), so frame size and content
// folder are settled the same way.
struct Arguments {
    // Held as long because the option reader fills it by reference. The range 1 to 16384 given in
    // parse() makes the later casts to int and float exact.
    long width = 1280;
    long height = 720;
    bool headless = false;
    double headlessSeconds = 6;
    std::string screenshotDir = "screenshots";
    // Empty means not given: launchGame() then looks for the content pack itself.
    std::string resDir;
    std::string saveDir;
    std::string host = "none";
    std::string hostAnswers;
    bool debugFigures = false;
};

const char* const DESCRIPTION =
    "Plays the game in a W x H window. With --headless, or when no display is available,\n"
    "runs S seconds without a window and writes one screenshot a second.\n"
    "--host demo starts a Java VM whose host says yes to every feature and answers each\n"
    "advert, video and rating request 2 s later, so every reward flow can be played.\n";

// The content pack when --res is not given.
std::string defaultResDir() {
    return findContentRoot();
}

// Reads the command line; RUN when the game should start.
CommandLine::Outcome parse(int argc, char** argv, Arguments& args) {
    // Each option is bound to a field of args, so an option left out keeps the default from the
    // struct. The help texts repeat those defaults and have to change with them.
    CommandLine line("burgerday", "[OPTIONS]", DESCRIPTION);
    line.integer("--width", "W", "window width in pixels (default 1280)", args.width, 1, 16384)
        .integer("--height", "H", "window height in pixels (default 720)", args.height, 1, 16384)
        .text("--res", "DIR", "content pack (default: the repository's res/)", args.resDir)
        .text("--save-dir", "DIR", "saves in DIR (default: the game's data directory)",
              args.saveDir)
        .flag("--headless", "run without a window", args.headless)
        .number("--seconds", "S", "length of a headless run (default 6)", args.headlessSeconds, 0)
        .text("--screenshots", "DIR", "screenshots of a headless run (default ./screenshots)",
              args.screenshotDir)
        .choice("--host", "the host that answers the game (default none)",
                {"none", "demo", "script"}, args.host)
        .text("--host-answers", "FILE", "the answers of --host script", args.hostAnswers)
        .flag("--debug-figures", "caption stand-in figures with their names", args.debugFigures);
    CommandLine::Outcome outcome = line.parse(argc, argv, std::cout, std::cerr);
    if (outcome != CommandLine::Outcome::RUN)
        return outcome;
    std::error_code error;
    // The overload with an error code returns false for a path that cannot be examined, where the
    // other would throw.
    if (!args.resDir.empty() && !std::filesystem::is_directory(args.resDir, error)) {
        line.fail(std::cerr, "--res: there is no folder " + args.resDir);
        return CommandLine::Outcome::EXIT_USAGE;
    }
    engine::FigureDebug::setEnabled(args.debugFigures);
    // Only this direction is checked here. --host script without a file goes on to
    // HostLauncher::open() with an empty name.
    if (!args.hostAnswers.empty() && args.host != "script") {
        line.fail(std::cerr, "--host-answers is for --host script");
        return CommandLine::Outcome::EXIT_USAGE;
    }
    return outcome;
}

// Opens the save store before the launch writes its first-install defaults.
bool openSaves(const std::string& saveDir) {
    if (saveDir.empty())
        return true;
    std::error_code error;
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    std::filesystem::create_directories(saveDir, error);
    if (error) {
        std::fprintf(stderr, "burgerday: cannot use save directory %s\n", saveDir.c_str());
        return false;
    }
    // Both the writable path and the store move, so files and saves stay together: --save-dir s
    // puts the store at s/UserDefault.sqlite.
    FileUtils::getInstance()->setWritablePath(saveDir);
    UserDefault::getInstance()->openAt(
        (std::filesystem::path(saveDir) / "UserDefault.sqlite").string());
    return true;
}

bool launchGame(const Arguments& args) {
    // The frame size is set before the start, so the launch code already finds it in the Director.
    Director::getInstance()->setFrameSize(Size(float(args.width), float(args.height)));
    AppDelegate::LaunchOptions launch;
    launch.resourceRoot = args.resDir.empty() ? defaultResDir() : args.resDir;
    if (!HostLauncher::start(launch)) {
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
    // At least one frame runs, so --seconds 0 still gives a picture. 2.5 s makes 150 frames, with
    // pictures after frames 60, 120 and 150.
    const int frames = std::max(1, int(args.headlessSeconds * 60));
    int shot = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        // Each step advances the game by a fixed 1/60 s whatever the clock says, and the loop does
        // not wait between steps.
        director->step(1.0f / 60);
        // One picture a second, and the last frame.
        if (frame % 60 == 0 || frame == frames) {
            char name[64];
            // The number counts pictures from 01, not frames or seconds. After 99 it simply grows
            // to three digits.
            std::snprintf(name, sizeof name, "/frame_%02d.png", ++shot);
            if (!FrameCapture::saveScreenshot(args.screenshotDir + name))
                return 1;
        }
    }
    std::printf("burgerday: ran %.1f s headless; %d screenshots in %s/\n", args.headlessSeconds,
                shot, args.screenshotDir.c_str());
    HostLauncher::stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    CommandLine::Outcome outcome = parse(argc, argv, args);
    if (outcome != CommandLine::Outcome::RUN)
        return CommandLine::exitStatus(outcome);
    if (!openSaves(args.saveDir))
        return 1;
    HostLauncher::Kind host = HostLauncher::Kind::NONE;
    HostLauncher::parseKind(args.host, host);
    // The answer is a problem text, empty on success. Asking before any window opens lets a bad
    // host end the program early.
    std::string hostProblem = HostLauncher::open(host, args.hostAnswers);
    if (!hostProblem.empty()) {
        std::fprintf(stderr, "burgerday: --host %s: %s\n", args.host.c_str(), hostProblem.c_str());
        return 1;
    }

    if (!args.headless) {
        SdlApplication app;
        SdlApplication::Options options;
        options.width = int(args.width);
        options.height = int(args.height);
        // A window that does not open is no error: control falls through to the headless run,
        // which uses the --seconds and --screenshots values.
        if (app.open(options)) {
            // Through the Java launcher when a host runs, as a phone's activity hands it on.
            app.setBackKeyHandler(HostLauncher::backKey);
            auto audio = std::make_unique<SdlAudioBackend>();
            // Sound is optional. If the device does not open, the unique_ptr frees the backend and
            // the game starts without it.
            if (audio->open())
                AudioEngine::getInstance()->setBackend(std::move(audio));
            if (!launchGame(args))
                return 1;
            // The code is kept while the host, the sound and the window are shut down in that
            // order, and is returned afterwards.
            const int code = app.run();
            HostLauncher::stop();
            AudioEngine::getInstance()->reset();
            app.close();
            return code;
        }
        std::printf("burgerday: no display; running headless instead\n");
    }
    return runHeadless(args);
}
