// The home screen (title, start, sound and mini-game entries).
#include "GUI/Game/Forms/HomeForm.h"

#include "engine/LayoutLoader.h"
#include "engine/Scene.h"

engine::Scene* HomeForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (HomeForm* form = create())
        scene->addChild(form);
    return scene;
}

bool HomeForm::init() {
    if (!Form::init())
        return false;
    if (engine::Node* root = engine::LayoutLoader::createNode(LAYOUT_FILE))
        addChild(root, 3);
    return true;
}
