// The yeast item's hit effect.
#include "GUI/Item/YeastWidget.h"

#include "GUI/Item/IngredientEffects.h"

void YeastWidget::onItemHit() {
    ItemWidget::onItemHit();
    IngredientEffects::startStream(render_, PARTICLE_FILE, STREAM_MOVE_SECONDS);
}
