// One finger on the screen, in design points: y up for locations, y down for "in view".
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Touch() = default;
    // Starts a touch at `location` (design, y up) on a window `windowHeight` high.
    Touch(int id, const Vec2& location, float windowHeight);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // The same points with the origin top-left, y down.
    Vec2 getLocationInView() const { return toView(location_); }
    Vec2 getPreviousLocationInView() const { return toView(previous_); }
    Vec2 getStartLocationInView() const { return toView(start_); }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    Vec2 toView(const Vec2& p) const { return {p.x, windowHeight_ - p.y}; }

    int id_ = 0;
    Vec2 location_, previous_, start_;
    float windowHeight_ = 0;
};

}  // namespace engine
