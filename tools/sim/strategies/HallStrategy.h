// Autoplay of the hall: serves the customer who waits (a tap opens the order card) and
// otherwise looks around the room.
#pragma once

#include "strategies/Strategy.h"

class HallStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_HALL; }
    std::string name() const override { return "hall"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
