// The zero-length actions: visibility, placing, calls and removal of the node.
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

// Instant actions do their whole effect in a single update call, made by the first advance while
// done_ is unset. Each kind stores its argument in init, and clone passes that argument to create,
// so a copy carries the settings but no running state. The effects do nothing without a target and
// ignore the progress they are given.
double ActionInstant::advance(double seconds) {
    if (!done_) {
        // Marked first: the effect may stop or restart this very action.
        done_ = true;
        update(1.0f);
    }
    // No time is used up, so all of it is handed back: advance(0.016) returns 0.016. Only the
    // parameter is read after the effect, no member.
    return seconds;
}

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
void ToggleVisibility::update(float) {
    if (target_) {
        // Reads the visibility at the moment of running, so two toggles in a row cancel out.
        target_->setVisible(!target_->isVisible());
    }
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float) {
    if (target_) {
        target_->setPosition(position_);
    }
}

CallFunc* CallFunc::create(const std::function<void()>& callback) {
    return createAutoreleased<CallFunc>(callback);
}

bool CallFunc::init(const std::function<void()>& callback) {
    callback_ = callback;
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(callback_);
}

void CallFunc::update(float) {
    // Calling an empty std::function throws std::bad_function_call, so an action without a
    // callback is passed over silently, as is one without a target.
    if (target_ && callback_) {
        callback_();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& callback) {
    return createAutoreleased<CallFuncN>(callback);
}

bool CallFuncN::init(const std::function<void(Node*)>& callback) {
    callback_ = callback;
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(callback_);
}

void CallFuncN::update(float) {
    if (target_ && callback_) {
        callback_(target_);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    if (target_) {
        target_->removeFromParentAndCleanup(cleanup_);
    }
}

}  // namespace engine
