// Autoplay of the home screen: into the arcade when its entry is shown and hit the mouse
// is not won yet, else through the start button into the restaurant.
#pragma once

#include "strategies/Strategy.h"

class HomeStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_HOME; }
    std::string name() const override { return "home"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The end of every way home.
    WayOut wayOut() const override { return WayOut::NONE; }
};
