// Autoplay of the alert-dialog pop-up (window id WINDOW_ID_ALERT_DIALOG).
#pragma once

#include "strategies/PopupStrategy.h"

class AlertDialogStrategy : public PopupStrategy {
  public:
    AlertDialogStrategy()
        : PopupStrategy(WINDOW_ID_ALERT_DIALOG, "alert-dialog", {"Btn_Yes", "Btn_OK", "Btn_Close"},
                        {}, {"Btn_No", "Btn_Close", "Btn_OK"}) {}
    bool reach(StrategyContext& context) override;
};
