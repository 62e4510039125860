// Base of every listener: its kind, its enabled switch and how it is registered
// (bound to a node in drawing order, or at a fixed priority).
#pragma once

#include "engine/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }

    // A listener disabled while it holds a touch gets nothing more of that touch, even
    // when it is enabled again before the touch ends.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    bool isRegistered() const { return registered_; }
    // The node it is bound to, or null for a fixed-priority listener.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Registration number, for a stable order among equals.
    unsigned long long order_ = 0;
    // Bumped when disabled or removed; a touch claim remembers the value it saw.
    unsigned claimEpoch_ = 0;
};

}  // namespace engine
