// Autoplay of the topping station: the layers the order asks for, then the top bun.
#pragma once

#include "strategies/Strategy.h"

class AddAccessoryStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_ADD_ACCESSORY; }
    std::string name() const override { return "add-accessory"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
