// Turns the raw touches of the whole screen into an item's work input: a single click, a
// double click or a recognised stroke, reported to the owner through two callbacks. It
// watches every touch without taking it from anything else.
#pragma once

#include <cstdint>
#include <functional>

#include "Input/FingerRecognizerTypes.h"
#include "Input/GeometricRecognizer.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class CTouchManager : public engine::Layer {
  public:
    // Kind 0 (click) or 1 (double click), and where the touch ended in view coordinates.
    using ClickCallback = std::function<void(int kind, const engine::Vec2& location)>;
    // A stroke kind, or 34 for a stroke that was not recognised.
    using GestureCallback = std::function<void(int kind)>;

    // Seconds a tap waits for a second tap before it counts as a single click.
    static constexpr float CLICK_WAIT_SECONDS = 0.2f;
    // A touch lasting longer than this is judged as a stroke or a press.
    static constexpr uint64_t TAP_MAX_MILLISECONDS = 199;
    // Strokes scoring at or below this are reported as not recognised.
    static constexpr double STROKE_MIN_SCORE = 0.5;
    static constexpr const char* TOUCH_EFFECT_FILE = "animation/TouchEffect.plist";

    // The owner (not retained) is the node whose rectangle a tap must land in. The new
    // manager does not listen yet; the owner adds it as a child. Autoreleased.
    static CTouchManager* create(engine::Node* owner, ClickCallback clickCallback,
                                 GestureCallback gestureCallback);
    CTouchManager() = default;
    ~CTouchManager() override;
    using engine::Layer::init;
    bool init(engine::Node* owner, ClickCallback clickCallback, GestureCallback gestureCallback);

    // Starts listening (once: a second call does nothing).
    void addTouchCallback();
    // Stops listening; nothing when silent.
    void removeTouchCallback();
    bool isListening() const { return listener_ != nullptr; }

    // Touch handlers of the listener.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Monotonic milliseconds, so touch durations survive wall-clock steps.
    static uint64_t MilliSecondNow();

    bool isClickPending() const { return clickPending_; }
    int getInputKind() const { return inputKind_; }
    const FingerRecognizer::Path2D& getStrokePoints() const { return strokePoints_; }
    const FingerRecognizer::GeometricRecognizer& getRecognizer() const { return recognizer_; }
    engine::Node* getEffectHolder() const { return effectHolder_; }

  private:
    void EffectFollow(engine::Touch* touch);
    void FingerRecord(engine::Touch* touch);
    void DoubleClick();
    void Click();
    // Sets inputKind from the finished touch's stroke points.
    void FingerJudge(const FingerRecognizer::Path2D& stroke);
    void DoSomething();
    void clearEffect();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    FingerRecognizer::GeometricRecognizer recognizer_;
    engine::Node* effectHolder_ = nullptr;
    FingerRecognizer::Path2D strokePoints_;
    engine::Vec2 endLocation_;
    int inputKind_ = FingerRecognizer::INPUT_CLICK;
    uint64_t touchStartTime_ = 0;
    bool clickPending_ = false;
    engine::Node* owner_ = nullptr;
    ClickCallback clickCallback_;
    GestureCallback gestureCallback_;
};
