// Autoplay of the toy repair pop-up: sews, rubs clean or puts the parts back, as the toy
// asks.
#pragma once

#include "strategies/Strategy.h"

class ToyRepairStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_TOY_REPAIR; }
    std::string name() const override { return "toy-repair"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The repair swallows the back key: the toy is mended to leave it.
    WayOut wayOut() const override { return WayOut::FINISH; }
    double leaveSeconds() const override { return 120; }
};
