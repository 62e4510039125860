// Autoplay of the box station: packs in the preselected open box.
#pragma once

#include "strategies/Strategy.h"

class SelectPackBoxStrategy : public Strategy {
  public:
    int screenId() const override { return WINDOW_ID_SELECT_PACK_BOX; }
    std::string name() const override { return "pack-box"; }
    bool act(StrategyContext& context, engine::Node* screen) override;
    bool reach(StrategyContext& context) override;
};
