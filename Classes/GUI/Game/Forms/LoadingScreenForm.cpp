// The shared loading layout, skeleton and wait.
#include "GUI/Game/Forms/LoadingScreenForm.h"

#include "Framework/ScreenGlobals.h"
#include "Framework/lCGTools.h"
#include "Services/ResourceManager.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"

// Loads the resource group before any layout is built; LoadingForm's destructor removes its group
// again.
LoadingScreenForm::LoadingScreenForm(WINDOW_ID id) : Form(id) {
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_GROUP);
}

bool LoadingScreenForm::init() {
    if (!Form::init())
        return false;
    // Runs from init and not from the constructor, so the virtual addCover reaches the derived
    // class's override.
    createUI();
    return true;
}

void LoadingScreenForm::createUI() {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    rootNode_ = engine::LayoutLoader::createNode("ui/UI_Loading.csb");
    engine::Node* holder = nullptr;
    if (rootNode_) {
        addChild(rootNode_, 1);
        if (engine::Node* background = engine::ui::Helper::seekNodeByName(rootNode_, "Img_Bg")) {
            lCGTools::layoutScale(background);
            const engine::Vec2& at = background->getPosition();
            background->setPosition(at.x * GAME_SCALE_X, at.y * GAME_SCALE_Y);
        }
        // The layout must hold both nodes; a miss is reported as missing content.
        holder = engine::ui::Helper::seekNodeByName(rootNode_, "Img_Bg_Loading");
    }
    if (holder) {
        // The holder picture stays invisible; the skeleton inside it does not.
        holder->setCascadeOpacityEnabled(false);
        holder->setOpacity(0);
        // For a window of 1280 by 720 this is (640, 288), a little below the middle.
        holder->setPosition(window.width * 0.5f, window.height * 0.4f);
    }

    // Called after the layout is added: LoadingForm's card uses the same z of 1, so being added
    // later is what puts it on top.
    addCover();

    auto* skeleton = engine::SkeletonAnimation::createWithJsonFile(
        "skeleton/loading/loading.json", "skeleton/loading/loading.atlas", 1.0f);
    // The skeleton is shown only inside the holder, so both must exist; it plays once, without
    // looping.
    if (skeleton && holder) {
        trackEntry_ = skeleton->setAnimation(0, "animation", false);
        const engine::Size& size = holder->getContentSize();
        skeleton->setPosition(size.width * 0.5f, size.height * 0.5f);
        holder->addChild(skeleton);
    }
    if (holder)
        fitNativeAdvert(holder);

    // Started regardless of what loaded above, so a missing layout or skeleton cannot keep the
    // player on this screen. LoadingForm answers the call by going home.
    delayExecute(this, SHOW_SECONDS, [this] { onShownLongEnough(); });
}
