// The enabled switch of listeners.
#include "engine/EventListener.h"

namespace engine {

void EventListener::setEnabled(bool enabled) {
    // Disabling ends the listener's part in the touch it holds, for good.
    if (enabled_ && !enabled)
        ++claimEpoch_;
    enabled_ = enabled;
}

}  // namespace engine
