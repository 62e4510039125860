// Autoplay of the toy shelf: opens each broken toy in turn for repair.
#pragma once

#include "strategies/Strategy.h"

class ToyStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_TOY; }
    std::string name() const override { return "toys"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
