// The runner's input path, its recording format, the recording written as the run goes
// (and finished by a crash) and the replay.
#include "SimInput.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "HostLauncher.h"
#include "engine/Director.h"
#include "engine/headless/Harness.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by a macro, Clang through __has_feature, so both are asked.
#define BD_SIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BD_SIM_SANITIZED 1
#endif
#endif
#ifdef BD_SIM_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Every touch carries this one id, so the input path plays a single finger.
constexpr int TOUCH_ID = 0;
// read() compares the whole first line with this, so changing it shuts out the recordings already
// written.
constexpr const char* RECORDING_HEADER = "burgerday-sim recording 1";

struct KindName {
    SimEvent::Kind kind;
    const char* name;
};
// Used both ways: toLine() writes these names and parse() looks them up. A kind missing here would
// be written without a name and could not be read back.
const KindName KIND_NAMES[] = {
    {SimEvent::Kind::PRESS, "press"},
    {SimEvent::Kind::MOVE, "move"},
    {SimEvent::Kind::RELEASE, "release"},
    {SimEvent::Kind::CANCEL, "cancel"},
    {SimEvent::Kind::BACK, "back"},
    {SimEvent::Kind::HOST, "host"},
    {SimEvent::Kind::BACKGROUND, "background"},
    {SimEvent::Kind::FOREGROUND, "foreground"},
    {SimEvent::Kind::REACH, "reach"},
    {SimEvent::Kind::HOME, "home"},
};

// Asked by both toLine() and parse(), so the two agree on which lines carry X and Y.
bool hasPoint(SimEvent::Kind kind) {
    return kind == SimEvent::Kind::PRESS || kind == SimEvent::Kind::MOVE ||
           kind == SimEvent::Kind::RELEASE || kind == SimEvent::Kind::CANCEL;
}

// The open recording and the frame being played, for the crash handlers: they may only
// call write().
std::atomic<int> crashFd{-1};
// The number of frames completed, stored by step() before each frame; the one in progress is this
// plus one.
std::atomic<uint64_t> crashFrame{0};

// Goes on after a short write or an interrupted one and gives up silently on other errors. It is
// called from the signal handler too, so it must not allocate or lock.
void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

// The end line of a run that dies now: the replay steps through the frame that died.
void writeCrashEnd() {
    // Taking the descriptor out in one atomic step lets only the first caller write the end line,
    // should a second fatal signal follow.
    int fd = crashFd.exchange(-1);
    if (fd < 0)
        return;
    char digits[24];
    size_t n = 0;
    // With 41 frames completed the line reads "end 42": the replay steps while its frame is below
    // 42 and so plays the 42nd, the one that died.
    uint64_t frame = crashFrame.load() + 1;
    // Formatted by hand because snprintf is not among the functions allowed in a signal handler.
    // The digits come out last first and are copied back in reverse below; a 64-bit number has at
    // most 20, so both buffers are large enough.
    do {
        digits[n++] = char('0' + frame % 10);
        frame /= 10;
    } while (frame > 0);
    char line[64] = "# the run died here\nend ";
    size_t length = std::strlen(line);
    while (n > 0)
        line[length++] = digits[--n];
    line[length++] = '\n';
    writeAll(fd, line, length);
    ::close(fd);
}

// The signal is blocked while its own handler runs, so the one raised here is delivered when the
// handler returns.
void onFatalSignal(int signal) {
    writeCrashEnd();
    // The handler was reset on entry: the signal now does what it would have done.
    ::raise(signal);
}

// Done once per process. The handlers stay installed between recordings, when writeCrashEnd()
// finds no descriptor and writes nothing.
void installCrashHandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // A Java VM uses SIGSEGV, SIGBUS, SIGFPE and SIGILL itself (and answers them).
    const bool java = HostLauncher::active();
#ifdef BD_SIM_SANITIZED
    // The sanitizers report faults, bad accesses and undefined behaviour themselves and
    // then call this; their own signal handlers stay in place.
    __sanitizer_set_death_callback(writeCrashEnd);
    const bool faults = false;
#else
    const bool faults = !java;
#endif
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        // SIGABRT is taken in every case and SIGILL whenever no Java VM runs, under the sanitizer
        // too; the other three only without a Java VM and without the sanitizer.
        bool mine = signal == SIGABRT || (signal == SIGILL && !java) || faults;
        if (!mine)
            continue;
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// Enough digits that a float read back is the same float.
std::string exactFloat(float value) {
    char text[32];
    // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

// A press at (100.5, 40) on frame 120 becomes "120 press 100.5 40". Names are read back as a
// single word, so they must hold no spaces.
std::string SimEvent::toLine() const {
    std::string line = std::to_string(frame) + " ";
    for (const KindName& entry : KIND_NAMES) {
        if (entry.kind == kind)
            line += entry.name;
    }
    if (hasPoint(kind))
        line += " " + exactFloat(at.x) + " " + exactFloat(at.y);
    if (kind == Kind::HOST || kind == Kind::REACH)
        line += " " + name + " " + std::to_string(argument);
    if (kind == Kind::HOME)
        line += " " + std::to_string(argument);
    return line;
}

bool SimEvent::parse(const std::string& line, SimEvent& event, std::string& error) {
    std::istringstream in(line);
    std::string kindName;
    unsigned long long frame = 0;
    if (!(in >> frame >> kindName)) {
        error = "an event line is FRAME KIND [ARGUMENTS]";
        return false;
    }
    // Also catches "-1", which wraps to the largest 64-bit number when read as unsigned.
    if (frame > SIM_MAX_FRAME) {
        error = "frame " + std::to_string(frame) + " is beyond the last frame a run may reach (" +
                std::to_string(SIM_MAX_FRAME) + ", thirty days)";
        return false;
    }
    // Clears what the caller's event held, so fields this kind does not carry have their defaults.
    // After a later error the event is only partly filled.
    event = SimEvent();
    event.frame = frame;
    bool known = false;
    for (const KindName& entry : KIND_NAMES) {
        if (kindName == entry.name) {
            event.kind = entry.kind;
            known = true;
        }
    }
    if (!known) {
        error = "unknown event " + kindName;
        return false;
    }
    if (hasPoint(event.kind) && !(in >> event.at.x >> event.at.y)) {
        error = kindName + " wants X Y";
        return false;
    }
    if (event.kind == Kind::HOST && !(in >> event.name >> event.argument)) {
        error = "host wants NAME ARGUMENT";
        return false;
    }
    if (event.kind == Kind::REACH && !(in >> event.name >> event.argument)) {
        error = "reach wants SCREEN SEED";
        return false;
    }
    if (event.kind == Kind::HOME && !(in >> event.argument)) {
        error = "home wants SEED";
        return false;
    }
    // A word left over means the line does not fit its kind, so the line is refused rather than
    // half used.
    std::string rest;
    if (in >> rest) {
        error = "unexpected " + rest;
        return false;
    }
    return true;
}

bool SimRecording::read(const std::string& path, SimRecording& recording, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != RECORDING_HEADER) {
        error = path + " is no recording of this runner";
        return false;
    }
    recording = SimRecording();
    bool ended = false;
    for (int number = 2; std::getline(in, line); ++number) {
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        // Comments and blank lines are skipped before the check for the end line, so they may
        // stand anywhere below the header.
        if (line.empty() || line[0] == '#')
            continue;
        if (ended)
            return fail("nothing may follow the end line");
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "seed") {
            if (!(words >> recording.seed))
                return fail("seed wants an integer");
        } else if (first == "size") {
            long w = 0, h = 0;
            char x = 0;
            // "400x300" is read as the number 400, the character x and the number 300.
            if (!(words >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return fail("size wants WxH");
            recording.frameSize = engine::Size(float(w), float(h));
        } else if (first == "host") {
            if (!(words >> recording.host))
                return fail("host wants a host name");
            std::getline(words >> std::ws, recording.hostAnswers);
        } else if (first == "end") {
            unsigned long long frame = 0;
            if (!(words >> frame))
                return fail("end wants a frame number");
            // The replay plays every frame up to this one, so the limit keeps a mistyped number
            // from running practically without end.
            if (frame > SIM_MAX_FRAME)
                return fail("end frame " + std::to_string(frame) +
                            " is beyond the last frame a run may reach (" +
                            std::to_string(SIM_MAX_FRAME) + ", thirty days)");
            recording.endFrame = frame;
            ended = true;
        } else {
            SimEvent event;
            std::string why;
            if (!SimEvent::parse(line, event, why))
                return fail(why);
            // Equal frames are refused too: a press at frame 10 plays one frame and leaves the run
            // at 11, too late for a second event at 10.
            if (!recording.events.empty() && event.frame <= recording.events.back().frame)
                return fail("events must come in rising frame order");
            recording.events.push_back(event);
        }
    }
    if (!ended) {
        // Killed before it could end: played to its last event and on for a while.
        recording.cutShort = true;
        // Without events the tail counts from frame 0; the sum is capped at the last frame a run
        // may reach.
        recording.endFrame = std::min<uint64_t>(
            SIM_MAX_FRAME,
            (recording.events.empty() ? 0 : recording.events.back().frame) + CUT_SHORT_TAIL_FRAMES);
    }
    // Equal is not enough, because the last event plays a frame of its own.
    if (!recording.events.empty() && recording.events.back().frame >= recording.endFrame) {
        error = path + ": the end frame must follow the last event";
        return false;
    }
    return true;
}

SimInput::~SimInput() {
    if (streamFd_ >= 0) {
        // Cleared before the close, so a crash handler cannot write to a closed or reused
        // descriptor. The file gets no end line, and read() then treats it as cut short.
        crashFd.store(-1);
        ::close(streamFd_);
    }
}

namespace {
// Processor time of the calling thread alone: time it spends waiting is not in it, unlike in the
// steady clock step() reads beside it.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
}  // namespace

void SimInput::step(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        // Must come before the harness step, so that a crash inside it finds the right frame.
        crashFrame.store(frame_);
        if (timingSteps_) {
            const double cpuStart = threadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            harness_.step();
            lastStepSeconds_ =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            lastStepCpuSeconds_ = threadCpuSeconds() - cpuStart;
        } else {
            harness_.step();
        }
        ++frame_;
        // Once a failure is noted the check is not asked again, but the remaining frames are still
        // played. The frame was counted just before, so the first frame reports as "frame 1".
        if (frameCheck_ && failure_.empty()) {
            std::string why = frameCheck_();
            if (!why.empty())
                failure_ = "frame " + std::to_string(frame_) + ": " + why;
        }
    }
}

// Rounds to whole frames: at 60 a second, 0.02 seconds is 1.2 frames and plays one. Zero, negative
// and NaN play none, and the cap is applied before the conversion, so a huge value cannot overflow
// it.
void SimInput::wait(double seconds) {
    if (seconds > 0)
        step(static_cast<uint64_t>(
            std::llround(std::min(seconds, SIM_MAX_SECONDS) * FRAMES_PER_SECOND)));
}

// Only the first failure is kept, since later ones may just follow from it.
void SimInput::fail(const std::string& why) {
    if (failure_.empty())
        failure_ = "frame " + std::to_string(frame_) + ": " + why;
}

// Does nothing when the frame was already reached, and unlike the replay it does not stop at a
// failure.
void SimInput::runUntilFrame(uint64_t frame) {
    while (frame_ < frame)
        step();
}

void SimInput::record(SimEvent event) {
    // Events sent while a step is being performed are left out: the step's own line makes the
    // replay perform it again, and they would otherwise be played twice.
    if (!recording_ || stepDepth_ > 0)
        return;
    // The number of frames played before the event, which is where the replay stops to apply it.
    event.frame = frame_;
    if (streamFd_ >= 0)
        writeLine(event.toLine() + "\n");
    events_.push_back(std::move(event));
}

void SimInput::writeLine(const std::string& line) {
    writeAll(streamFd_, line.data(), line.size());
}

bool SimInput::streamTo(const std::string& path, long seed, const engine::Size& frameSize,
                        const std::string& host, const std::string& hostAnswers,
                        std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + path;
        return false;
    }
    // The earlier stream is given up only now, so a path that cannot be opened leaves it
    // untouched.
    if (streamFd_ >= 0)
        ::close(streamFd_);
    streamFd_ = fd;
    streamPath_ = path;
    recording_ = true;
    // The size is written in whole numbers, the only form read() accepts.
    writeLine(std::string(RECORDING_HEADER) + "\nseed " + std::to_string(seed) + "\nsize " +
              std::to_string(static_cast<long>(frameSize.width)) + "x" +
              std::to_string(static_cast<long>(frameSize.height)) + "\n");
    if (host != "none")
        writeLine("host " + host + (hostAnswers.empty() ? "" : " " + hostAnswers) + "\n");
    // Events recorded before the stream was opened are written first, so the file holds the run
    // from its beginning.
    for (const SimEvent& event : events_)
        writeLine(event.toLine() + "\n");
    installCrashHandlers();
    // From here a crash ends this file, with the header and the earlier events already in it.
    crashFd.store(streamFd_);
    return true;
}

bool SimInput::finishRecording(uint64_t endFrame, std::string& error) {
    if (streamFd_ < 0) {
        error = "no recording is being written";
        return false;
    }
    // Disarmed before the end line is written: a crash after it would add a second one, and read()
    // refuses anything but comments and blank lines after the first.
    crashFd.store(-1);
    writeLine("end " + std::to_string(endFrame) + "\n");
    bool closed = ::close(streamFd_) == 0;
    // Forgotten even when the close failed, so the destructor does not close the same number
    // again.
    streamFd_ = -1;
    if (!closed) {
        error = "cannot write " + streamPath_;
        return false;
    }
    return true;
}

std::string SimInput::performStep(const SimEvent& step) {
    // Recorded before the depth is raised, since record() ignores everything inside a step.
    record(step);
    if (!performStep_)
        return "this run cannot perform " + step.toLine();
    ++stepDepth_;
    std::string why = performStep_(step);
    --stepDepth_;
    return why;
}

void SimInput::press(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::PRESS;
    event.at = at;
    apply(event);
}

void SimInput::move(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::MOVE;
    event.at = at;
    apply(event);
}

void SimInput::release(const engine::Vec2& at) {
    SimEvent event;
    event.kind = SimEvent::Kind::RELEASE;
    event.at = at;
    apply(event);
}

void SimInput::cancel() {
    SimEvent event;
    event.kind = SimEvent::Kind::CANCEL;
    // The caller gives no place, so the touch is cancelled where it was last seen.
    event.at = lastTouch_;
    apply(event);
}

engine::Scene* SimInput::scene() const {
    return harness_.runningScene();
}

void SimInput::back() {
    SimEvent event;
    event.kind = SimEvent::Kind::BACK;
    apply(event);
}

std::string SimInput::host(const std::string& name, int argument) {
    SimEvent event;
    event.kind = SimEvent::Kind::HOST;
    event.name = name;
    event.argument = argument;
    return apply(event);
}

void SimInput::background() {
    SimEvent event;
    event.kind = SimEvent::Kind::BACKGROUND;
    apply(event);
}

void SimInput::foreground() {
    SimEvent event;
    event.kind = SimEvent::Kind::FOREGROUND;
    apply(event);
}

// The one way in for live and replayed events, so both take the same course. Empty when the event
// was applied, else the reason it was not.
std::string SimInput::apply(const SimEvent& event) {
    if (event.isStep())
        return performStep(event);
    // An unknown callback returns before record() and step(), so it leaves neither a line in the
    // recording nor a played frame.
    if (event.kind == SimEvent::Kind::HOST) {
        std::vector<std::string> names = HostLauncher::callbackNames();
        if (std::find(names.begin(), names.end(), event.name) == names.end())
            return HostLauncher::fire(event.name, event.argument);
    }
    // Recorded before it runs, so an event that crashes the game is in the recording.
    record(event);
    engine::Director* director = engine::Director::getInstance();
    // Touches are only queued here; the step at the end plays the frame that follows them.
    switch (event.kind) {
        case SimEvent::Kind::PRESS:
            director->queueTouchBegan(TOUCH_ID, event.at);
            touching_ = true;
            break;
        case SimEvent::Kind::MOVE:
            director->queueTouchMoved(TOUCH_ID, event.at);
            break;
        case SimEvent::Kind::RELEASE:
            director->queueTouchEnded(TOUCH_ID, event.at);
            touching_ = false;
            break;
        case SimEvent::Kind::CANCEL:
            director->queueTouchCancelled(TOUCH_ID, event.at);
            touching_ = false;
            break;
        case SimEvent::Kind::BACK:
            HostLauncher::backKey();
            break;
        case SimEvent::Kind::HOST:
            HostLauncher::fire(event.name, event.argument);
            break;
        case SimEvent::Kind::BACKGROUND:
        case SimEvent::Kind::FOREGROUND:
            if (event.kind == SimEvent::Kind::BACKGROUND)
                HostLauncher::background();
            else
                HostLauncher::foreground();
            background_ = event.kind == SimEvent::Kind::BACKGROUND;
            break;
        // Steps went to performStep() at the top and do not get here.
        case SimEvent::Kind::REACH:
        case SimEvent::Kind::HOME:
            break;
    }
    if (event.kind == SimEvent::Kind::PRESS || event.kind == SimEvent::Kind::MOVE ||
        event.kind == SimEvent::Kind::RELEASE)
        lastTouch_ = event.at;
    // Each of these events plays exactly one frame, which gives the next event a higher frame
    // number, as read() demands.
    step();
    return "";
}

// The result tells only that the recording could not be followed. A failure of the game is kept in
// failure_ and returns empty, so the caller must ask for both.
std::string SimInput::replay(const SimRecording& recording) {
    // A failure of the frame check or of a step ends the replay where it happened.
    auto playTo = [this](uint64_t frame) {
        while (frame_ < frame && !hasFailed())
            step();
    };
    for (const SimEvent& event : recording.events) {
        // Possible when a step takes longer than it did in the recording: one that now ends at
        // frame 340 has passed an event due at 330.
        if (event.frame < frame_)
            return "event at frame " + std::to_string(event.frame) + " comes after frame " +
                   std::to_string(frame_) + " was already played";
        playTo(event.frame);
        if (hasFailed())
            return "";
        std::string why = apply(event);
        // A step that fails is a finding about the run and is noted as its failure; another event
        // that cannot be applied makes the replay itself fail.
        if (!why.empty() && event.isStep()) {
            fail(why);
            return "";
        }
        if (!why.empty())
            return "frame " + std::to_string(event.frame) + ": " + why;
    }
    // Plays the quiet frames after the last event; for a run that crashed, these lead up to and
    // include the frame that died.
    playTo(recording.endFrame);
    return "";
}
