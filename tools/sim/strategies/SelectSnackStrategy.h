// Autoplay of the snack station: the snack the customer asked for.
#pragma once

#include "strategies/Strategy.h"

class SelectSnackStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_SELECT_SNACK; }
    std::string name() const override { return "snack"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
