// The oil item: each hit streams a particle from its first effect point to the second.
#pragma once

#include "GUI/Item/ItemWidget.h"

class OilWidget : public ItemWidget {
  public:
    static constexpr const char* PARTICLE_FILE = "particle/effect_you.plist";
    static constexpr float STREAM_MOVE_SECONDS = 2.0f;

    OilWidget() : ItemWidget(ITEM_OIL) {}
    ~OilWidget() override = default;

    // The owner hears of the hit first, then the particle starts.
    void onItemHit() override;
};
