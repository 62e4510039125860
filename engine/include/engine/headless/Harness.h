// Drives the engine the way a player would, for tests and the headless runner: virtual
// time in 1/60 s frames, touches through the director's input queue, scene queries.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Log.h"

namespace engine {
class Director;
class Node;
class Scene;
}  // namespace engine

namespace engine::headless {

class Harness {
  public:
    static constexpr float FRAME_SECONDS = 1.0f / 60;
    // The harness keeps a window of the latest log lines, not every line of a long run
    // (each distinct line is counted as well: see LogCapture).
    static constexpr size_t LOG_WINDOW_LINES = 2048;

    // Resets the director to a clean state with this frame size and makes the clock
    // virtual. Log lines are captured (and still printed) while the harness lives, the
    // latest LOG_WINDOW_LINES of them at least.
    explicit Harness(const Size& frameSize = Size(1280, 720));
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director* director() const;
    Scene* runningScene() const;
    // Runs the scene (at once when none runs yet, else as a replace) and steps one frame.
    void run(Scene* scene);

    // One frame of FRAME_SECONDS: the clock moves on, then the director steps.
    void step();
    void step(float dt);
    // Whole frames of FRAME_SECONDS, the last one shortened so the total is exact.
    void advance(double seconds);

    // Touch id 0 at the centre of the visible node found by name in the running scene:
    // press, one frame, release, one frame. Logs and returns false when there is no
    // such node or it (or an ancestor) is invisible.
    bool tap(const std::string& name);
    void tap(const Vec2& designPoint);
    // Each queues the touch and steps one frame so it is delivered.
    void press(const Vec2& designPoint);
    void move(const Vec2& designPoint);
    void release(const Vec2& designPoint);
    void cancel();
    // Press at `from`, `frames` moves along the line (the last one at `to`), release at `to`.
    void drag(const Vec2& from, const Vec2& to, int frames);
    // Releases the back key (code 6) and steps one frame.
    void backKey();

    // Depth-first search of the running scene; null when absent.
    Node* find(const std::string& name) const;
    // The node and all its ancestors are visible (false when absent).
    bool isVisible(const std::string& name) const;
    // The node's content rectangle in world (design) space; empty when absent.
    Rect worldRect(const std::string& name) const;
    static Rect worldRectOf(const Node* node);

    LogCapture& logs() { return *logs_; }

  private:
    // The clock moves by the exact length; the director gets it as its float dt.
    void stepExact(double seconds);

    std::unique_ptr<LogCapture> logs_;
    Vec2 lastTouch_;
    bool touching_ = false;
};

}  // namespace engine::headless
