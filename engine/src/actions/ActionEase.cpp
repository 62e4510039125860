// The easing curves and the wrapper that feeds them to an interval action.
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace ease {

namespace {
// The curves map linear progress in 0 to 1 to eased progress, and ActionEase applies one of them
// to another interval action. The wrapper takes over the inner action's duration and forwards
// start, stop and progress to it, so the inner action's own clock is not advanced here. Back and
// elastic curves leave the 0 to 1 range on the way, so a wrapped action has to cope with progress
// below 0 or above 1.
constexpr float PI = 3.14159265358979323846f;
// The standard overshoot of the back eases (about 10 % past the end).
constexpr float BACK_OVERSHOOT = 1.70158f;
}  // namespace

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
// 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    return 1 - std::cos(t * PI / 2);
}

float sineOut(float t) {
    return std::sin(t * PI / 2);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(PI * t) - 1);
}

float exponentialIn(float t) {
    // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to 0 by hand.
    return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t) {
    return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) {
        return t;
    }
    if (t < 0.5f) {
        return 0.5f * std::pow(2.0f, 20 * t - 10);
    }
    return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
}

float backIn(float t) {
    // Dips below zero first: t = 0.5 gives about -0.088.
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}

float backOut(float t) {
    t -= 1;
    return t * t * ((BACK_OVERSHOOT + 1) * t + BACK_OVERSHOOT) + 1;
}

float backInOut(float t) {
    const float overshoot = BACK_OVERSHOOT * 1.525f;
    t *= 2;
    if (t < 1) {
        return 0.5f * (t * t * ((overshoot + 1) * t - overshoot));
    }
    t -= 2;
    return 0.5f * (t * t * ((overshoot + 1) * t + overshoot)) + 1;
}

// Four parabolas that touch 1 where they meet, since 7.5625 is 2.75 squared. The later ones dip to
// 0.75, 0.9375 and 0.984375 at their middles.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * bounceIn(2 * t);
    }
    return 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - period / 4) * 2 * PI / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * PI / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    // Recentred to -1 to 1. At 0 the wave is sin(-pi / 2) = -1, so both halves meet at 0.5.
    t = t * 2 - 1;
    const float wave = std::sin((t - period / 4) * 2 * PI / period);
    if (t < 0) {
        return -0.5f * std::pow(2.0f, 10 * t) * wave;
    }
    return 0.5f * std::pow(2.0f, -10 * t) * wave + 1;
}

}  // namespace ease

// Must succeed before any other method runs, because they use inner_ unchecked. The duration is
// read once, here.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("Ease: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

ActionInterval* ActionEase::cloneInner() const {
    return inner_->clone();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The ends are pinned so that rounding in a curve never keeps a move off its target.
    if (progress == 0.0f || progress == 1.0f) {
        inner_->update(progress);
        return;
    }
    inner_->update(ease(progress));
}

}  // namespace engine
