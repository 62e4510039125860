// Every input the runner gives the game goes through here, one 1/60 s frame at a time:
// touches, the back key, host callbacks, background and foreground. Each event can be
// recorded with its frame number and played back at the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine::headless {
class Harness;
}

// One input event at the start of a frame.
struct SimEvent {
    enum class Kind { PRESS, MOVE, RELEASE, CANCEL, BACK, HOST, BACKGROUND, FOREGROUND };
    uint64_t frame = 0;
    Kind kind = Kind::BACK;
    engine::Vec2 at;
    // The host callback's name and argument.
    std::string name;
    int argument = 0;

    // "FRAME press X Y", "FRAME host NAME ARG", "FRAME back", ...
    std::string toLine() const;
    // False (and why) for a line that is no event.
    static bool parse(const std::string& line, SimEvent& event, std::string& error);
};

// A recorded game: what the launch needs to be the same, the events and the last frame.
struct SimRecording {
    long seed = 0;
    engine::Size frameSize{1280, 720};
    // The host that answered the game ("none", "demo", "script") and the script host's
    // answers file: its answers and timed callbacks are part of what must replay.
    std::string host = "none";
    std::string hostAnswers;
    std::vector<SimEvent> events;
    uint64_t endFrame = 0;

    bool write(const std::string& path, std::string& error) const;
    static bool read(const std::string& path, SimRecording& recording, std::string& error);
};

class SimInput {
  public:
    static constexpr int FRAMES_PER_SECOND = 60;

    explicit SimInput(engine::headless::Harness& harness) : harness_(harness) {}

    // Frames stepped since launch.
    uint64_t frame() const { return frame_; }
    double seconds() const { return double(frame_) / FRAMES_PER_SECOND; }

    // Whole frames; after each the frame check runs (until it has failed once).
    void step(int frames = 1);
    // Seconds rounded to whole frames.
    void wait(double seconds);
    void runUntilFrame(uint64_t frame);

    // Touch id 0; each queues its event and steps one frame so it is delivered.
    void press(const engine::Vec2& at);
    void move(const engine::Vec2& at);
    void release(const engine::Vec2& at);
    void cancel();
    void tap(const engine::Vec2& at);
    // Press, `frames` moves along the line (the last one at `to`), release at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int frames);
    void back();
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

    // Called after every frame: a non-empty answer is a failure, kept with its frame.
    void setFrameCheck(std::function<std::string()> check) { frameCheck_ = std::move(check); }
    bool hasFailed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    void record(SimEvent event);

    engine::headless::Harness& harness_;
    uint64_t frame_ = 0;
    bool recording_ = false;
    bool touching_ = false;
    bool background_ = false;
    engine::Vec2 lastTouch_;
    std::vector<SimEvent> events_;
    std::function<std::string()> frameCheck_;
    std::string failure_;
};
