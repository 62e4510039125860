// The arcade's loading screen.
#include "MiniGames/MiniLoadingLayer.h"

#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGamePreview.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"

// Shows the loading layout for three seconds and then replaces the scene with the game list. The
// first onEnter runs build, which collects the dots and starts two timers: a repeating tick that
// moves the dots on and a single finish that ends the screen. While they run, the pictures of the
// next two layouts are prefetched. finish stops the tick and hides the native advert before it
// changes the scene.
engine::Scene* MiniLoadingLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MiniLoadingLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

void MiniLoadingLayer::prefetchPictures(int frames) {
    engine::LayoutLoader::prefetchPictures({LAYOUT}, frames);
}

MiniLoadingLayer* MiniLoadingLayer::create() {
    return engine::createAutoreleased<MiniLoadingLayer>();
}

// A node can enter the stage more than once, for example when a scene pushed over it is popped.
// built_ keeps a second entry from adding the layout and the timers again.
void MiniLoadingLayer::onEnter() {
    engine::Layer::onEnter();
    if (built_)
        return;
    built_ = true;
    build();
}

void MiniLoadingLayer::build() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* root = engine::LayoutLoader::createNode(LAYOUT);
    if (root) {
        addChild(root);
        MiniGTools::fillWindow(MiniGTools::seek(root, "Image_Bg"));
        if (engine::Node* loading = MiniGTools::seek(root, "Image_Loading")) {
            loading->setPosition(win.width / 2, win.height / 2);
            // A loaded advert needs room, so the picture moves down by half its height: in a
            // window 640 high, a picture 100 high goes from y 320 to 270.
            if (MiniGTools::getInstance()->isNativeAdLoaded()) {
                loading->setPositionY(win.height / 2 - loading->getContentSize().height / 2);
                MiniGTools::getInstance()->showLoadingNativeAd();
            }
        }
        // The layout numbers its dots from 1. A missing dot is skipped, so dots_ may hold fewer
        // than DOT_COUNT entries and tick goes by its real size.
        for (int i = 1; i <= DOT_COUNT; ++i) {
            if (engine::Node* dot =
                    MiniGTools::seek(root, "Image_Loading_Dot" + std::to_string(i))) {
                dot->setVisible(false);
                dots_.push_back(dot);
            }
        }
    }
    schedule([this](float) { tick(); }, TICK_SECONDS, "loading_tick");
    // The prefetch below gets 3 * 60 * 3 / 4 = 135 frames, or 2.25 s at 60 frames a second, which
    // leaves a margin before finish.
    scheduleOnce([this](float) { finish(); }, SHOW_SECONDS, "loading_done");
    // The game list's and the preview's pictures are decoded behind this screen, within
    // three quarters of it.
    engine::LayoutLoader::prefetchPictures({MiniGame::LAYOUT, MiniGamePreview::LAYOUT},
                                           int(SHOW_SECONDS * 60 * 3 / 4));
}

void MiniLoadingLayer::tick() {
    // The cycle has one step more than there are dots, so that it includes an empty step: counts
    // 0, 1, 2, 3, 4 show 0, 1, 2, 3, 0 dots.
    int shown = tickCount_ % (DOT_COUNT + 1);
    for (size_t i = 0; i < dots_.size(); ++i)
        dots_[i]->setVisible(static_cast<int>(i) < shown);
    ++tickCount_;
}

void MiniLoadingLayer::finish() {
    unschedule("loading_tick");
    MiniGTools::getInstance()->hideNativeAd();
    engine::Director::getInstance()->replaceScene(MiniGame::createScene());
}
