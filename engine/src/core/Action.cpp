// The start, stop and first-step rules every action shares.
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    firstStep_ = true;
    ++startSerial_;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float dt) {
    // The frame that starts an action evaluates it at elapsed 0; its dt happened before.
    const double seconds = firstStep_ ? 0.0 : static_cast<double>(dt);
    firstStep_ = false;
    advance(seconds);
}

}  // namespace engine
