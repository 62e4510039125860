// Autoplay of the home screen: first into the arcade, and once hit the mouse is won,
// through the start button into the restaurant.
#pragma once

#include "strategies/Strategy.h"

class HomeStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_HOME; }
    std::string name() const override { return "home"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
