// Autoplay of the free-coin pop-up (window id WINDOW_ID_FREE_COIN).
#pragma once

#include "strategies/PopupStrategy.h"

class FreeCoinStrategy : public PopupStrategy {
  public:
    FreeCoinStrategy()
        : PopupStrategy(WINDOW_ID_FREE_COIN, "free-coin", {"Btn_Close", "Btn_Exit"}) {}
    bool reach(StrategyContext& context) override;
};
