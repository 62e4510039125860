// Every input the runner gives the game goes through here, one 1/60 s frame at a time:
// touches, the back key, host callbacks, background and foreground, and the runner's
// recorded steps (opening a screen, the way home). Each event can be recorded with its
// frame number, written to the file as it happens, and played back at the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StationHands.h"
#include "engine/Geometry.h"

namespace engine::headless {
class Harness;
}

// One input event at the start of a frame.
struct SimEvent {
    // REACH and HOME are steps of the runner made of many events: they are recorded as
    // one line and the replay performs them the same way (with the same seed).
    enum class Kind {
        PRESS,
        MOVE,
        RELEASE,
        CANCEL,
        BACK,
        HOST,
        BACKGROUND,
        FOREGROUND,
        REACH,
        HOME
    };
    uint64_t frame = 0;
    Kind kind = Kind::BACK;
    engine::Vec2 at;
    // The host callback's name and argument; the screen name and seed of REACH; the seed
    // of HOME.
    std::string name;
    int argument = 0;

    bool isStep() const { return kind == Kind::REACH || kind == Kind::HOME; }
    // "FRAME press X Y", "FRAME host NAME ARG", "FRAME back", "FRAME reach NAME SEED", ...
    std::string toLine() const;
    // False (and why) for a line that is no event.
    static bool parse(const std::string& line, SimEvent& event, std::string& error);
};

// The last frame a run, a recording or a wait may reach: thirty days of game time. Longer
// would not end in any useful time; a number past it is a mistake.
constexpr uint64_t SIM_MAX_FRAME = uint64_t(60) * 60 * 60 * 24 * 30;
constexpr double SIM_MAX_SECONDS = double(SIM_MAX_FRAME) / 60;

// A recorded game: what the launch needs to be the same, the events and the last frame.
// A recording cut short (the run was killed) has no end line: it is played to its last
// event and a little beyond.
struct SimRecording {
    long seed = 0;
    engine::Size frameSize{1280, 720};
    // The host that answered the game ("none", "demo", "script") and the script host's
    // answers file: its answers and timed callbacks are part of what must replay.
    std::string host = "none";
    std::string hostAnswers;
    std::vector<SimEvent> events;
    uint64_t endFrame = 0;
    bool cutShort = false;

    // False with why for a file that is no recording; a frame beyond SIM_MAX_FRAME is
    // refused too.
    static bool read(const std::string& path, SimRecording& recording, std::string& error);
    // How far past its last event a recording cut short is played.
    static constexpr uint64_t CUT_SHORT_TAIL_FRAMES = 60 * 60;
};

// The hands the station moves play with, too.
class SimInput : public StationHands {
  public:
    static constexpr int FRAMES_PER_SECOND = 60;

    // Frames stepped since launch.
    uint64_t frame() const { return frame_; }
    double seconds() const { return double(frame_) / FRAMES_PER_SECOND; }

    explicit SimInput(engine::headless::Harness& harness) : harness_(harness) {}
    ~SimInput() override;
    SimInput(const SimInput&) = delete;
    SimInput& operator=(const SimInput&) = delete;

    // Whole frames; after each the frame check runs (until it has failed once).
    void step(uint64_t frames = 1);
    // Seconds rounded to whole frames (callers keep them within SIM_MAX_SECONDS).
    void wait(double seconds) override;
    void runUntilFrame(uint64_t frame);

    // Touch id 0; each queues its event and steps one frame so it is delivered (tap and
    // drag are made of them).
    void press(const engine::Vec2& at) override;
    void move(const engine::Vec2& at) override;
    void release(const engine::Vec2& at) override;
    void cancel();
    void back();
    engine::Scene* scene() const override;
    // Empty when the callback was fired, else why not.
    std::string host(const std::string& name, int argument);
    void background();
    void foreground();
    bool isTouching() const { return touching_; }
    bool isInBackground() const { return background_; }

    // Runs one event now (its frame number is not looked at) and steps one frame.
    std::string apply(const SimEvent& event);
    // Plays the recording's events at their frames and steps on to its end frame. Empty
    // when every event was applied.
    std::string replay(const SimRecording& recording);

    void setRecording(bool recording) { recording_ = recording; }
    const std::vector<SimEvent>& events() const { return events_; }
    // Writes the recording to `path` as the run goes: the launch lines now, each event
    // as it is recorded, and the end line from finishRecording(), or from a fatal signal
    // or sanitizer report, so a crash leaves a recording that replays to it.
    bool streamTo(const std::string& path, long seed, const engine::Size& frameSize,
                  const std::string& host, const std::string& hostAnswers, std::string& error);
    // Writes the end line (at least one frame past the last event) and closes the file.
    bool finishRecording(uint64_t endFrame, std::string& error);
    const std::string& streamPath() const { return streamPath_; }

    // Performs the runner's steps (REACH, HOME): empty when the step went as it should,
    // else the failure. Their own events are not recorded, the step is.
    void setStepPerformer(std::function<std::string(const SimEvent&)> perform) {
        performStep_ = std::move(perform);
    }
    // Records and performs a step now.
    std::string performStep(const SimEvent& step);

    // Called after every frame: a non-empty answer is a failure, kept with its frame.
    void setFrameCheck(std::function<std::string()> check) { frameCheck_ = std::move(check); }
    // Benchmarks time each frame's logic alone (the harness step, none of the runner's own
    // work); the frame check reads the latest frame's seconds.
    void setTimingSteps(bool timing) { timingSteps_ = timing; }
    double lastStepSeconds() const { return lastStepSeconds_; }
    // The same step on this thread's processor clock (the time other processes had the
    // core left out).
    double lastStepCpuSeconds() const { return lastStepCpuSeconds_; }
    bool hasFailed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // A failure found outside the frame check (a step's verdict), kept like one.
    void fail(const std::string& why);

  private:
    void record(SimEvent event);
    void writeLine(const std::string& line);

    engine::headless::Harness& harness_;
    uint64_t frame_ = 0;
    bool recording_ = false;
    bool touching_ = false;
    bool background_ = false;
    engine::Vec2 lastTouch_;
    std::vector<SimEvent> events_;
    // Steps do not record the events they are made of.
    int stepDepth_ = 0;
    int streamFd_ = -1;
    std::string streamPath_;
    std::function<std::string(const SimEvent&)> performStep_;
    std::function<std::string()> frameCheck_;
    bool timingSteps_ = false;
    double lastStepSeconds_ = 0;
    double lastStepCpuSeconds_ = 0;
    std::string failure_;
};
