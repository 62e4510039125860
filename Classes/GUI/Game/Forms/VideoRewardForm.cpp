// The video-gift pop-up: its layout, the request of a gift advert, and its closing.
#include "GUI/Game/Forms/VideoRewardForm.h"

#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

constexpr int SOUND_BUTTON = 50;
constexpr int Z_POPUP = 10;
constexpr float POP_IN_DELAY_SECONDS = 0.6f;
constexpr float REENABLE_SECONDS = 0.5f;
constexpr float CLOSE_DELAY_SECONDS = 0.2f;

}  // namespace

VideoRewardForm* VideoRewardForm::createInst() {
    return engine::createAutoreleased<VideoRewardForm>();
}

VideoRewardForm::~VideoRewardForm() {
    KelSDK::instance()->showBannerAD();
}

bool VideoRewardForm::init() {
    if (!Form::init())
        return false;
    createUI();
    if (!root_)
        return false;
    KelSDK* sdk = KelSDK::instance();
    sdk->hideOptAD();
    sdk->hideBannerAD();
    return true;
}

void VideoRewardForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("VideoRewardForm: cannot load %s", LAYOUT_FILE);
        return;
    }
    addChild(root_);
    hideSubWidgetByName(root_, "Panel_Spine");
    lCGTools::layoutCenter(engine::ui::Helper::seekWidgetByName(root_, "Img_Center"));

    Widget* video = engine::ui::Helper::seekWidgetByName(root_, "Btn_Video");
    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    if (video) {
        video->addTouchEventListener([this, video](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(video);
                SoundManage::instance()->playSound(SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                delayEnableWidget(video, REENABLE_SECONDS);
                onVideoTouched();
            }
        });
        delayShowNode(video, POP_IN_DELAY_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }
    if (close) {
        close->addTouchEventListener([this, close](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(close);
                SoundManage::instance()->playSound(SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                delayEnableWidget(close, REENABLE_SECONDS);
                delayExecute(this, CLOSE_DELAY_SECONDS, [this] { closeForm(nullptr); });
            }
        });
        delayShowNode(close, POP_IN_DELAY_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// The gift itself is granted by the navigation menu when the host reports the video.
void VideoRewardForm::onVideoTouched() {
    KelSDK* sdk = KelSDK::instance();
    if (sdk->hasAwardVideoGiftAd())
        sdk->playVideoGiftAD(nullptr, nullptr);
    else if (sdk->hasAwardINTERSTITIALGiftAd())
        sdk->showGiftAD(nullptr, nullptr);
}

void VideoRewardForm::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* scene = dynamic_cast<GameScene*>(running))
        scene->addPopLayer(this, Z_POPUP);
    else if (running)
        running->addChild(this, Z_POPUP);
}

void VideoRewardForm::closeForm(engine::Ref* sender) {
    // A second close (back key and button together) must not report twice.
    if (closing_)
        return;
    closing_ = true;
    if (getSubWindowCallback())
        getSubWindowCallback()(false);
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
