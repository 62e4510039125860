// A key press or release; the device back key arrives as KEY_BACK (code 6).
#pragma once

#include "engine/Event.h"

namespace engine {

class EventKeyboard : public Event {
  public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,
        // The desktop maps Escape onto the back key, so both names mean code 6.
        KEY_ESCAPE = 6,
        KEY_BACKSPACE = 7,
        KEY_ENTER = 35,
        KEY_SPACE = 59,
    };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(pressed) {}
    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace engine
