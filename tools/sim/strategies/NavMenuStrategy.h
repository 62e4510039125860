// Autoplay of the restaurant's menu bar: opens the arcade from the hall until hit the
// mouse is won; otherwise it leaves the play to the screen below.
#pragma once

#include "strategies/Strategy.h"

class NavMenuStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_NAV_MENU; }
    std::string name() const override { return "nav-menu"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The menu bar stays over every stage form: the screen below is left instead.
    WayOut wayOut() const override { return WayOut::NONE; }
};
