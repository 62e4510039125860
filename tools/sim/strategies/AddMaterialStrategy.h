// Autoplay of the mixing bowl: each portion of the recipe in order, dropped on the bowl and poured.
#pragma once

#include "strategies/Strategy.h"

class AddMaterialStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_ADD_MATERIAL; }
    std::string name() const override { return "add-material"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
