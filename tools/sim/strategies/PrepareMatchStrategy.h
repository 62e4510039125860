// Autoplay of the match entry: Go (the sell dialog is answered by its own strategy).
#pragma once

#include "strategies/Strategy.h"

class PrepareMatchStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_PREPARE_MATCH; }
    std::string name() const override { return "prepare-match"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
