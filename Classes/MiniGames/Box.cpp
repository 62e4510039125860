// One box of find the cat.
#include "MiniGames/Box.h"

#include "engine/ArmatureAnimation.h"

// Builds an autoreleased box from its armature, picks its idle movement by whether it hides the
// cat, and derives its rectangle from position and size.
Box* Box::create() {
    auto* box = new Box();
    if (!box->init(ARMATURE_NAME)) {
        // Not yet autoreleased at this point, so it is deleted by hand.
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void Box::playIdle() {
    playMovement(state_ == BOXSTATE_CAT ? MOVEMENT_IDLE_CAT : MOVEMENT_IDLE_EMPTY);
}

void Box::playMovement(int index) {
    if (engine::ArmatureAnimation* animation = getAnimation())
        animation->playWithIndex(index);
}

engine::Rect Box::collisionRect() const {
    const engine::Vec2& at = getPosition();
    const engine::Size& size = getContentSize();
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}
