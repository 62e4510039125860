// Autoplay of the cook-list pop-up (window id WINDOW_ID_COOK_LIST).
#pragma once

#include "strategies/PopupStrategy.h"

class CookListStrategy : public PopupStrategy {
  public:
    // The autoplayer cooks the order; a player on the way out closes the card.
    CookListStrategy()
        : PopupStrategy(WINDOW_ID_COOK_LIST, "cook-list", {"Btn_Cook"}, {"Btn_Close", "Btn_Exit"}) {
    }
    bool reach(StrategyContext& context) override;
};
