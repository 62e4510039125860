// Listener for custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/EventCustom.h"
#include "engine/EventListener.h"

namespace engine {

// Ties one event name to one callback. create() passes both on to init(), which stores them, and
// invoke() later hands the event to the callback.
class EventListenerCustom : public EventListener {
  public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback) {
        return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
    }
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    bool init(const std::string& eventName, Callback callback) {
        eventName_ = eventName;
        callback_ = std::move(callback);
        return true;
    }

    const std::string& getEventName() const { return eventName_; }
    // The event's name is not compared with eventName_ here, so the caller has to match the two
    // first.
    void invoke(EventCustom* event) const {
        // Calling an empty std::function throws, so a listener without a callback ignores the
        // event.
        if (callback_)
            callback_(event);
    }

  private:
    std::string eventName_;
    Callback callback_;
};

}  // namespace engine
