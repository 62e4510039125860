// Autoplay of the eating contest: taps the player's plate until the match is judged.
#pragma once

#include "strategies/Strategy.h"

class MatchGameStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_MATCH_GAME; }
    std::string name() const override { return "match"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The contest swallows the back key: it runs its minute to the judging.
    WayOut wayOut() const override { return WayOut::FINISH; }
    double leaveSeconds() const override { return 120; }
};
