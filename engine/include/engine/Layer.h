// A full-window node that may own touch and keyboard listeners; placed by its
// bottom-left corner while scaling and rotating about its centre.
#pragma once

#include "engine/EventKeyboard.h"
#include "engine/Node.h"

namespace engine {

class EventListenerKeyboard;

class Layer : public Node {
  public:
    static Layer* create() { return createAutoreleased<Layer>(); }
    ~Layer() override;
    bool init() override;

    // Routes key releases (and presses) to the virtual handlers below through a
    // listener bound to this layer.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event) {}
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event) {}

  private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
};

}  // namespace engine
