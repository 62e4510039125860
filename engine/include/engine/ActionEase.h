// Eases: wrap an interval action and remap its progress t (0..1) through a curve; the
// wrapped action keeps its duration. The curves are also exposed as plain functions.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Ref.h"

namespace engine {

// The curves; each maps 0 to 0 and 1 to 1 (elastic and back overshoot in between).
namespace ease {
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace ease

class ActionEase : public ActionInterval {
  public:
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    ActionEase() = default;
    // Fails (and logs) without an action to wrap.
    bool initWithAction(ActionInterval* action);
    ActionInterval* cloneInner() const;
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// An ease whose curve takes no parameter.
template <float (*Curve)(float)>
class CurveEase : public ActionEase {
  public:
    static CurveEase* create(ActionInterval* action) {
        return createAutoreleased<CurveEase>(action);
    }
    bool init(ActionInterval* action) { return initWithAction(action); }
    CurveEase* clone() const override { return create(cloneInner()); }

  protected:
    float ease(float t) const override { return Curve(t); }
};

// The parameter an ease takes when none is given; 0 means the caller must give one.
template <float (*Curve)(float, float)>
inline constexpr float EASE_DEFAULT_PARAMETER = 0;
template <>
inline constexpr float EASE_DEFAULT_PARAMETER<ease::elasticIn> = 0.3f;
template <>
inline constexpr float EASE_DEFAULT_PARAMETER<ease::elasticOut> = 0.3f;
template <>
inline constexpr float EASE_DEFAULT_PARAMETER<ease::elasticInOut> = 0.3f;

// An ease whose curve takes a rate (t^rate) or a period (elastic, default 0.3).
template <float (*Curve)(float, float)>
class ParameterEase : public ActionEase {
  public:
    static ParameterEase* create(ActionInterval* action, float parameter) {
        return createAutoreleased<ParameterEase>(action, parameter);
    }
    static ParameterEase* create(ActionInterval* action) {
        static_assert(EASE_DEFAULT_PARAMETER<Curve> > 0, "this ease needs its rate");
        return create(action, EASE_DEFAULT_PARAMETER<Curve>);
    }
    bool init(ActionInterval* action, float parameter) {
        parameter_ = parameter;
        return initWithAction(action);
    }
    ParameterEase* clone() const override { return create(cloneInner(), parameter_); }
    float getParameter() const { return parameter_; }

  protected:
    float ease(float t) const override { return Curve(t, parameter_); }

  private:
    float parameter_ = 0;
};

using EaseIn = ParameterEase<ease::rateIn>;
using EaseOut = ParameterEase<ease::rateOut>;
using EaseInOut = ParameterEase<ease::rateInOut>;
using EaseSineIn = CurveEase<ease::sineIn>;
using EaseSineOut = CurveEase<ease::sineOut>;
using EaseSineInOut = CurveEase<ease::sineInOut>;
using EaseExponentialIn = CurveEase<ease::exponentialIn>;
using EaseExponentialOut = CurveEase<ease::exponentialOut>;
using EaseExponentialInOut = CurveEase<ease::exponentialInOut>;
using EaseBackIn = CurveEase<ease::backIn>;
using EaseBackOut = CurveEase<ease::backOut>;
using EaseBackInOut = CurveEase<ease::backInOut>;
using EaseBounceIn = CurveEase<ease::bounceIn>;
using EaseBounceOut = CurveEase<ease::bounceOut>;
using EaseBounceInOut = CurveEase<ease::bounceInOut>;
using EaseElasticIn = ParameterEase<ease::elasticIn>;
using EaseElasticOut = ParameterEase<ease::elasticOut>;
using EaseElasticInOut = ParameterEase<ease::elasticInOut>;

}  // namespace engine
