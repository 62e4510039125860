// Autoplay of the till: sorts the money, hands over the ticket and the tray.
#pragma once

#include "strategies/Strategy.h"

class CheckoutStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_CHECKOUT; }
    std::string name() const override { return "checkout"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The till swallows the back key: the order is paid to leave it.
    WayOut wayOut() const override { return WayOut::FINISH; }
    double leaveSeconds() const override { return 120; }
};
