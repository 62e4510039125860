// The night form: stops the music, plays the fade from black to white and back, then
// starts the next day's game scene through a 1-second fade.
#include "GUI/Game/Forms/NightSceneForm.h"

#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

NightSceneForm* NightSceneForm::create() {
    return engine::createAutoreleased<NightSceneForm>();
}

NightSceneForm::NightSceneForm() : Form(WINDOW_ID_NIGHT_SCENE) {}

bool NightSceneForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void NightSceneForm::onExit() {
    Form::onExit();
}

void NightSceneForm::createUI() {
    SoundManage::instance()->stopMusic();
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (root_) {
        addChild(root_);
        if (engine::ui::Widget* center =
                engine::ui::Helper::seekWidgetByName(root_, "Img_Center")) {
            center->setCascadeOpacityEnabled(false);
            center->setOpacity(0);
            lCGTools::autoLayoutNode(center, SharedTools::LAYOUT_CENTER);
        }
    }

    skeleton_ = engine::SkeletonAnimation::createWithJsonFile(SKELETON_JSON, SKELETON_ATLAS, 1.0f);
    if (skeleton_) {
        skeleton_->setAnimation(0, ANIMATION_TO_WHITE, false);
        engine::TrackEntry* last = skeleton_->addAnimation(0, ANIMATION_TO_BLACK, false, 0);
        // The end of the last fade leads on; the animation's events are not used.
        if (last)
            skeleton_->setTrackEndListener(last, [this](engine::TrackEntry*) { onNightEnded(); });
        skeleton_->setPosition(0, 0);
        addChild(skeleton_);
        lCGTools::layoutScale(skeleton_);
    }
    SoundManage::instance()->playSound(SOUND_NIGHT);
}

void NightSceneForm::onNightEnded() {
    // An end can also be reported when the animation is torn down: one new day only.
    if (nextDayStarted_)
        return;
    nextDayStarted_ = true;
    if (GameScene* next = GameScene::scene())
        engine::Director::getInstance()->replaceSceneWithFade(FADE_SECONDS, next);
}
