// The headless runner: command line, launch, the modes of play, script commands and the
// reports.
#include "SimRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "Autoplay.h"
#include "ContentCheck.h"
#include "FaultInjection.h"
#include "GUI/Form/UIManager.h"
#include "LayerCheck.h"
#include "Monkey.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "SimSession.h"
#include "StateHash.h"
#include "engine/Director.h"
#include "engine/FrameCapture.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "strategies/Strategy.h"
#include "strategies/WayHome.h"

namespace {

// Takes the text only when strtod uses all of it: "1.5" passes, "1.5s" stops at the s and is
// refused. A number too large for a double comes back infinite and fails the finite test, as do
// "inf" and "nan". `value` may be written even when the answer is false, so read it only after
// true.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Decimal only: "0x10" stops at the x and is refused. As in parseNumber, `value` means something
// only after a true answer.
bool parseLong(const std::string& text, long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// Everything from the first # on is dropped, so "tap play # start" gives two words. Without a #
// find() returns npos and substr() keeps the whole line. A blank or comment line gives no words,
// and a node name holding a # cannot be written in a script.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Where the monkey's recording goes when no --record was given: kept when it fails.
std::string failureRecordingPath(long seed) {
    // A relative name, so the file lands in the working directory; the seed keeps runs with
    // different seeds apart.
    return "burgerday-monkey-" + std::to_string(seed) + ".rec";
}

std::string secondsLimitText() {
    // The limit is 155520000 frames, which at 60 a second prints as 2592000 s.
    return "at most " + std::to_string(static_cast<long>(SIM_MAX_SECONDS)) +
           " s, thirty days of game time";
}

// Seconds that a run can play: empty when they can, else why not.
std::string checkSeconds(double seconds) {
    // Only the upper end is tested here, and the limit itself still passes. A negative wait or
    // drag time gets through and is refused by runLine() when its line is reached.
    if (seconds > SIM_MAX_SECONDS)
        return "is beyond what a run may play (" + secondsLimitText() + ")";
    return "";
}

// The seconds of a script's wait and drag lines, refused before the game starts when no
// run could play them.
std::string checkScriptLine(const std::string& line) {
    // Looks only at lines with the full word count: "wait S" is two words, "drag X1 Y1 X2 Y2 S" is
    // six with the time last. A malformed line passes here, and runLine() reports it with the
    // command's usage when the script gets there.
    std::vector<std::string> words = splitWords(line);
    double seconds = 0;
    if (words.size() == 2 && words[0] == "wait" && parseNumber(words[1], seconds))
        return checkSeconds(seconds);
    if (words.size() == 6 && words[0] == "drag" && parseNumber(words[5], seconds))
        return checkSeconds(seconds);
    return "";
}

// Collects the name of every notification posted while it lives, with the frame's game
// time.
class NotificationWatch {
  public:
    // A disabled watch neither sets nor clears the watcher. An enabled one keeps a reference to
    // `lines`, so the vector must outlive it.
    NotificationWatch(bool enabled, std::vector<std::string>& lines) : enabled_(enabled) {
        if (!enabled_)
            return;
        engine::NotificationCenter::getInstance()->setPostWatcher(
            [&lines](const std::string& name) {
                char time[32];
                unsigned long long frames = engine::Director::getInstance()->getTotalFrames();
                // Game time comes from the frame count, not from a clock: frame 90 is written as
                // "1.500".
                std::snprintf(time, sizeof time, "%.3f", static_cast<double>(frames) / 60.0);
                lines.push_back(std::string(time) + " " + name);
            });
    }
    // Takes the watcher away before the vector it writes to can go, so a later post does not reach
    // a dead reference.
    ~NotificationWatch() {
        if (enabled_)
            engine::NotificationCenter::getInstance()->setPostWatcher(nullptr);
    }
    // A copy would clear the watcher in its destructor while the first object still relied on it.
    NotificationWatch(const NotificationWatch&) = delete;
    NotificationWatch& operator=(const NotificationWatch&) = delete;

  private:
    bool enabled_;
};

}  // namespace

// The script, replay file, screen name and fault settings are read before the launch, so a mistake
// in them ends the run with EXIT_USAGE before a game starts. Play then has a fixed order: replay,
// screen, script, and last one of autoplay, monkey or a plain wait. Once play has begun a failure
// no longer returns early: `status` carries it to the end, so the recording is closed and the
// requested reports are still written.
int SimRunner::run(std::ostream& out, std::ostream& err) {
    if (options_.listScreens) {
        for (Strategy* strategy : StrategyRegistry::all())
            out << strategy->name() << "\n";
        return EXIT_OK;
    }
    if (options_.seconds) {
        std::string why = checkSeconds(*options_.seconds);
        if (!why.empty()) {
            err << "burgerday-sim: --seconds " << *options_.seconds << " " << why << "\n";
            return EXIT_USAGE;
        }
    }
    // These are the command line's values; a replay file replaces the seed, frame size, host and
    // answers further down, while the save and resource directories stay as given here.
    SimSession::Settings settings;
    settings.frameSize = options_.frameSize;
    settings.seed = options_.seed;
    settings.saveDir = options_.saveDir;
    settings.resDir = options_.resDir;
    settings.host = options_.host;
    settings.hostAnswers = options_.hostAnswers;
    // The content and layer checks are whole runs of their own: they return here, so script,
    // replay and play options have no effect on them.
    if (options_.checkContent)
        return ContentCheck(settings, options_.allowLookAlike).run(out, err) == 0
                   ? EXIT_OK
                   : EXIT_LINE_FAILED;
    if (options_.checkLayers)
        return LayerCheck(settings).run(out, err) == 0 ? EXIT_OK : EXIT_LINE_FAILED;

    std::vector<std::string> script;
    if (!options_.scriptFile.empty()) {
        std::ifstream in(options_.scriptFile);
        if (!in) {
            err << "burgerday-sim: cannot read script " << options_.scriptFile << "\n";
            return EXIT_USAGE;
        }
        for (std::string line; std::getline(in, line);) {
            std::string why = checkScriptLine(line);
            if (!why.empty()) {
                // The number of lines kept so far plus one is the line's number in the file,
                // counted from 1.
                err << "burgerday-sim: " << options_.scriptFile << ":" << (script.size() + 1)
                    << ": " << line << ": the time " << why << "\n";
                return EXIT_USAGE;
            }
            // Blank and comment lines are kept too, so an index into `script` still gives the
            // file's line number when a line fails during play.
            script.push_back(line);
        }
    }
    SimRecording replay;
    if (!options_.replayFile.empty()) {
        std::string why;
        if (!SimRecording::read(options_.replayFile, replay, why)) {
            err << "burgerday-sim: " << why << "\n";
            return EXIT_USAGE;
        }
        // The tail is 3600 frames, one minute of game time, which leaves room for a failure that
        // came some time after the last recorded event.
        if (replay.cutShort)
            err << "burgerday-sim: " << options_.replayFile
                << " has no end line (the run was killed): played to its last event and "
                << SimRecording::CUT_SHORT_TAIL_FRAMES << " frames on\n";
        // The recording's launch, whatever the command line says.
        settings.seed = replay.seed;
        settings.frameSize = replay.frameSize;
        // The recording holds the host by name; it has to be turned back into a kind before the
        // session is built, since the host's answers are part of what must replay.
        if (!HostLauncher::parseKind(replay.host, settings.host)) {
            err << "burgerday-sim: " << options_.replayFile << ": no host named " << replay.host
                << "\n";
            return EXIT_USAGE;
        }
        settings.hostAnswers = replay.hostAnswers;
    }
    Strategy* screen = nullptr;
    if (!options_.screen.empty()) {
        screen = StrategyRegistry::byName(options_.screen);
        if (!screen) {
            err << "burgerday-sim: no screen named " << options_.screen
                << " (see --list-screens)\n";
            return EXIT_USAGE;
        }
    }
    std::optional<FaultInjection> fault;
    {
        std::string why;
        if (!FaultInjection::fromEnvironment(fault, why)) {
            err << "burgerday-sim: " << why << "\n";
            return EXIT_USAGE;
        }
    }

    int status = EXIT_OK;
    // Watching from before the launch; the lines hold no address or wall time, so a seeded
    // run gives the same log on every build.
    std::vector<std::string> notifications;
    // Declared after `notifications` and before `session`. Locals are destroyed in reverse, so
    // posts made while the session closes still find a live watcher and a live vector.
    NotificationWatch watch(!options_.notificationsFile.empty(), notifications);
    // Declared before the session, so it outlives the capture that writes into it.
    std::ofstream logStream;
    SimSession session(settings, err);
    if (!session.launched())
        return EXIT_USAGE;
    if (!options_.logFile.empty()) {
        logStream.open(options_.logFile);
        engine::LogCapture& logs = session.harness().logs();
        // Lines captured during the launch are copied first and the sink appends the later ones,
        // so the file holds the log from its start and in order.
        for (const std::string& line : logs.lines())
            logStream << line << "\n";
        logs.setLineSink([&logStream](const std::string& line) { logStream << line << "\n"; });
    }
    SimInput& input = session.input();
    // Done before any play, because a replay may contain REACH and HOME steps, which SimInput
    // hands to its step performer.
    RecordedSteps::install(input);
    bool monkey = options_.monkeyEvents > 0;
    bool replaying = !options_.replayFile.empty();
    // The monkey always writes its recording as it goes, so a failure or a crash leaves
    // one; without --record it is removed when the run passes.
    std::string recordPath = options_.recordFile.empty() && monkey
                                 ? failureRecordingPath(session.seed())
                                 : options_.recordFile;
    // Opened only after the launch, because the first lines take the seed and frame size from the
    // session. Play has not started yet, so the first event is already streamed. With both
    // --replay and --record the replayed game is recorded anew.
    if (!recordPath.empty()) {
        std::string why;
        if (!input.streamTo(recordPath, session.seed(), session.frameSize(),
                            HostLauncher::kindName(settings.host), settings.hostAnswers, why)) {
            err << "burgerday-sim: " << why << "\n";
            return EXIT_USAGE;
        }
    }
    // A plain script, screen or timed wait is not checked for invariants unless a fault is set.
    const bool checked = options_.autoplay || monkey || replaying || fault;
    std::unique_ptr<engine::Renderer> frame;
    if (options_.draw) {
        // The frame size is held as floating point; rounding, not cutting, gives the renderer its
        // whole pixels.
        frame = std::make_unique<engine::Renderer>(int(std::lround(session.frameSize().width)),
                                                   int(std::lround(session.frameSize().height)));
        frame->setDamageTracking(true);
    }
    if (checked || frame) {
        // The order matters: the frame is drawn first, then the fault acts, then the invariants
        // are checked, so what a fault changes is seen by the check of the same frame. With
        // drawing alone the answer is always empty and the hook cannot fail the run. SimInput
        // stops calling it after the first failure, and drawing stops with it.
        input.setFrameCheck([&fault, &input, &frame, &session, checked]() -> std::string {
            if (frame)
                engine::FrameCapture::renderScene(*frame, session.harness().runningScene());
            if (!checked)
                return "";
            if (fault)
                fault->afterFrame(input.frame());
            return Monkey::checkInvariants();
        });
    }
    // The strategies' and the monkey's own random sources follow the seed too.
    unsigned playSeed = static_cast<unsigned>(session.seed()) ^ 0x5eed5eedu;
    // Prints the failure kept in `input`, so that must be set before this is called. The replay
    // hint is left out while replaying, since the user already has the file that shows the
    // failure.
    auto reportFailure = [&](const char* mode) {
        err << "burgerday-sim: " << mode << " failed with seed " << session.seed() << ": "
            << input.failure() << "\n";
        if (!recordPath.empty() && !replaying)
            err << "burgerday-sim: replay it with --replay " << recordPath << "\n";
        status = EXIT_LINE_FAILED;
    };

    if (replaying) {
        // Two kinds of failure: a returned text means an event could not be applied, while
        // hasFailed() means the events went in but the game broke a check on the way.
        std::string why = input.replay(replay);
        if (!why.empty()) {
            err << "burgerday-sim: " << options_.replayFile << ": " << why << "\n";
            status = EXIT_LINE_FAILED;
        } else if (input.hasFailed()) {
            reportFailure("replay");
        }
    }
    if (screen) {
        // The step is performed through `input` and recorded as one line. A failure kept in
        // `input` is reported first, with the seed and the replay hint; otherwise the returned
        // reason is printed alone.
        std::string why = RecordedSteps::reach(input, screen->name(), playSeed);
        if (input.hasFailed()) {
            reportFailure("opening the screen");
        } else if (!why.empty()) {
            err << "burgerday-sim: " << why << "\n";
            status = EXIT_LINE_FAILED;
        }
    }
    // Stops at the first line that fails, and runs no line at all if the replay or the screen
    // already failed.
    for (size_t i = 0; status == EXIT_OK && i < script.size(); ++i) {
        std::string why = runLine(input, script[i]);
        if (!why.empty()) {
            err << "burgerday-sim: " << options_.scriptFile << ":" << (i + 1) << ": " << script[i]
                << ": " << why << "\n";
            status = EXIT_LINE_FAILED;
        }
    }
    // Autoplay wins over the monkey, and the monkey over a plain wait. --seconds is the length of
    // an autoplay or of the wait; a monkey run is measured in events and does not use it.
    if (status == EXIT_OK && options_.autoplay) {
        Autoplay autoplay(input, playSeed);
        autoplay.run(options_.seconds.value_or(DEFAULT_AUTOPLAY_SECONDS), out);
        if (!input.hasFailed()) {
            // An autoplay passes only if the way home still works afterwards. A failure there is
            // handed to fail(), so it is kept like a frame check's and reported below in the same
            // way.
            std::string why = RecordedSteps::home(input, playSeed);
            if (!why.empty())
                input.fail(why);
        }
        if (input.hasFailed())
            reportFailure("autoplay");
    } else if (status == EXIT_OK && monkey) {
        Monkey player(input, playSeed);
        // With --screen the game is already on that screen when the monkey starts, and the monkey
        // is told to favour it.
        if (screen)
            player.focusOn(screen);
        std::string why = player.run(options_.monkeyEvents);
        if (!why.empty()) {
            reportFailure("monkey");
        } else {
            out << "monkey: " << options_.monkeyEvents << " events, seed " << session.seed() << ", "
                << input.frame() << " frames, home reached\n";
        }
        // Printed for a failed run as well as a passed one.
        player.printDepth(out);
    } else if (status == EXIT_OK && options_.seconds) {
        input.wait(*options_.seconds);
    }

    if (!recordPath.empty()) {
        const std::vector<SimEvent>& events = input.events();
        // One frame past the last event, so a recording always ends after its events.
        uint64_t endFrame =
            std::max<uint64_t>(input.frame(), events.empty() ? 0 : events.back().frame + 1);
        // With the last event at frame 500 and the game also at 500, the end is 501 and one more
        // frame is stepped to reach it. A failed run is left on the frame where it stopped, though
        // its end line is written all the same.
        if (!input.hasFailed())
            input.runUntilFrame(endFrame);
        std::string why;
        if (!input.finishRecording(endFrame, why)) {
            err << "burgerday-sim: " << why << "\n";
            status = EXIT_LINE_FAILED;
        }
        // Only the monkey's own file is removed; a file named with --record stays whatever the
        // outcome.
        if (options_.recordFile.empty() && status == EXIT_OK)
            std::remove(recordPath.c_str());
    }
    // Fetched after the last frame has been stepped, so the hash and the tree describe the same
    // final state.
    engine::Scene* scene = session.harness().runningScene();
    if (options_.hash)
        out << "hash " << StateHash::toHex(StateHash::compute(scene)) << "\n";
    if (options_.tree)
        printTree(out, scene);
    if (!options_.shotFile.empty() && !engine::FrameCapture::saveScreenshot(options_.shotFile)) {
        err << "burgerday-sim: cannot write " << options_.shotFile << "\n";
        if (status == EXIT_OK)
            status = EXIT_LINE_FAILED;
    }
    // One test after the loop also covers an open that failed: writing to a failed stream does
    // nothing and leaves it failed.
    auto writeLines = [&](const std::string& path, const std::vector<std::string>& lines) {
        std::ofstream file(path);
        for (const std::string& line : lines)
            file << line << "\n";
        if (!file) {
            err << "burgerday-sim: cannot write " << path << "\n";
            if (status == EXIT_OK)
                status = EXIT_LINE_FAILED;
        }
    };
    if (!options_.logFile.empty()) {
        // The sink goes first, so nothing more is written behind the flush. The flush pushes out
        // what is still buffered, so that a write error shows in the test that follows.
        session.harness().logs().setLineSink(nullptr);
        logStream.flush();
        if (!logStream) {
            err << "burgerday-sim: cannot write " << options_.logFile << "\n";
            if (status == EXIT_OK)
                status = EXIT_LINE_FAILED;
        }
    }
    // Posts made later, while the session closes, are still collected but are not in the file.
    if (!options_.notificationsFile.empty())
        writeLines(options_.notificationsFile, notifications);
    return status;
}

// Runs one script line and returns an empty text when it succeeded, else the reason, to which
// run() adds the file and line number. Touches, keys and host callbacks go through `input`, so
// they are recorded like those of the other modes. The expect commands only look at the game and
// step no frame.
std::string SimRunner::runLine(SimInput& input, const std::string& line) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty())
        return "";
    const std::string& command = words[0];
    // Counts the words after the command. It stands first in each condition because || stops
    // there, so words[1] and beyond are not read when they are missing.
    auto wantArguments = [&](size_t minimum, size_t maximum) {
        size_t given = words.size() - 1;
        return given >= minimum && given <= maximum;
    };
    // Fetched anew for each line, since an earlier line may have changed the running scene.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    double a = 0, b = 0, c = 0, d = 0, e = 0;

    if (command == "wait") {
        if (!wantArguments(1, 1) || !parseNumber(words[1], a) || a < 0)
            return "wait wants seconds";
        input.wait(a);
    } else if (command == "tap") {
        if (!wantArguments(1, 1))
            return "tap wants a node name";
        engine::Node* node = SceneQuery::findTappable(scene, words[1]);
        if (!node)
            return "no visible, touchable node named " + words[1];
        // The name is resolved to a point here and the touch is made at that point, so a replay
        // repeats the position and does not search for the node again.
        input.tap(SceneQuery::centreOf(node));
    } else if (command == "tapxy") {
        if (!wantArguments(2, 2) || !parseNumber(words[1], a) || !parseNumber(words[2], b))
            return "tapxy wants X Y";
        input.tap(engine::Vec2(static_cast<float>(a), static_cast<float>(b)));
    } else if (command == "drag") {
        if (!wantArguments(5, 5) || !parseNumber(words[1], a) || !parseNumber(words[2], b) ||
            !parseNumber(words[3], c) || !parseNumber(words[4], d) || !parseNumber(words[5], e) ||
            e < 0) {
            return "drag wants X1 Y1 X2 Y2 S";
        }
        // Half a second is 30 frames. A time that rounds to none, such as 0 or 0.001, still gives
        // a drag of one frame.
        int frames = std::max(1, static_cast<int>(std::lround(e * SimInput::FRAMES_PER_SECOND)));
        input.drag(engine::Vec2(static_cast<float>(a), static_cast<float>(b)),
                   engine::Vec2(static_cast<float>(c), static_cast<float>(d)), frames);
    } else if (command == "back") {
        if (!wantArguments(0, 0))
            return "back takes no argument";
        input.back();
    } else if (command == "background" || command == "foreground") {
        if (!wantArguments(0, 0))
            return command + " takes no argument";
        if (command == "background")
            input.background();
        else
            input.foreground();
    } else if (command == "host") {
        long argument = 0;
        // ARG is parsed only when it was given; "host NAME" alone sends 0.
        if (!wantArguments(1, 2) || (words.size() == 3 && !parseLong(words[2], argument)))
            return "host wants NAME [ARG]";
        return input.host(words[1], static_cast<int>(argument));
    } else if (command == "shot") {
        if (!wantArguments(1, 1))
            return "shot wants a file";
        if (!engine::FrameCapture::saveScreenshot(words[1]))
            return "cannot write " + words[1];
    } else if (command == "expect-form") {
        long id = 0;
        if (!wantArguments(1, 1) || !parseLong(words[1], id))
            return "expect-form wants a window id";
        if (!UIManager::findForm(static_cast<WINDOW_ID>(id)))
            return "no form with window id " + words[1] + " is alive";
    } else if (command == "expect-visible" || command == "expect-hidden") {
        if (!wantArguments(1, 1))
            return command + " wants a node name";
        // With no running scene the node counts as missing. A missing node fails expect-hidden
        // too, so a misspelt name cannot pass as hidden.
        engine::Node* node = scene ? scene->findNodeByName(words[1]) : nullptr;
        if (!node)
            return "no node named " + words[1];
        bool visible = SceneQuery::allVisible(node);
        if (command == "expect-visible" && !visible)
            return words[1] + " is hidden";
        if (command == "expect-hidden" && visible)
            return words[1] + " is visible";
    } else if (command == "expect-drawn" || command == "expect-covered") {
        if (!wantArguments(1, 1))
            return command + " wants a node name";
        return LayerCheck::expect(scene, words[1], command == "expect-drawn");
    } else if (command == "expect-save" || command == "expect-save-min") {
        if (!wantArguments(2, 2))
            return command + " wants KEY VALUE";
        std::optional<std::string> saved = readSavedValue(words[1]);
        if (!saved)
            return "nothing is saved under " + words[1];
        // The saved value must itself read as a number, so a saved "true" fails. An equal value
        // passes: 100 saved satisfies a minimum of 100.
        if (command == "expect-save-min") {
            if (!parseNumber(words[2], b))
                return "expect-save-min wants a number";
            if (!parseNumber(*saved, a) || a < b)
                return words[1] + " is " + *saved + ", less than " + words[2];
            return "";
        }
        // Compared as text first, which settles strings and booleans. Only if that differs are
        // both read as numbers, so a saved 5 also matches "5.0".
        bool same = *saved == words[2];
        if (!same && parseNumber(*saved, a) && parseNumber(words[2], b))
            same = a == b;
        if (!same)
            return words[1] + " is " + *saved + ", not " + words[2];
    } else {
        return "unknown command " + command;
    }
    return "";
}

// Prints the node before its children, two spaces further in for each level, so a grandchild of
// the root starts after four. The null case covers a run that ends without a scene.
void SimRunner::printTree(std::ostream& out, engine::Node* node, int depth) {
    if (!node) {
        out << "(no running scene)\n";
        return;
    }
    const engine::Vec2& at = node->getPosition();
    out << std::string(static_cast<size_t>(depth) * 2, ' ')
        << (node->getName().empty() ? "-" : node->getName()) << " [" << SceneQuery::kindOf(node)
        << "]" << (node->isVisible() ? " visible" : " hidden") << " (" << at.x << ", " << at.y
        << ")\n";
    // Siblings come in draw order, so a change in their stacking shows up as a change in the
    // printed tree.
    for (engine::Node* child : node->getChildrenInDrawOrder())
        printTree(out, child, depth + 1);
}

// Asks for the type first, which tells a key that was never saved from one saved as 0, false or an
// empty string. The defaults passed to the getters below therefore do not stand in for a missing
// key.
std::optional<std::string> SimRunner::readSavedValue(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const char* k = key.c_str();
    using Type = engine::UserDefault::ValueType;
    std::optional<Type> type = store->typeOf(k);
    if (!type)
        return std::nullopt;
    std::ostringstream text;
    switch (*type) {
        case Type::BOOL:
            return store->getBoolForKey(k, false) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(store->getInteger64ForKey(k, 0));
        case Type::FLOAT:
            // A stream writes 1.5 as "1.5", where std::to_string would give "1.500000";
            // expect-save compares this text first.
            text << store->getFloatForKey(k, 0);
            return text.str();
        case Type::DOUBLE:
            text << store->getDoubleForKey(k, 0);
            return text.str();
        case Type::STRING:
            return store->getStringForKey(k, "");
    }
    return std::nullopt;
}
