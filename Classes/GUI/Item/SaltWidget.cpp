// The salt item's hit effect.
#include "GUI/Item/SaltWidget.h"

#include "GUI/Item/IngredientEffects.h"

void SaltWidget::onItemHit() {
    ItemWidget::onItemHit();
    IngredientEffects::startBursts(render_, PARTICLE_FILE);
}
