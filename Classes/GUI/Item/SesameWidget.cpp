// The sesame item's hit effect.
#include "GUI/Item/SesameWidget.h"

#include "GUI/Item/IngredientEffects.h"

void SesameWidget::onItemHit() {
    ItemWidget::onItemHit();
    IngredientEffects::startBursts(render_, PARTICLE_FILE);
}
