// The yeast item: each hit streams a particle from its first effect point to the second.
#pragma once

#include "GUI/Item/ItemWidget.h"

class YeastWidget : public ItemWidget {
  public:
    static constexpr const char* PARTICLE_FILE = "particle/effect_jiaomufen.plist";
    static constexpr float STREAM_MOVE_SECONDS = 1.8f;

    YeastWidget() : ItemWidget(ITEM_YEAST) {}
    ~YeastWidget() override = default;

    // The owner hears of the hit first, then the particle starts.
    void onItemHit() override;
};
