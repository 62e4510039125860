// Keyboard listener; keys go to listeners topmost node first until one stops propagation.
#pragma once

#include <functional>

#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
