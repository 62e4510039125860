// Autoplay of the simple-dialog pop-up (window id WINDOW_ID_SIMPLE_DIALOG).
#pragma once

#include "strategies/PopupStrategy.h"

// Gives the pop-up base this dialog's window id, name and button lists, and adds its own way of
// opening the dialog.
class SimpleDialogStrategy : public PopupStrategy {
  public:
    SimpleDialogStrategy()
        : PopupStrategy(WINDOW_ID_SIMPLE_DIALOG, "simple-dialog",
                        {"Btn_Continue", "Btn_Yes", "Btn_Ok", "Btn_Close"}, {},
                        {"Btn_No", "Btn_Close", "Btn_Continue", "Btn_Ok"}) {}
    bool reach(StrategyContext& context) override;
};
