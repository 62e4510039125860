// Autoplay of the fridge station: opens the door and carries the five materials to their places.
#pragma once

#include "strategies/Strategy.h"

class GetMaterialStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_GET_MATERIAL; }
    std::string name() const override { return "get-material"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
