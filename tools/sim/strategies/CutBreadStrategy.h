// Autoplay of the knife: carried onto the bun, it saws by itself.
#pragma once

#include "strategies/Strategy.h"

class CutBreadStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_CUT_BREAD; }
    std::string name() const override { return "cut-bread"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
