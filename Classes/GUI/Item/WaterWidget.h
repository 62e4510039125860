// The water item: each hit streams a particle from its first effect point to the second.
#pragma once

#include "GUI/Item/ItemWidget.h"

class WaterWidget : public ItemWidget {
  public:
    static constexpr const char* PARTICLE_FILE = "animation/effect/effect_shui.plist";
    static constexpr float STREAM_MOVE_SECONDS = 2.0f;

    WaterWidget() : ItemWidget(ITEM_WATER) {}
    ~WaterWidget() override = default;

    // The owner hears of the hit first, then the particle starts.
    void onItemHit() override;
};
