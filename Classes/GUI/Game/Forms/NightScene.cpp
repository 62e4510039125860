// The scene of the night between two game days.
#include "GUI/Game/Forms/NightScene.h"

#include "GUI/Game/Forms/NightSceneForm.h"
#include "engine/Scene.h"

engine::Scene* NightScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (NightSceneForm* form = NightSceneForm::create())
        scene->addChild(form);
    return scene;
}
