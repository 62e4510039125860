// Single-touch listener: began claims the touch (return true); moved, ended and
// cancelled then go to the claimers only. A swallowing claimer hides the touch from
// the listeners below it.
#pragma once

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create() {
        return createAutoreleased<EventListenerTouchOneByOne>();
    }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    bool swallowTouches_ = false;
};

}  // namespace engine
