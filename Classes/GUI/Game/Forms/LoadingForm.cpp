// The start-up loading screen.
#include "GUI/Game/Forms/LoadingForm.h"

#include "Entity/Animation/AniList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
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

void LoadingForm::onEnter() {
    LoadingScreenForm::onEnter();
    // The game's tables are read behind this screen, one a frame, so that no screen pays
    // for their first read when it opens.
    if (!isScheduled("read_tables")) {
        schedule(
            [this](float) {
                if (!readNextTable())
                    unschedule("read_tables");
            },
            0, "read_tables");
    }
}

bool LoadingForm::readNextTable() {
    const std::vector<std::string>& tables = ConfigDataCenter::allTablePaths();
    if (tablesRead_ < tables.size()) {
        ConfigDataCenter::instance()->table(tables[tablesRead_++]);
        return true;
    }
    // The records the first screens look up, built from the tables just read.
    ItemList::getInstance();
    AniList::getInstance();
    return false;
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
