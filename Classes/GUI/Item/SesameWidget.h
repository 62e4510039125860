// The sesame item: each hit bursts a particle at each of its effect points.
#pragma once

#include "GUI/Item/ItemWidget.h"

class SesameWidget : public ItemWidget {
  public:
    static constexpr const char* PARTICLE_FILE = "particle/effect_zhima.plist";

    SesameWidget() : ItemWidget(ITEM_SESAME) {}
    ~SesameWidget() override = default;

    // The owner hears of the hit first, then the particle starts.
    void onItemHit() override;
};
