// The hands that play a station: one finger at points of the design space and virtual
// time. The game tests' harness and the runner's recorded input both supply them, so the
// moves of a station are written once for both.
#pragma once

#include "engine/Geometry.h"

namespace engine {
class Scene;
}

class StationHands {
  public:
    virtual ~StationHands() = default;

    // Touch id 0; each event is delivered in a frame of its own.
    virtual void press(const engine::Vec2& at) = 0;
    virtual void move(const engine::Vec2& at) = 0;
    virtual void release(const engine::Vec2& at) = 0;
    // Lets that much virtual time pass.
    virtual void wait(double seconds) = 0;
    // The scene being played, where widgets are found by name.
    virtual engine::Scene* scene() const = 0;

    void tap(const engine::Vec2& at) {
        press(at);
        release(at);
    }
    // Press at `from`, `frames` moves along the line (the last one at `to`), release at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int frames);
};
