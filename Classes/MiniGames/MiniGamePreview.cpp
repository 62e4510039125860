// The preview of one game.
#include "MiniGames/MiniGamePreview.h"

#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"

using engine::ui::Widget;

namespace {

// The game's pictures are decoded within the preview's first three quarters of a second,
// so that its start button does not wait for them.
constexpr int GAME_PREFETCH_FRAMES = 45;

// Must name the same game for an index as createGameLayer does, or the pictures of the wrong game
// are prefetched. An unknown index gives null, which skips the prefetch.
const char* gameLayout(int gameIndex) {
    switch (gameIndex) {
        case MINI_GAME_INDEX_HITMOUSE:
            return MiniHitMouseScene::LAYOUT;
        case MINI_GAME_INDEX_FINDCAT:
            return MiniFindCatScene::LAYOUT;
        case MINI_GAME_INDEX_FISHING:
            return MiniFishingScene::LAYOUT;
        default:
            return nullptr;
    }
}

}  // namespace

// The index is set after create() but before the scene runs, since build() reads it on the first
// onEnter. The pause and game-over layouts are prefetched together with the game's own.
engine::Scene* MiniGamePreview::createScene(int gameIndex) {
    engine::Scene* scene = engine::Scene::create();
    if (MiniGamePreview* layer = create()) {
        layer->setGameIndex(gameIndex);
        scene->addChild(layer);
    }
    if (const char* layout = gameLayout(gameIndex)) {
        engine::LayoutLoader::prefetchPictures(
            {layout, MiniBaseLayer::PAUSE_LAYOUT, MiniBaseLayer::GAMEOVER_LAYOUT},
            GAME_PREFETCH_FRAMES);
    }
    return scene;
}

// create() also runs the layer's init, so a game is fully set up here, before it has a scene.
// Callers must check for null.
MiniBaseLayer* MiniGamePreview::createGameLayer(int gameIndex) {
    switch (gameIndex) {
        case MINI_GAME_INDEX_HITMOUSE:
            return MiniHitMouseScene::create();
        case MINI_GAME_INDEX_FINDCAT:
            return MiniFindCatScene::create();
        case MINI_GAME_INDEX_FISHING:
            return MiniFishingScene::create();
        default:
            engine::log("MiniGamePreview: game %d cannot be played", gameIndex);
            return nullptr;
    }
}

// Building waits for the first onEnter because the index is not yet known when create() runs.
// built_ keeps a later onEnter from adding the layout a second time.
void MiniGamePreview::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
    if (built_)
        return;
    built_ = true;
    build();
}

void MiniGamePreview::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

// The start button is wired before the table row is looked up. With an unknown index the layout
// therefore keeps its own pictures, and a tap on start ends in createGameLayer's null.
void MiniGamePreview::build() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* root = engine::LayoutLoader::createNode(LAYOUT);
    if (!root)
        return;
    addChild(root);
    MiniGTools::layoutFrame(root);
    if (Widget* start = MiniGTools::seek(root, "Button_Start")) {
        MiniGTools::placeAtRight(start);
        start->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED)
                this->start();
        });
    }
    if (Widget* preview = MiniGTools::seek(root, "Image_Preview"))
        preview->setPosition(win.width / 2, win.height / 2);
    const MiniGameInfo* info = MiniGameInfo::get(gameIndex_);
    if (!info)
        return;
    if (auto* game = dynamic_cast<engine::ui::ImageView*>(MiniGTools::seek(root, "Image_Game")))
        game->loadTexture(info->previewImage);
    if (auto* title =
            dynamic_cast<engine::ui::ImageView*>(MiniGTools::seek(root, "Image_Name_Title")))
        title->loadTexture(info->titleImage);
}

// The layer is made first: if that fails, the preview stays on screen and the flag is not touched.
void MiniGamePreview::start() {
    MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_BUTTON);
    MiniBaseLayer* layer = createGameLayer(gameIndex_);
    if (!layer)
        return;
    MiniGTools::getInstance()->preloadAllEffect();
    // MiniGame::close reads this flag to tell the restaurant whether a game was played. It is
    // flushed at once so that it is already stored while the game runs.
    engine::UserDefault::getInstance()->setBoolForKey(MiniGame::HAS_RUN_KEY, true);
    engine::UserDefault::getInstance()->flush();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(scene);
}

void MiniGamePreview::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // Turned off before the change of scene, so a second release of the key cannot ask for another
    // one. Passing false keeps the flag that a game was started.
    setKeyboardEnabled(false);
    engine::Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
}
