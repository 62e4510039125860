// The navigation menu overlay of the game scene (back, coins, shop, adverts).
#include "GUI/Game/Forms/NavMenuForm.h"

#include "engine/LayoutLoader.h"

bool NavMenuForm::init() {
    if (!Form::init())
        return false;
    if (engine::Node* root = engine::LayoutLoader::createNode(LAYOUT_FILE))
        addChild(root, 0);
    return true;
}
