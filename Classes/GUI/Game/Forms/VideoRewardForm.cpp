// The video-gift pop-up: its layout, the request of a gift advert, and its closing.
#include "GUI/Game/Forms/VideoRewardForm.h"

#include "GUI/Game/Forms/PopupTools.h"
#include "Services/KelSDK.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Puts up a pop-up with one button that asks the host for a gift advert and one that closes the
// form. init succeeds only when the layout has loaded, and then takes the adverts behind it off
// the screen; the destructor brings the banner back. Closing by the button goes through closeForm
// after a short delay, and closing_ lets only the first call through.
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
    root_ = PopupTools::loadCentred(this, LAYOUT_FILE, "VideoRewardForm");
    if (!root_)
        return;
    hideSubWidgetByName(root_, "Panel_Spine");

    Widget* video = engine::ui::Helper::seekWidgetByName(root_, "Btn_Video");
    PopupTools::onTap(this, video, [this, video] {
        delayEnableWidget(video, REENABLE_SECONDS);
        onVideoTouched();
    });
    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    PopupTools::onTap(this, close, [this, close] {
        delayEnableWidget(close, REENABLE_SECONDS);
        delayExecute(this, CLOSE_DELAY_SECONDS, [this] { closeForm(nullptr); });
    });
    for (Widget* button : {video, close}) {
        // Either button may be absent from the layout, so each is tested before its delayed
        // appearance.
        if (button)
            delayShowNode(button, POP_IN_DELAY_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// The gift itself is granted by the navigation menu when the host reports the video.
void VideoRewardForm::onVideoTouched() {
    KelSDK* sdk = KelSDK::instance();
    // A gift video is preferred and the interstitial is the fallback. With neither ready the tap
    // does nothing and the form stays open.
    if (sdk->hasAwardVideoGiftAd())
        sdk->playVideoGiftAD(nullptr, nullptr);
    else if (sdk->hasAwardINTERSTITIALGiftAd())
        sdk->showGiftAD(nullptr, nullptr);
}

void VideoRewardForm::show() {
    PopupTools::showOverGameScene(this);
}

void VideoRewardForm::closeForm(engine::Ref* sender) {
    // A second close (back key and button together) must not report twice.
    if (closing_)
        return;
    closing_ = true;
    // The opener hears false on every close, whether or not an advert was played, and hears it
    // before the base form starts closing.
    if (getSubWindowCallback())
        getSubWindowCallback()(false);
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
