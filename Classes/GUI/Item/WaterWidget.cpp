// The water item's hit effect.
#include "GUI/Item/WaterWidget.h"

#include "GUI/Item/IngredientEffects.h"

void WaterWidget::onItemHit() {
    ItemWidget::onItemHit();
    IngredientEffects::startStream(render_, PARTICLE_FILE, STREAM_MOVE_SECONDS);
}
