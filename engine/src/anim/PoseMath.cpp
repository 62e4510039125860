/*
 * Turns a bone's position, rotation and scale into a transform, and solves an easing curve for the
 * progress at a given time fraction.
 */
#include "anim/PoseMath.h"

#include <algorithm>
#include <cmath>

namespace engine::pose_math {

AffineTransform localTransform(float x, float y, float rotationDegrees, float scaleX,
                               float scaleY) {
    AffineTransform t;
    // Without rotation the trigonometry is skipped, and b and c keep the values a new
    // AffineTransform has.
    if (rotationDegrees == 0) {
        t.a = scaleX;
        t.d = scaleY;
    } else {
        const float radians = rotationDegrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        t.a = c * scaleX;
        t.b = s * scaleX;
        t.c = -s * scaleY;
        t.d = c * scaleY;
    }
    t.tx = x;
    t.ty = y;
    return t;
}

float bezierProgress(float cx1, float cy1, float cx2, float cy2, float x) {
    // Both tests are negated comparisons, so a NaN fraction leaves here with 0 instead of entering
    // the solver.
    if (!(x > 0))
        return 0;
    if (!(x < 1))
        return 1;
    cx1 = std::clamp(cx1, 0.0f, 1.0f);
    cx2 = std::clamp(cx2, 0.0f, 1.0f);
    // x(t) = 3(1-t)^2 t cx1 + 3(1-t) t^2 cx2 + t^3 rises from 0 to 1: bisection finds t,
    // with Newton steps while they stay inside the bracket.
    auto curveX = [&](float t) {
        const float u = 1 - t;
        return 3 * u * u * t * cx1 + 3 * u * t * t * cx2 + t * t * t;
    };
    auto slopeX = [&](float t) {
        const float u = 1 - t;
        return 3 * u * u * cx1 + 6 * u * t * (cx2 - cx1) + 3 * t * t * (1 - cx2);
    };
    float low = 0, high = 1, t = x;
    for (int i = 0; i < 24; ++i) {
        const float error = curveX(t) - x;
        if (std::fabs(error) < 1e-6f)
            break;
        if (error > 0)
            high = t;
        else
            low = t;
        const float slope = slopeX(t);
        // A nearly flat curve would throw the Newton step far away, so the midpoint is taken
        // instead. The check below does the same for a step that leaves the bracket.
        float next = slope > 1e-6f ? t - error / slope : (low + high) / 2;
        if (!(next > low && next < high))
            next = (low + high) / 2;
        t = next;
    }
    // cy1 and cy2 are not clamped, so the result may overshoot 0..1. With cx1 0.25, cx2 0.75 and x
    // 0.5 the first guess t = 0.5 fits; cy1 0 and cy2 1 then give 0.375 + 0.125 = 0.5.
    const float u = 1 - t;
    return 3 * u * u * t * cy1 + 3 * u * t * t * cy2 + t * t * t;
}

}  // namespace engine::pose_math
