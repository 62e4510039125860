// Speed: scales the time its wrapped action receives.
#include "engine/Speed.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed: no action to run");
        return false;
    }
    inner_ = action;
    setSpeed(speed);
    return true;
}

Speed* Speed::clone() const {
    return create(inner_->clone(), speed_);
}

void Speed::setSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

double Speed::advance(double seconds) {
    const double leftover = inner_->advance(seconds * speed_);
    // The leftover is in the inner action's time; it goes back to ours.
    return speed_ > 0 ? leftover / speed_ : 0;
}

bool Speed::isDone() const {
    return inner_->isDone();
}

}  // namespace engine
