// The interval base with its time-carrying step, and the interval kinds that change one
// property of the node (position, scale, rotation, opacity, colour, visibility) or wait.
#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Interpolates; progress exactly 1 gives exactly `to`, and eases may extrapolate.
float lerp(float from, float to, float progress) {
    return progress == 1.0f ? to : from + (to - from) * progress;
}

// Rounds to the nearest byte and clamps. From 0 to 255, progress 0.5 gives 128. An eased progress
// of 1.1 gives 281, which becomes 255; without the clamp the cast would wrap it to 25.
uint8_t lerpByte(uint8_t from, uint8_t to, float progress) {
    const float value = lerp(static_cast<float>(from), static_cast<float>(to), progress);
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Moves of the node made by other code (or other moves) since the last update shift the
// start, so relative moves add up.
Vec2 shiftedStart(Node* target, const Vec2& start, const Vec2& previous) {
    // With start 0, a last written position of 5 and the node now at 8, other code moved it by 3,
    // so the start becomes 3.
    return start + (target->getPosition() - previous);
}

}  // namespace

// --- ActionInterval ---------------------------------------------------------------------

bool ActionInterval::initWithDuration(float durationSeconds) {
    // A negative duration counts as 0, and such an action finishes in its first advance.
    duration_ = std::max(0.0f, durationSeconds);
    return true;
}

// Rewinds the clock. The kinds below call this first and then read their starting values from the
// node, so an action begins from the node's state at start, not at creation.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// Adds the step to the clock, updates with the new progress and returns the time left over. With
// duration 1 and 0.9 elapsed, advance(0.25) updates with 1 and returns 0.15. Once done it updates
// nothing and returns the whole step.
double ActionInterval::advance(double seconds) {
    if (done_) {
        return seconds;
    }
    elapsed_ += seconds;
    const double duration = duration_;
    // The tolerance lets a sum of many small steps count as complete when rounding leaves it a
    // hair short. A zero duration is also finished at once, so the division below is not reached
    // with 0.
    const bool finished = elapsed_ + TIME_EPSILON_SECONDS >= duration;
    // The end is passed as exactly 1, which the "To" moves compare against to land on their
    // target.
    update(finished ? 1.0f : static_cast<float>(elapsed_ / duration));
    if (!finished) {
        return 0;
    }
    done_ = true;
    // The tolerance can finish the action slightly early, which would otherwise give a negative
    // leftover.
    return std::max(0.0, elapsed_ - duration);
}

// --- Moves --------------------------------------------------------------------------------

MoveBy* MoveBy::create(float durationSeconds, const Vec2& delta) {
    return createAutoreleased<MoveBy>(durationSeconds, delta);
}

bool MoveBy::init(float durationSeconds, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(durationSeconds);
}

// Copies the settings only; the start and previous positions are set again when the copy starts.
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal to the node's position, so the first update sees no shift.
    startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (!target_) {
        return;
    }
    // Lets two moves share a node. With +10 and +20 both at half way, the first writes 5; the
    // second finds the node moved by 5, shifts its start to 5 and writes 15. At the end they write
    // 20 and then 30, the sum of both.
    startPosition_ = shiftedStart(target_, startPosition_, previousPosition_);
    previousPosition_ = startPosition_ + delta_ * progress;
    target_->setPosition(previousPosition_);
}

MoveTo* MoveTo::create(float durationSeconds, const Vec2& position) {
    return createAutoreleased<MoveTo>(durationSeconds, position);
}

bool MoveTo::init(float durationSeconds, const Vec2& position) {
    endPosition_ = position;
    return initWithDuration(durationSeconds);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, endPosition_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The offset depends on where the node stands now, so it is worked out anew on every start.
    delta_ = endPosition_ - target->getPosition();
}

// Until the end this runs as a relative move, shifts by others included. The last update writes
// the asked position itself, dropping those shifts and any rounding.
void MoveTo::update(float progress) {
    if (target_ && progress == 1.0f) {
        // Kept equal to the position written, so that a further update would not take this step
        // for a move made by other code.
        previousPosition_ = endPosition_;
        target_->setPosition(endPosition_);
        return;
    }
    MoveBy::update(progress);
}

// --- Jumps --------------------------------------------------------------------------------

JumpBy* JumpBy::create(float durationSeconds, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(durationSeconds, delta, height, jumps);
}

bool JumpBy::init(float durationSeconds, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With 0 jumps the hop stays 0 and the node moves in a straight line.
    jumps_ = std::max(0, jumps);
    return initWithDuration(durationSeconds);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void JumpBy::update(float progress) {
    if (!target_) {
        return;
    }
    // The fraction of the current hop already done. The parabola 4 * hop * (1 - hop) is 0 at both
    // ends and 1 in the middle. With 2 jumps, height 50 and delta.y 20, progress 0.25 gives hop
    // 0.5 and y = 50 + 5 = 55. At progress 1 the hop is 0 again, so the node lands on the full
    // delta.
    const float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    const float y = height_ * 4 * hop * (1 - hop) + delta_.y * progress;
    startPosition_ = shiftedStart(target_, startPosition_, previousPosition_);
    previousPosition_ = startPosition_ + Vec2(delta_.x * progress, y);
    target_->setPosition(previousPosition_);
}

JumpTo* JumpTo::create(float durationSeconds, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(durationSeconds, position, height, jumps);
}

bool JumpTo::init(float durationSeconds, const Vec2& position, float height, int jumps) {
    endPosition_ = position;
    // The zero delta is a placeholder; startWithTarget sets the real one once the node's position
    // is known.
    return JumpBy::init(durationSeconds, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, endPosition_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = endPosition_ - target->getPosition();
}

void JumpTo::update(float progress) {
    if (target_ && progress == 1.0f) {
        // As in MoveTo, the end is written directly and the record of the last position follows
        // it.
        previousPosition_ = endPosition_;
        target_->setPosition(endPosition_);
        return;
    }
    JumpBy::update(progress);
}

// --- Curves -------------------------------------------------------------------------------

namespace {

// Cubic Bezier through 0, c1, c2, end at parameter t.
Vec2 bezierAt(const BezierConfig& c, float t) {
    // The start point is the origin, so its u^3 term drops out. At t = 0.5 the control points
    // weigh 0.375 each and the end 0.125; at t = 1 only the end counts.
    const float u = 1 - t;
    return c.controlPoint1 * (3 * t * u * u) + c.controlPoint2 * (3 * t * t * u) +
           c.endPosition * (t * t * t);
}

}  // namespace

BezierBy* BezierBy::create(float durationSeconds, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(durationSeconds, config);
}

bool BezierBy::init(float durationSeconds, const BezierConfig& config) {
    // These points are offsets from the start position, which update adds to the curve.
    config_ = config;
    return initWithDuration(durationSeconds);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
}

void BezierBy::update(float progress) {
    if (!target_) {
        return;
    }
    startPosition_ = shiftedStart(target_, startPosition_, previousPosition_);
    previousPosition_ = startPosition_ + bezierAt(config_, progress);
    target_->setPosition(previousPosition_);
}

BezierTo* BezierTo::create(float durationSeconds, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(durationSeconds, config);
}

bool BezierTo::init(float durationSeconds, const BezierConfig& config) {
    // The caller's points are kept apart because config_ is overwritten with offsets at each
    // start. Clones and restarts need the absolute ones.
    absolute_ = config;
    return BezierBy::init(durationSeconds, config);
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Turns the absolute points into offsets from the start. The values are matched by position,
    // with the end point first.
    config_ = {absolute_.endPosition - start, absolute_.controlPoint1 - start,
               absolute_.controlPoint2 - start};
}

void BezierTo::update(float progress) {
    if (target_ && progress == 1.0f) {
        previousPosition_ = absolute_.endPosition;
        target_->setPosition(absolute_.endPosition);
        return;
    }
    BezierBy::update(progress);
}

// --- Scales -------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float durationSeconds, float scale) {
    return create(durationSeconds, scale, scale);
}

ScaleTo* ScaleTo::create(float durationSeconds, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(durationSeconds, scaleX, scaleY);
}

bool ScaleTo::init(float durationSeconds, float scaleX, float scaleY) {
    endScaleX_ = scaleX;
    endScaleY_ = scaleY;
    return initWithDuration(durationSeconds);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endScaleX_, endScaleY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) {
        return;
    }
    // Writes the absolute scale, so unlike the moves, a scale set by other code during the run is
    // overwritten.
    target_->setScaleX(lerp(startScaleX_, endScaleX_, progress));
    target_->setScaleY(lerp(startScaleY_, endScaleY_, progress));
}

ScaleBy* ScaleBy::create(float durationSeconds, float factor) {
    return create(durationSeconds, factor, factor);
}

ScaleBy* ScaleBy::create(float durationSeconds, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(durationSeconds, factorX, factorY);
}

bool ScaleBy::init(float durationSeconds, float factorX, float factorY) {
    // The factors are stored separately because the end scales change at each start, and clone has
    // to pass on the factors.
    factorX_ = factorX;
    factorY_ = factorY;
    return ScaleTo::init(durationSeconds, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call has to come first, as it reads the start scales. A start of 2 with factor 1.5
    // ends at 3.
    endScaleX_ = startScaleX_ * factorX_;
    endScaleY_ = startScaleY_ * factorY_;
}

// --- Rotations ----------------------------------------------------------------------------

RotateTo* RotateTo::create(float durationSeconds, float degrees) {
    return createAutoreleased<RotateTo>(durationSeconds, degrees);
}

bool RotateTo::init(float durationSeconds, float degrees) {
    endDegrees_ = degrees;
    return initWithDuration(durationSeconds);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, endDegrees_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startDegrees_ = target->getRotation();
    // The shorter way round: the turn is brought into [-180, 180].
    deltaDegrees_ = std::fmod(endDegrees_ - startDegrees_, 360.0f);
    // fmod keeps the sign of its first argument, so both sides need a correction. From 350 to 10
    // the remainder is -340, which becomes +20; from 10 to 350 it is 340, which becomes -20. A
    // half turn of exactly 180 keeps its direction.
    if (deltaDegrees_ > 180) {
        deltaDegrees_ -= 360;
    } else if (deltaDegrees_ < -180) {
        deltaDegrees_ += 360;
    }
}

void RotateTo::update(float progress) {
    if (!target_) {
        return;
    }
    // The end is the asked angle itself, which shows the same as start + turn.
    target_->setRotation(progress == 1.0f ? endDegrees_ : startDegrees_ + deltaDegrees_ * progress);
}

RotateBy* RotateBy::create(float durationSeconds, float deltaDegrees) {
    return createAutoreleased<RotateBy>(durationSeconds, deltaDegrees);
}

bool RotateBy::init(float durationSeconds, float deltaDegrees) {
    deltaDegrees_ = deltaDegrees;
    return initWithDuration(durationSeconds);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, deltaDegrees_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startDegrees_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (target_) {
        // The turn is not shortened or wrapped: 720 makes two full turns, and a start of 90 with a
        // delta of 360 ends at 450.
        target_->setRotation(startDegrees_ + deltaDegrees_ * progress);
    }
}

// --- Opacity and colour -------------------------------------------------------------------

FadeTo* FadeTo::create(float durationSeconds, uint8_t opacity) {
    return createAutoreleased<FadeTo>(durationSeconds, opacity);
}

bool FadeTo::init(float durationSeconds, uint8_t opacity) {
    endOpacity_ = opacity;
    return initWithDuration(durationSeconds);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, endOpacity_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) {
        target_->setOpacity(lerpByte(startOpacity_, endOpacity_, progress));
    }
}

FadeIn* FadeIn::create(float durationSeconds) {
    return createAutoreleased<FadeIn>(durationSeconds);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float durationSeconds) {
    return createAutoreleased<FadeOut>(durationSeconds);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

TintTo* TintTo::create(float durationSeconds, const Color3B& color) {
    return createAutoreleased<TintTo>(durationSeconds, color);
}

TintTo* TintTo::create(float durationSeconds, uint8_t red, uint8_t green, uint8_t blue) {
    return create(durationSeconds, Color3B(red, green, blue));
}

bool TintTo::init(float durationSeconds, const Color3B& color) {
    endColor_ = color;
    return initWithDuration(durationSeconds);
}

TintTo* TintTo::clone() const {
    return create(duration_, endColor_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintTo::update(float progress) {
    if (target_) {
        // Each channel is rounded and clamped on its own, so an overshooting ease cannot wrap a
        // colour around.
        target_->setColor({lerpByte(startColor_.r, endColor_.r, progress),
                           lerpByte(startColor_.g, endColor_.g, progress),
                           lerpByte(startColor_.b, endColor_.b, progress)});
    }
}

// --- Blink and delay ----------------------------------------------------------------------

Blink* Blink::create(float durationSeconds, int blinks) {
    return createAutoreleased<Blink>(durationSeconds, blinks);
}

bool Blink::init(float durationSeconds, int blinks) {
    // At least one blink, because update divides by this count.
    blinks_ = std::max(1, blinks);
    return initWithDuration(durationSeconds);
}

Blink* Blink::clone() const {
    return create(duration_, blinks_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered so that the end and stop can put it back.
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) {
        // A stop in the hidden half would otherwise leave the node invisible. This comes before
        // the base stop because it needs target_.
        target_->setVisible(originalVisible_);
    }
    ActionInterval::stop();
}

void Blink::update(float progress) {
    if (!target_) {
        return;
    }
    // An ease may overshoot 1 before the end, and that also counts as finished. The original state
    // is restored, so a node that was hidden ends hidden.
    if (progress >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice: hidden in its first half, shown in its second.
    const float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: progress 0.2 is hidden, 0.3 is shown, and 0.6 is 0.1 into the
    // second slice, so hidden again.
    target_->setVisible(std::fmod(progress, slice) > slice / 2);
}

// Holds only a duration; the waiting itself is the clock in ActionInterval::advance.
DelayTime* DelayTime::create(float durationSeconds) {
    return createAutoreleased<DelayTime>(durationSeconds);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
