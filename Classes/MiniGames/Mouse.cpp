// One running mouse of hit the mouse.
#include "MiniGames/Mouse.h"

namespace {

// Rows are indexed by the MOUSE value, so their order must match the enum. Row 2, the fast mouse,
// crosses in 1.5 s, scores 3 and costs 10 seconds when it escapes.
const Mouse::KindInfo KIND_TABLE[MOUSE_KIND_COUNT] = {
    {6, 7, 6.0f, 1, 2, "ani_suzi_2s.png"},
    {2, 3, 3.0f, 2, 5, "ani_suzi_5s.png"},
    {4, 5, 1.5f, 3, 10, "ani_suzi_10s.png"},
};

}  // namespace

const Mouse::KindInfo& Mouse::kindInfo(int kind) {
    return (kind >= 0 && kind < MOUSE_KIND_COUNT) ? KIND_TABLE[kind] : KIND_TABLE[MOUSE_PLAIN];
}

Mouse* Mouse::create(const std::string& armatureName, MOUSE kind) {
    auto* mouse = new Mouse();
    if (!mouse->init(armatureName)) {
        delete mouse;
        return nullptr;
    }
    // The caller gets an autoreleased object and must add it to a parent or retain it to keep it.
    mouse->autorelease();
    mouse->setMouse(kind);
    return mouse;
}

void Mouse::playMovement(int index) {
    engine::ArmatureAnimation* animation = getAnimation();
    if (!animation)
        return;
    animation->stop();
    animation->playWithIndex(index);
    // Clears any movement callback set earlier; code that wants one must set it after starting the
    // animation.
    animation->setMovementEventCallFunc(nullptr);
}

void Mouse::playRunAnimation() {
    playMovement(kindInfo(kind_).runMovement);
}

void Mouse::playDieAnimation() {
    playMovement(kindInfo(kind_).dieMovement);
}

// The position is the centre: a mouse at (650, 200) gives a rectangle with origin (570, 150).
engine::Rect Mouse::collisionRect() const {
    const engine::Vec2& at = getPosition();
    return engine::Rect(at.x - COLLISION_WIDTH / 2, at.y - COLLISION_HEIGHT / 2, COLLISION_WIDTH,
                        COLLISION_HEIGHT);
}
