// Autoplay of the oven: lid, first bake, sesame shakes, second bake and the baked bun.
#pragma once

#include "strategies/Strategy.h"

class BakeBreadStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_BAKE_BREAD; }
    std::string name() const override { return "bake-bread"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
