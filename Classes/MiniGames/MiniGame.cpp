// The arcade's game list.
#include "MiniGames/MiniGame.h"

#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Where the three pictures stand, as parts of the window width.
constexpr float ITEM_X_SHARES[MiniGame::ITEM_COUNT] = {0.2f, 0.5f, 0.8f};

}  // namespace

// Passing true starts a fresh visit: the stored "a game was started" flag is cleared and
// returnGameMainScene is armed again. Passing false, as the preview's back key does, keeps the
// flag, so a game started earlier in the visit still counts when the list is closed.
engine::Scene* MiniGame::loadMiniGame(bool fromRestaurant) {
    if (fromRestaurant) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(HAS_RUN_KEY, false);
        store->flush();
        MiniGTools::getInstance()->resetLeaving();
    }
    return MiniLoadingLayer::createScene();
}

engine::Scene* MiniGame::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MiniGame* layer = create())
        scene->addChild(layer);
    return scene;
}

// A layout that fails to load does not fail init: the layer then stands without its widgets, and
// root_ and closeButton_ stay null.
bool MiniGame::init() {
    if (!engine::Layer::init())
        return false;
    createUI();
    return true;
}

void MiniGame::createUI() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    root_ = engine::LayoutLoader::createNode(LAYOUT);
    if (!root_)
        return;
    addChild(root_);
    MiniGTools::layoutFrame(root_);
    closeButton_ = MiniGTools::seek(root_, "Button_Close");
    MiniGTools::placeAtRight(closeButton_);
    if (closeButton_) {
        closeButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) {
                MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_BUTTON);
                close(closeButton_);
            }
        });
    }

    auto* list = dynamic_cast<engine::ui::ListView*>(MiniGTools::seek(root_, "ListView_Items"));
    Widget* panelTop = MiniGTools::seek(root_, "Panel_Top");
    float topHeight = panelTop ? panelTop->getContentSize().height : 0;
    if (!list)
        return;
    // The list takes the window's height less the top panel; with a window 640 high and a panel of
    // 100 it becomes 540 high.
    list->setContentSize(engine::Size(win.width, win.height - topHeight));
    Widget* model = MiniGTools::seek(list, "Panel_Row");
    if (!model)
        return;
    // The model leaves the list before it is cloned, so this reference keeps it alive once its
    // parent lets go of it.
    engine::RefPtr<Widget> keepModel(model);
    model->removeFromParent();
    Widget* row = model->clone();
    row->setContentSize(engine::Size(win.width, row->getContentSize().height));
    list->pushBackCustomItem(row);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        auto* item = dynamic_cast<engine::ui::ImageView*>(
            MiniGTools::seek(row, "Item_" + std::to_string(i + 1)));
        const MiniGameInfo* info = MiniGameInfo::get(i);
        if (!item || !info)
            continue;
        item->loadTexture(info->listImage);
        item->setPositionX(win.width * ITEM_X_SHARES[i]);
        // The tag carries the game index to onItemTouch, which hands it to the preview. Names
        // count from 1 and indexes from 0, so "Item_1" opens game 0.
        item->setTag(i);
        item->setTouchEnabled(true);
        item->addTouchEventListener([this, item](engine::Ref*, Widget::TouchEventType type) {
            onItemTouch(item, static_cast<int>(type));
        });
    }
    list->doLayout();

    // Reached only when both the list and its model row were found; the early returns above skip
    // the adverts too.
    MiniGTools::getInstance()->showNormalPopAd();
    MiniGTools::getInstance()->showBannerAd();
}

void MiniGame::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
}

void MiniGame::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

// The picture grows while pressed and returns to normal size on a move, a cancel or a release.
// Only the release opens the preview, with the game index read from the tag.
void MiniGame::onItemTouch(Widget* item, int type) {
    switch (static_cast<Widget::TouchEventType>(type)) {
        case Widget::TouchEventType::BEGAN:
            item->setScale(ITEM_PRESSED_SCALE);
            break;
        case Widget::TouchEventType::MOVED:
        case Widget::TouchEventType::CANCELED:
            item->setScale(1.0f);
            break;
        case Widget::TouchEventType::ENDED:
            MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_BUTTON);
            item->setScale(1.0f);
            engine::Director::getInstance()->replaceScene(
                MiniGamePreview::createScene(item->getTag()));
            break;
    }
}

void MiniGame::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    close(closeButton_);
}

// The keyboard goes off and the button is disabled first, so that a second press does not start
// leaving again. The result depends on the stored flag alone: it tells whether a game was started,
// not how it ended, and a flag that was never written reads as not played.
void MiniGame::close(Widget* button) {
    setKeyboardEnabled(false);
    MiniGTools::delayEnableWidget(button);
    bool played = engine::UserDefault::getInstance()->getBoolForKey(HAS_RUN_KEY, false);
    MiniGTools::getInstance()->returnGameMainScene(played ? MINI_GAME_RESULT_PLAYED
                                                          : MINI_GAME_RESULT_NOT_PLAYED);
}
