// The alert pop-up: message and watch-video modes over "ui/UI_MessageBox.csb".
#include "GUI/Game/Forms/AlertDialog.h"

#include "GUI/Game/Forms/DialogTools.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Shows a pop-up in one of two modes, a message with buttons or the offer of a video, and reports
// the choice through a callback. The factories only store the settings; the interface is built on
// the first onEnter, so setters take effect if called before the dialog is shown. Presses and
// closeForm all end in closeDialog, which plays the closing animation and then calls back.
// closing_ lets just one of them through, and nativeAdShown_ links the layout, the delayed advert
// and its removal in onExit.
constexpr const char* PANEL_GAME = "Panel_Game";
constexpr const char* IMG_DIALOG = "Img_Dialog";
constexpr float DIALOG_Y_FACTOR = 0.65f;
// With a native advert under it the dialog sits higher and smaller.
constexpr float DIALOG_Y_FACTOR_WITH_AD = 0.75f;
constexpr float DIALOG_SCALE_WITH_AD = 0.83f;
constexpr float NATIVE_AD_DELAY_SECONDS = 0.5f;
constexpr float BUTTON_LOCK_SECONDS = 0.5f;
constexpr int NATIVE_AD_PLACEMENT_BOTTOM = 1;

}  // namespace

AlertDialog* AlertDialog::make(int messageId, bool confirm, int mode, Callback callback) {
    auto* dialog = new AlertDialog();
    // A failed init is cleaned up with delete, which is right only because autorelease has not
    // been called yet.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->messageId_ = messageId;
    dialog->confirmButtons_ = confirm;
    dialog->dialogMode_ = mode;
    dialog->dialogType_ = 0;
    dialog->callback_ = std::move(callback);
    return dialog;
}

AlertDialog* AlertDialog::createDialog(int messageId, bool confirm, Callback callback) {
    return make(messageId, confirm, MODE_MESSAGE, std::move(callback));
}

AlertDialog* AlertDialog::createWatchVideoDialog(Callback callback) {
    return make(WATCH_VIDEO_MESSAGE_ID, false, MODE_VIDEO, std::move(callback));
}

AlertDialog::~AlertDialog() = default;

void AlertDialog::show() {
    DialogTools::showOnRunningScene(this, "AlertDialog");
}

void AlertDialog::onEnter() {
    Form::onEnter();
    // A dialog moved to another parent enters again: it keeps the interface it has.
    if (built_)
        return;
    built_ = true;
    createUI();
    // Runs after createUI, so for a video dialog the flag comes too late to shrink the panel or
    // schedule an advert and matters only in onExit. In message mode the advert is hidden now and
    // shown by the delayed action half a second later.
    if (KelSDK::instance()->haveNativeAd()) {
        nativeAdShown_ = true;
        KelSDK::instance()->hideNativeAd();
    }
}

void AlertDialog::onExit() {
    Form::onExit();
    if (nativeAdShown_)
        KelSDK::instance()->hideNativeAd();
}

void AlertDialog::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    Widget* dialog = DialogTools::seek(root_, IMG_DIALOG);
    GTools::layoutCenter(dialog);
    // For a window 1000 high the dialog stands at 650, or at 750 once the message branch finds a
    // native advert.
    if (dialog)
        dialog->setPositionY(window.height * DIALOG_Y_FACTOR);

    Widget* panelDialog = DialogTools::seek(root_, "Panel_Dialog");
    Widget* panelVideo = DialogTools::seek(root_, "Panel_Video");
    if (dialogMode_ == MODE_MESSAGE) {
        if (KelSDK::instance()->haveNativeAd()) {
            if (dialog)
                dialog->setPositionY(window.height * DIALOG_Y_FACTOR_WITH_AD);
            nativeAdShown_ = true;
        }
        DialogTools::setVisible(panelDialog, true);
        DialogTools::setVisible(panelVideo, false);
        buildMessagePanel(panelDialog);
    } else if (dialogMode_ == MODE_VIDEO) {
        DialogTools::setVisible(panelDialog, false);
        DialogTools::setVisible(panelVideo, true);
        buildVideoPanel(panelVideo);
    }

    showFormAction(root_, PANEL_GAME, IMG_DIALOG, nativeAdShown_ ? DIALOG_SCALE_WITH_AD : 1.0f);
    if (nativeAdShown_) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(NATIVE_AD_DELAY_SECONDS), engine::CallFunc::create([] {
                 GTools::getInstance()->showNativeAd(NATIVE_AD_PLACEMENT_BOTTOM, true, true);
             })}));
    }
}

void AlertDialog::buildMessagePanel(engine::Node* panel) {
    if (!panel)
        return;
    engine::ui::Helper::setLabelText(DialogTools::seek(panel, "Label_Content"),
                                     DialogTools::messageText(messageId_));
    btnYes_ = DialogTools::seek(panel, "Btn_Yes");
    btnNo_ = DialogTools::seek(panel, "Btn_No");
    btnOk_ = DialogTools::seek(panel, "Btn_OK");
    for (Widget* button : {btnYes_, btnNo_, btnOk_}) {
        DialogTools::onTouchEnded(button, [this](engine::Ref* sender) { onButtonTouched(sender); });
    }
    // With confirm set, Yes and No are shown and OK is hidden; without it OK stands alone.
    DialogTools::setVisible(btnYes_, confirmButtons_);
    DialogTools::setVisible(btnNo_, confirmButtons_);
    DialogTools::setVisible(btnOk_, !confirmButtons_);
}

void AlertDialog::buildVideoPanel(engine::Node* panel) {
    if (!panel)
        return;
    engine::ui::Helper::setLabelText(DialogTools::seek(panel, "Label_Content"),
                                     DialogTools::messageText(messageId_));
    btnVideo_ = DialogTools::seek(panel, "Btn_Video");
    btnRate_ = DialogTools::seek(panel, "Btn_RATE");
    btnClose_ = DialogTools::seek(panel, "Btn_Close");
    if (btnVideo_) {
        // This tag is what the callback receives, so pressing the video button reports 10.
        btnVideo_->setTag(ALERT_DIALOG_BUTTON_VIDEO);
        DialogTools::onTouchEnded(btnVideo_,
                                  [this](engine::Ref* sender) { onButtonTouched(sender); });
        RepeatButtonAction(btnVideo_);
    }
    DialogTools::onTouchEnded(btnClose_, [this](engine::Ref* sender) { onCloseTouched(sender); });
    // Type 0 offers the video alone. For another type these three widgets keep the visibility the
    // layout gave them.
    if (dialogType_ == 0) {
        DialogTools::setVisible(btnVideo_, true);
        DialogTools::setVisible(btnRate_, false);
        DialogTools::setVisible(DialogTools::seek(panel, "Img_Star"), false);
    }
}

// The tag is stored before closeDialog, which reads it only when the animation ends. A sender that
// is no widget still closes the dialog and leaves the value at ALERT_DIALOG_BUTTON_NONE.
void AlertDialog::onButtonTouched(engine::Ref* sender) {
    if (closing_)
        return;
    DialogTools::playSound(SoundManage::SOUND_BUTTON);
    auto* button = dynamic_cast<Widget*>(sender);
    if (button) {
        pressedValue_ = button->getTag();
        delayEnableWidget(button, BUTTON_LOCK_SECONDS);
    }
    closeDialog(true);
}

void AlertDialog::onCloseTouched(engine::Ref* sender) {
    if (closing_)
        return;
    DialogTools::playSound(SoundManage::SOUND_BUTTON);
    if (auto* button = dynamic_cast<Widget*>(sender))
        delayEnableWidget(button, BUTTON_LOCK_SECONDS);
    closeDialog(false);
}

// A button press sets closing_ in the same call that stores its tag, so whenever this gets past
// the check the reported value is still ALERT_DIALOG_BUTTON_NONE, which is 1.
void AlertDialog::closeForm(engine::Ref* sender) {
    if (!closing_)
        closeDialog(true);
}

void AlertDialog::closeDialog(bool notify) {
    // Set before the animation starts, so presses during it are ignored and the callback cannot
    // run twice.
    closing_ = true;
    closeFormAction(root_, true, PANEL_GAME, IMG_DIALOG, [this, notify](engine::Node*) {
        // An empty callback counts as false here, so a dialog made without one simply closes.
        if (notify && callback_) {
            // The caller may open the next dialog from here; this one still lives.
            Callback callback = callback_;
            // The call goes through a local copy, so replacing the stored callback from inside it
            // does not destroy the function that is running.
            callback(pressedValue_);
        }
    });
}
