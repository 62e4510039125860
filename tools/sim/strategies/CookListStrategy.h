// Autoplay of the cook-list pop-up (window id WINDOW_ID_COOK_LIST).
#pragma once

#include "strategies/PopupStrategy.h"

class CookListStrategy : public PopupStrategy {
  public:
    CookListStrategy() : PopupStrategy(WINDOW_ID_COOK_LIST, "cook-list", {"Btn_Cook"}) {}
    bool reach(StrategyContext& context) override;
};
