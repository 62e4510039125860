// Autoplay of the dress-up: one random outfit, then home to the hall.
#pragma once

#include "strategies/Strategy.h"

class ActorAvatarStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_ACTOR_AVATAR; }
    std::string name() const override { return "dress-up"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // Its Next button goes home to the hall; the back key does too.
    WayOut wayOut() const override { return WayOut::BUTTON; }
    bool leave(StrategyContext& context, engine::Node* screen) override;
};
