// Autoplay of the reward showcase: a look at the shelf, then back to the hall.
#pragma once

#include "strategies/Strategy.h"

class RewardShowStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_REWARD_SHOW; }
    std::string name() const override { return "showcase"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
