// Autoplay of the cake station: eats the treat bite by bite before the clock runs out.
#pragma once

#include "strategies/Strategy.h"

class EnjoyCakeStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_ENJOY_CAKE; }
    std::string name() const override { return "enjoy-cake"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
