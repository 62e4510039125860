// Autoplay of the praise board (window id WINDOW_ID_WELLDONE): closed once its button is up.
#pragma once

#include "strategies/PopupStrategy.h"

class WelldoneStrategy : public PopupStrategy {
  public:
    WelldoneStrategy() : PopupStrategy(WINDOW_ID_WELLDONE, "welldone", {"Btn_Close"}) {}
    bool reach(StrategyContext& context) override;
};
