// Autoplay of the frying station: oil, the patty the order still wants, both sides, the salt, off
// the heat and onto the dish.
#pragma once

#include "strategies/Strategy.h"

class CookingMeatStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_COOKING_MEAT; }
    std::string name() const override { return "cooking-meat"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
