// Actions that take time: the interval base, the moves, jumps, curves, scales, turns, fades,
// tints and blinks, the delay, and the composites that run other actions (sequence, spawn,
// repeat, repeat forever). Every kind is created through its static create(...), autoreleased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Runs over a duration; progress is elapsed / duration, and a zero-length action reaches
// its end in its first step.
class ActionInterval : public FiniteTimeAction {
  public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    double advance(double seconds) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

  protected:
    ActionInterval() = default;
    // Negative durations are taken as 0.
    bool initWithDuration(float durationSeconds);

    double elapsed_ = 0;
};

// Relative move; several moves on one node add up, and moves of the node by other code
// during the action are kept.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float durationSeconds, const Vec2& delta);
    bool init(float durationSeconds, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Move to an absolute point, from the position the node has when the action starts; it
// lands exactly on the point at the end.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float durationSeconds, const Vec2& position);
    bool init(float durationSeconds, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 endPosition_;
};

// Hops along a relative move: y = delta.y t + height 4 f (1 - f), f = fractional part of
// t jumps.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float durationSeconds, const Vec2& delta, float height, int jumps);
    bool init(float durationSeconds, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 0;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Hops to an absolute point and lands exactly on it.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float durationSeconds, const Vec2& position, float height, int jumps);
    bool init(float durationSeconds, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 endPosition_;
};

// The two control points and the end point of a cubic curve that starts at the node.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Cubic curve with points relative to the start position.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float durationSeconds, const BezierConfig& config);
    bool init(float durationSeconds, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Cubic curve through absolute points; lands exactly on the end point.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float durationSeconds, const BezierConfig& config);
    bool init(float durationSeconds, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    BezierConfig absolute_;
};

// From the node's scales at the start to the given ones.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float durationSeconds, float scale);
    static ScaleTo* create(float durationSeconds, float scaleX, float scaleY);
    bool init(float durationSeconds, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float endScaleX_ = 1, endScaleY_ = 1;
    float startScaleX_ = 1, startScaleY_ = 1;
};

// Multiplies the node's scales at the start by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float durationSeconds, float factor);
    static ScaleBy* create(float durationSeconds, float factorX, float factorY);
    bool init(float durationSeconds, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns to an absolute angle (degrees, clockwise) the shorter way round and ends exactly on it.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float durationSeconds, float degrees);
    bool init(float durationSeconds, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float endDegrees_ = 0;
    float startDegrees_ = 0;
    float deltaDegrees_ = 0;
};

// Turns by a relative angle (degrees, clockwise).
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float durationSeconds, float deltaDegrees);
    bool init(float durationSeconds, float deltaDegrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float deltaDegrees_ = 0;
    float startDegrees_ = 0;
};

// From the node's own (real) opacity at the start to the given one.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float durationSeconds, uint8_t opacity);
    bool init(float durationSeconds, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    uint8_t endOpacity_ = 255;
    uint8_t startOpacity_ = 255;
};

// Fades from the current opacity to 255.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float durationSeconds);
    bool init(float durationSeconds) { return FadeTo::init(durationSeconds, 255); }
    FadeIn* clone() const override;
};

// Fades from the current opacity to 0.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float durationSeconds);
    bool init(float durationSeconds) { return FadeTo::init(durationSeconds, 0); }
    FadeOut* clone() const override;
};

// From the node's own colour at the start to the given one.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float durationSeconds, const Color3B& color);
    static TintTo* create(float durationSeconds, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float durationSeconds, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Color3B endColor_;
    Color3B startColor_;
};

// Hides and shows the node `blinks` times; the node's own visibility comes back at the end.
class Blink : public ActionInterval {
  public:
    static Blink* create(float durationSeconds, int blinks);
    bool init(float durationSeconds, int blinks);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    int blinks_ = 1;
    bool originalVisible_ = true;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float durationSeconds);
    bool init(float durationSeconds) { return initWithDuration(durationSeconds); }
    DelayTime* clone() const override;
};

// Base of the actions that run other actions with the time-carrying step. Eased, they only
// move forward in time (an overshooting ease is held at the furthest point reached).
class ActionComposite : public ActionInterval {
  public:
    ActionComposite* clone() const override = 0;
    void update(float progress) override;

  protected:
    ActionComposite() = default;
    // Runs one member for `remaining` seconds, starting it first when not yet `started`.
    // True when it finished within them: it is stopped and `remaining` holds what it left.
    // False when it still runs or a callback interrupted this composite (see `serial`).
    bool stepMember(FiniteTimeAction* member, bool& started, double& remaining, unsigned serial);
    // Stops the member when it was started.
    void stopMember(FiniteTimeAction* member, bool& started);
};

// Runs its members one after another; the time left over by a finishing member goes to the
// next one in the same update, and zero-length members reached in one update run in order.
class Sequence : public ActionComposite {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Missing (null) members are logged and left out.
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double seconds) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its members together; it lasts as long as the longest.
class Spawn : public ActionComposite {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Missing (null) members are logged and left out.
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double seconds) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs its action `times` times, each run starting where the previous one's time ran out.
class Repeat : public ActionComposite {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double seconds) override;
    unsigned getTimesDone() const { return timesDone_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned timesDone_ = 0;
    bool innerStarted_ = false;
};

// Restarts its action whenever it ends, carrying the leftover time into the next run; never
// done (its duration is infinite). A zero-length action runs once per update.
class RepeatForever : public ActionComposite {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double seconds) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    bool innerStarted_ = false;
};

}  // namespace engine
