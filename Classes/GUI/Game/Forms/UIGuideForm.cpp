// The hint overlay of the game scene (pointing hands and indicators).
#include "GUI/Game/Forms/UIGuideForm.h"

#include "engine/LayoutLoader.h"

bool UIGuideForm::init() {
    if (!Form::init())
        return false;
    if (engine::Node* root = engine::LayoutLoader::createNode(LAYOUT_FILE))
        addChild(root, 0);
    return true;
}
