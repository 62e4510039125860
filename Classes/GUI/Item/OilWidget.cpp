// The oil item's hit effect.
#include "GUI/Item/OilWidget.h"

#include "GUI/Item/IngredientEffects.h"

void OilWidget::onItemHit() {
    ItemWidget::onItemHit();
    IngredientEffects::startStream(render_, PARTICLE_FILE, STREAM_MOVE_SECONDS);
}
