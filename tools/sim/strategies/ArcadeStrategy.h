// Autoplay of the arcade's screens that are no forms: its loading screen, the game list
// and the preview. The list opens hit the mouse until it is won, then leaves.
#pragma once

#include "strategies/Strategy.h"

class ArcadeLoadingStrategy : public Strategy {
  public:
    int screenId() const override { return SCREEN_ARCADE_LOADING; }
    std::string name() const override { return "arcade-loading"; }
    engine::Node* find(engine::Scene* scene) const override;
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // The arcade's loading screen gives way by itself.
    WayOut wayOut() const override { return WayOut::FINISH; }
};

class ArcadeListStrategy : public Strategy {
  public:
    int screenId() const override { return SCREEN_ARCADE_LIST; }
    std::string name() const override { return "arcade"; }
    engine::Node* find(engine::Scene* scene) const override;
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // From the home screen to the list.
    static bool reachList(StrategyContext& context);
};

class ArcadePreviewStrategy : public Strategy {
  public:
    int screenId() const override { return SCREEN_ARCADE_PREVIEW; }
    std::string name() const override { return "arcade-preview"; }
    engine::Node* find(engine::Scene* scene) const override;
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
    // From the home screen to the preview of hit the mouse.
    static bool reachPreview(StrategyContext& context);
};
