// Autoplay of the night between two days: a tap goes on to the next morning.
#pragma once

#include "strategies/Strategy.h"

class NightSceneStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_NIGHT_SCENE; }
    std::string name() const override { return "night"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The night scene has no back key: its button starts the next day.
    WayOut wayOut() const override { return WayOut::FINISH; }
};
