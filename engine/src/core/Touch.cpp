// One finger's locations over a touch.
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location, float windowHeight)
    : id_(id),
      location_(location),
      previous_(location),
      start_(location),
      windowHeight_(windowHeight) {}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
