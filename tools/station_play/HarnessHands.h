// Station hands on a bare headless harness (the game tests): touches go straight to the
// director and time passes exactly as asked, the last frame shortened.
#pragma once

#include "StationHands.h"
#include "engine/headless/Harness.h"

class HarnessHands : public StationHands {
  public:
    explicit HarnessHands(engine::headless::Harness& harness) : harness_(harness) {}

    void press(const engine::Vec2& at) override { harness_.press(at); }
    void move(const engine::Vec2& at) override { harness_.move(at); }
    void release(const engine::Vec2& at) override { harness_.release(at); }
    void wait(double seconds) override { harness_.advance(seconds); }
    engine::Scene* scene() const override { return harness_.runningScene(); }

  private:
    engine::headless::Harness& harness_;
};
