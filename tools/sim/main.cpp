// burgerday-sim: runs the game headless from launch, for tests, scripts and reviewers.
#include <filesystem>
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "HostLauncher.h"
#include "SimRunner.h"
#include "engine/FigureDebug.h"

namespace {

// Turns the command line into one SimRunner::Options and hands it to a SimRunner, whose status
// becomes the exit status of the process. The parser fills the fields of the options directly;
// only the host word and the figure flag pass through locals first. Single values are checked
// while parsing, rules between options after it, and the runner is made only when both have
// passed.
const char* const SYNOPSIS = "[OPTIONS]";
const char* const DESCRIPTION =
    "Runs the game headless from launch in 1/60 s frames, plays the script, lets S more\n"
    "seconds pass, then reports. Script lines: wait S | tap NAME | tapxy X Y |\n"
    "drag X1 Y1 X2 Y2 S | back | host NAME [ARG] | background | foreground | shot FILE |\n"
    "expect-form ID | expect-visible NAME | expect-hidden NAME | expect-save KEY VALUE |\n"
    "expect-save-min KEY N | expect-drawn NAME | expect-covered NAME   (# comments; waits\n"
    "are whole frames; drawn: seen on top at its centre, no other node painting over it)\n"
    "--host demo answers every advert, video and rating request 2 s later; --host script\n"
    "answers questions from --host-answers (lines 'QUESTION true|false|TEXT') and calls\n"
    "back only on 'host' lines. Both start a Java VM; --host none (the default) does not,\n"
    "and 'host' lines then fail.\n"
    "Autoplay, monkey and replay check the invariants after every frame; autoplay and\n"
    "monkey end with the way home. Waits, frames and --seconds go up to thirty days.\n"
    "Exit status 0 when everything succeeded, 1 on a failing line, check or invariant,\n"
    "2 on bad usage.\n";

// Gives back an empty string on success, else the wording of what was wanted, and writes size only
// on success. "1280x720" is cut at the first 'x' into 1280 and 720; "1280X720" has no small 'x'
// and is refused.
std::string readSize(const std::string& text, engine::Size& size) {
    const std::string wanted = "WxH in pixels, each 1 to 16384";
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !CommandLine::readInteger(text.substr(0, x), w) ||
        !CommandLine::readInteger(text.substr(x + 1), h))
        return wanted;
    // Tested while still whole numbers, before the cast to float. Both ends count as valid:
    // 1x16384 passes, 0x720 and 16385x720 do not.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return wanted;
    size = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return "";
}

// The rules between options; empty when they hold.
std::string conflicts(const SimRunner::Options& options) {
    // Each chosen mode adds 1, so --autoplay with --replay gives 2 and is refused. A script or
    // --screen is not counted, because either may run ahead of a mode.
    int modes = int(options.autoplay) + int(options.monkeyEvents > 0) +
                int(!options.replayFile.empty()) + int(options.checkContent) +
                int(options.checkLayers);
    if (modes > 1)
        return "--autoplay, --monkey, --replay, --check-content and --check-layers exclude "
               "each other";
    // A recording holds its own input events, so a script or an opened screen would add input that
    // it does not know.
    if (!options.replayFile.empty() && (!options.scriptFile.empty() || !options.screen.empty()))
        return "--replay plays only the recording";
    // The host defaults to none, so --host-answers without any --host is refused too.
    if (!options.hostAnswers.empty() && options.host != HostLauncher::Kind::SCRIPT)
        return "--host-answers is for --host script";
    // With an error code the test returns false instead of throwing, so a folder that cannot be
    // examined gets the same message as an absent one. An empty resDir passes, since the default
    // pack is picked at launch.
    std::error_code error;
    if (!options.resDir.empty() && !std::filesystem::is_directory(options.resDir, error))
        return "--res: there is no folder " + options.resDir;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    SimRunner::Options options;
    // Starts as the word for Kind::NONE, so leaving out --host keeps the default of the options.
    std::string host = "none";
    bool debugFigures = false;
    CommandLine line("burgerday-sim", SYNOPSIS, DESCRIPTION);
    // The options write into locals of main through references, so those must be declared before
    // the parser and outlive parse(). The monkey's lower bound of 1 keeps 0 free to mean no
    // monkey, which conflicts() relies on.
    line.option("--size", "WxH", "frame size in pixels (default 1280x720)",
                [&](const std::string& v) { return readSize(v, options.frameSize); })
        .integer("--seed", "N", "seed of the shared random sequence (default: drawn)", options.seed)
        .text("--save-dir", "DIR", "saves in DIR (default: a fresh temporary folder)",
              options.saveDir)
        .text("--res", "DIR", "content pack (default: ./res, else the repository's)",
              options.resDir)
        .text("--script", "FILE", "play the script FILE", options.scriptFile)
        .number("--seconds", "S", "let S more seconds pass (with --autoplay: play S, default 600)",
                options.seconds, 0)
        .text("--shot", "FILE", "write a screenshot at the end", options.shotFile)
        .flag("--draw", "draw every frame at --size as the window does", options.draw)
        .flag("--tree", "print the scene tree at the end", options.tree)
        .text("--log", "FILE", "write the game's log to FILE", options.logFile)
        .text("--notifications", "FILE",
              "write every notification posted to FILE: game time and name, a line each",
              options.notificationsFile)
        .flag("--autoplay", "play by itself for S seconds of game time", options.autoplay)
        .integer("--monkey", "EVENTS", "random input, invariants checked after every frame",
                 options.monkeyEvents, 1, 1000000000)
        .text("--record", "FILE", "record every input event with its frame and the seed",
              options.recordFile)
        .text("--replay", "FILE", "play a recording back", options.replayFile)
        .flag("--hash", "print a hash of the final tree and store", options.hash)
        .flag("--check-content",
              "read every file of the pack and open every reachable screen strictly, list "
              "what is missing, damaged or dangling",
              options.checkContent)
        .flag("--allow-look-alike",
              "with --check-content: list choices whose pictures look alike, not count them",
              options.allowLookAlike)
        .flag("--check-layers",
              "open every screen, list covered widgets and bare backgrounds (4:3 to 2:1)",
              options.checkLayers)
        .text("--screen", "NAME", "open one screen first, recorded (with --monkey: play there)",
              options.screen)
        .flag("--list-screens", "list the screens --screen knows", options.listScreens)
        .choice("--host", "the host that answers the game (default none)",
                {"none", "demo", "script"}, host)
        .text("--host-answers", "FILE", "the answers of --host script", options.hostAnswers)
        .flag("--debug-figures", "caption stand-in figures with their names", debugFigures);

    CommandLine::Outcome outcome = line.parse(argc, argv, std::cout, std::cerr);
    if (outcome != CommandLine::Outcome::RUN)
        return CommandLine::exitStatus(outcome);
    // Must come before conflicts(), which reads options.host: otherwise --host script with
    // --host-answers would still look like host none and be refused.
    HostLauncher::parseKind(host, options.host);
    // A global switch, set before the runner launches the game so that it holds from the first
    // screen on.
    engine::FigureDebug::setEnabled(debugFigures);
    std::string conflict = conflicts(options);
    if (!conflict.empty()) {
        line.fail(std::cerr, conflict);
        return SimRunner::EXIT_USAGE;
    }
    // The runner keeps its own copy of the options, so later changes to this one would not reach
    // it.
    SimRunner runner(options);
    return runner.run(std::cout, std::cerr);
}
