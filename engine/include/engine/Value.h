// Boxed values for payloads that must travel as engine objects (notifications).
#pragma once

#include "engine/Ref.h"

namespace engine {

class Integer : public Ref {
  public:
    static Integer* create(int value) { return createAutoreleased<Integer>(value); }
    Integer() = default;
    bool init(int value) {
        value_ = value;
        return true;
    }
    int getValue() const { return value_; }

  private:
    int value_ = 0;
};

}  // namespace engine
