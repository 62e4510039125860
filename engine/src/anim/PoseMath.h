// The arithmetic shared by skeleton and armature posing: bone transforms from their parts and
// the easing of keyed values between two keys.
#pragma once

#include "engine/Geometry.h"

namespace engine::pose_math {

// Translate by (x, y), then rotate (degrees counter-clockwise), then scale.
AffineTransform localTransform(float x, float y, float rotationDegrees, float scaleX, float scaleY);

// The eased fraction of a cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1)
// and (cx2, cy2), at the time fraction `x` (0..1). cx1 and cx2 are kept within 0..1 so the
// curve is a function of time.
float bezierProgress(float cx1, float cy1, float cx2, float cy2, float x);

inline float lerp(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

}  // namespace engine::pose_math
