// Autoplay of hit the mouse: brings the hammer down on a lane whenever a running mouse is
// in that lane's strike zone; on the game-over panel it leaves with the win, or retries.
#pragma once

#include "strategies/Strategy.h"

class HitMouseStrategy : public Strategy {
  public:
    int screenId() const override { return SCREEN_HIT_MOUSE; }
    std::string name() const override { return "hit-mouse"; }
    engine::Node* find(engine::Scene* scene) const override;
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The back key pauses the game; the pause and game-over panels quit it.
    bool leave(StrategyContext& context, engine::Node* screen) override;
};
