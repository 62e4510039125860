// The restaurant hall, the stage form the day is played on.
#include "GUI/Game/Forms/HallForm.h"

#include "engine/LayoutLoader.h"

bool HallForm::init() {
    if (!Form::init())
        return false;
    if (engine::Node* root = engine::LayoutLoader::createNode(LAYOUT_FILE))
        addChild(root, 0);
    return true;
}
