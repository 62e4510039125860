// The start-up loading screen.
#include "GUI/Game/Forms/LoadingForm.h"

#include "GUI/Game/Forms/HomeForm.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

engine::Scene* LoadingForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (LoadingForm* form = create())
        scene->addChild(form);
    // The home screen's pictures are decoded behind the start-up loading screen, within
    // three quarters of it.
    engine::LayoutLoader::prefetchPictures({HomeForm::LAYOUT_FILE, HomeForm::EFFECT_FILE},
                                           int(SHOW_SECONDS * 60 * 3 / 4));
    return scene;
}

LoadingForm::LoadingForm() : LoadingScreenForm(WINDOW_ID_LOADING) {}

LoadingForm::~LoadingForm() {
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_GROUP, true);
}

void LoadingForm::addCover() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* card = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width,
                                            window.height);
    card->setName("Layer_WhiteCard");
    addChild(card, 1);
    if (engine::Sprite* picture = engine::Sprite::create(CARD_PICTURE)) {
        picture->setPosition(window.width * 0.5f, window.height * 0.5f);
        card->addChild(picture);
    }
}

void LoadingForm::goHome() {
    KelSDK* host = KelSDK::instance();
    host->hideNativeAd();
    engine::Director::getInstance()->replaceScene(HomeForm::scene());
}
