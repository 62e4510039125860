// Autoplay of the rate pop-up (window id WINDOW_ID_RATE).
#pragma once

#include "strategies/PopupStrategy.h"

class RateStrategy : public PopupStrategy {
  public:
    RateStrategy() : PopupStrategy(WINDOW_ID_RATE, "rate", {"Btn_Close", "Btn_Exit"}) {}
    bool reach(StrategyContext& context) override;
};
