// Autoplay of the shop pop-up (window id WINDOW_ID_SHOP).
#pragma once

#include "strategies/PopupStrategy.h"

class ShopStrategy : public PopupStrategy {
  public:
    ShopStrategy() : PopupStrategy(WINDOW_ID_SHOP, "shop", {"Btn_Close"}) {}
    bool reach(StrategyContext& context) override;
};
