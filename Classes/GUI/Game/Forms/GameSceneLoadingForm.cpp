// The game scene's loading screen.
#include "GUI/Game/Forms/GameSceneLoadingForm.h"

#include "GUI/Game/Forms/GameScene.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"

engine::Scene* GameSceneLoadingForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (GameSceneLoadingForm* form = create())
        scene->addChild(form);
    return scene;
}

GameSceneLoadingForm::GameSceneLoadingForm() : LoadingScreenForm(WINDOW_ID_GAME_SCENE_LOADING) {}

GameSceneLoadingForm::~GameSceneLoadingForm() {
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_GROUP, false);
}

void GameSceneLoadingForm::fitNativeAdvert(engine::Node* holder) {
    if (!KelSDK::instance()->haveNativeAdLoad())
        return;
    engine::Size window = engine::Director::getInstance()->getWinSize();
    holder->setScale(0.7f);
    holder->setPositionY(window.height * 0.15f);
    // The skeleton sits low and small: the advert takes the top half of the screen.
    GTools::getInstance()->showNativeAd(0, true, false);
}

void GameSceneLoadingForm::finishLoadAction() {
    KelSDK::instance()->hideNativeAd();
    // Only the game scene owns a stage; its finishLoading removes this form, so nothing
    // of this form is touched after the call.
    if (auto* gameScene = dynamic_cast<GameScene*>(getParent()))
        gameScene->finishLoading();
}
