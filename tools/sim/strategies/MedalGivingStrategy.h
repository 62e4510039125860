// Autoplay of the podium: Next once it shows (the reward dialog is answered by its own strategy).
#pragma once

#include "strategies/Strategy.h"

class MedalGivingStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_MEDAL_GIVING; }
    std::string name() const override { return "medal"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The podium swallows the back key: its Next button leaves it.
    WayOut wayOut() const override { return WayOut::FINISH; }
    double leaveSeconds() const override { return 60; }
};
