// A named event with an untyped payload, for engine parts that talk without knowing each other.
#pragma once

#include <string>

#include "engine/Event.h"

namespace engine {

class EventCustom : public Event {
  public:
    explicit EventCustom(const std::string& eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), eventName_(eventName), userData_(userData) {}
    const std::string& getEventName() const { return eventName_; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

  private:
    std::string eventName_;
    void* userData_;
};

}  // namespace engine
