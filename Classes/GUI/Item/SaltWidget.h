// The salt item: each hit bursts a particle at each of its effect points.
#pragma once

#include "GUI/Item/ItemWidget.h"

class SaltWidget : public ItemWidget {
  public:
    static constexpr const char* PARTICLE_FILE = "particle/effect_shatang.plist";

    SaltWidget() : ItemWidget(ITEM_SALT) {}
    ~SaltWidget() override = default;

    // The owner hears of the hit first, then the particle starts.
    void onItemHit() override;
};
