// The portrait layout helper's globals and placement rules.
#include "Framework/KelLayout.h"

#include "engine/Director.h"
#include "engine/Node.h"

// Turns offsets from nine screen anchors into window positions and derives the portrait scale
// factors. KelLayoutInit writes the four globals below from the window size, and the scale getters
// run it on demand while a factor is still near zero. Anchored positions ask the director for the
// window size on every call, so they do not depend on these globals.
float KEL_DEFAULT_W = 640.0f;
float KEL_DEFAULT_H = 1280.0f;
float KEL_SCALE_X = 0.0f;
float KEL_SCALE_Y = 0.0f;

namespace {

engine::Size windowSize() {
    return engine::Director::getInstance()->getWinSize();
}

// A stored factor this close to zero has not been computed yet.
bool isUnset(float scale) {
    return scale >= -0.01f && scale <= 0.01f;
}

}  // namespace

void KelLayoutInit() {
    engine::Size size = windowSize();
    // An empty window would divide by zero below. The globals keep their values, so a factor that
    // is still unset is tried again by the next getter call.
    if (size.width <= 0 || size.height <= 0)
        return;
    float aspect = size.width / size.height;
    // A 768 x 1024 window (0.75) gets 720 x 960 and factors 1.125 and 1; a 640 x 1280 window (0.5)
    // gets 640 x 1280 and factors 1 and 1.333. Neither factor drops below 1.
    if (aspect > 2.0f / 3.0f) {
        KEL_DEFAULT_W = aspect * 960.0f;
        KEL_DEFAULT_H = 960.0f;
    } else {
        KEL_DEFAULT_W = 640.0f;
        KEL_DEFAULT_H = size.height / size.width * 640.0f;
    }
    KEL_SCALE_X = KEL_DEFAULT_W / 640.0f;
    KEL_SCALE_Y = KEL_DEFAULT_H / 960.0f;
}

float KelGetScaleX() {
    if (isUnset(KEL_SCALE_X))
        KelLayoutInit();
    return KEL_SCALE_X;
}

float KelGetScaleY() {
    if (isUnset(KEL_SCALE_Y))
        KelLayoutInit();
    return KEL_SCALE_Y;
}

float KelGetCenterX() {
    return windowSize().width / 2;
}

float KelGetCenterY() {
    return windowSize().height / 2;
}

engine::Vec2 KelGetCenterXY() {
    return engine::Vec2(KelGetCenterX(), KelGetCenterY());
}

engine::Vec2 KelGetScreenPoint(float x, float y, KelAlignment alignment) {
    engine::Size size = windowSize();
    engine::Vec2 point(x, y);
    // Alignment 5 is column 2, row 1: on a 640 x 960 window the offset (-20, 10) becomes (620,
    // 490).
    switch (alignment % 3) {
        case 1:
            point.x = x + size.width / 2;
            break;
        case 2:
            point.x = size.width + x;
            break;
        default:
            break;
    }
    switch (alignment / 3) {
        case 1:
            point.y = y + size.height / 2;
            break;
        case 2:
            point.y = size.height + y;
            break;
        default:
            break;
    }
    return point;
}

engine::Vec2 KelGetScreenPoint(const engine::Vec2& offset, KelAlignment alignment) {
    return KelGetScreenPoint(offset.x, offset.y, alignment);
}

void setRelativePos(engine::Node* node, float x, float y, KelAlignment alignment,
                    EKelScale scaleMode) {
    if (!node)
        return;
    node->setPosition(KelGetScreenPoint(x, y, alignment));
    // The factor replaces the node's own scale instead of multiplying it, so repeated calls do not
    // add up.
    if (scaleMode == EKEL_SCALE_X || scaleMode == EKEL_SCALE_XY)
        node->setScaleX(KEL_SCALE_X);
    if (scaleMode == EKEL_SCALE_Y || scaleMode == EKEL_SCALE_XY)
        node->setScaleY(KEL_SCALE_Y);
}

void setRelativePos(engine::Node* node, const engine::Vec2& offset, KelAlignment alignment,
                    EKelScale scaleMode) {
    setRelativePos(node, offset.x, offset.y, alignment, scaleMode);
}
