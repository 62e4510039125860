// The photo pop-up: the capture into a render texture, the three ways out and the bonus.
#include "GUI/Game/Forms/PhotoForm.h"

#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/StationTools.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Both names go to the opening and the closing action, so the two work on the same widgets.
// IMG_CAPTURE is also the frame that receives the picture.
constexpr const char* PANEL_GAME = "Panel_Game";
constexpr const char* IMG_CAPTURE = "Img_Capture";

}  // namespace

PhotoForm::~PhotoForm() = default;

bool PhotoForm::init() {
    return Form::init();
}

void PhotoForm::onEnter() {
    Form::onEnter();
    if (built_)
        return;
    // Set before building, so entering a scene again adds no second layout and takes no new
    // picture.
    built_ = true;
    createUI();
    // createUI has already hidden the native ad; half a second later it is hidden again together
    // with the banner, which onExit brings back.
    delayExecute(this, AD_HIDE_DELAY_SECONDS, [] {
        KelSDK::instance()->hideNativeAd();
        KelSDK::instance()->hideBannerAD();
    });
}

void PhotoForm::onExit() {
    Form::onExit();
    KelSDK::instance()->showBannerAD();
}

// Entering the scene is what leads to createUI and so to the picture, which is why the form to
// photograph must be chosen before this call. With no running scene the pop-up is only logged and
// never built.
void PhotoForm::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* scene = dynamic_cast<GameScene*>(running))
        scene->addPopLayer(this, FORM_Z_POPUP);
    else if (running)
        running->addChild(this, FORM_Z_POPUP);
    else
        engine::log("PhotoForm: no scene to show on");
}

void PhotoForm::createUI() {
    StationTools::playSound(SOUND_OPEN);
    if (GTools::getInstance()->canShowRandomPopAd())
        showRandomPopAD(1.0f);
    // Without the layout there are no buttons and no render texture; saveCapturePicture checks for
    // the missing texture.
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    Widget* frame = Helper::seekWidgetByName(root_, IMG_CAPTURE);
    lCGTools::layoutCenter(frame);
    if (Widget* border = Helper::seekWidgetByName(root_, "ImgFrame"))
        border->setLocalZOrder(Z_FRAME);

    // Share and email raise their flag before saving because onSaved reads it to choose what to do
    // with the file. The isSaving checks keep a second tap from changing the flags while a write
    // is under way.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Btn_Close",
         [this] {
             StationTools::playSound(SoundManage::SOUND_POPUP_CLOSE);
             closeForm(nullptr);
         }},
        {"Btn_Share",
         [this] {
             StationTools::playSound(SoundManage::SOUND_BUTTON);
             if (isSaving())
                 return;
             shareFlag_ = true;
             saveCapturePicture();
         }},
        {"Btn_Email",
         [this] {
             StationTools::playSound(SoundManage::SOUND_BUTTON);
             if (isSaving())
                 return;
             emailFlag_ = true;
             saveCapturePicture();
         }},
        {"Btn_Photos",
         [this] {
             StationTools::playSound(SOUND_OPEN);
             if (isSaving())
                 return;
             // With both flags down, onSaved takes its last branch and shows the "saved" message.
             clearPendingAction();
             saveCapturePicture();
             KelSDK::instance()->showPopAD(AD_PLACE);
         }},
    };
    // The array is gone when createUI returns, so each listener keeps its own copy of the action.
    // A button missing from the layout is skipped.
    for (const auto& [name, action] : buttons) {
        if (Widget* button = Helper::seekWidgetByName(root_, name))
            button->addClickEventListener([action = action](engine::Ref*) { action(); });
    }

    shareBadge_ = Helper::seekWidgetByName(root_, "Ima_Share");
    // The badge shows until payShareBonus sets SHARED_KEY; after that it stays hidden on later
    // openings too, even when a new bonus is due.
    if (shareBadge_)
        shareBadge_->setVisible(
            !engine::UserDefault::getInstance()->getBoolForKey(SHARED_KEY, false));

    engine::Size win = engine::Director::getInstance()->getWinSize();
    capture_ =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                      engine::Texture2D::PixelFormat::RGBA8888);
    if (capture_ && frame) {
        capture_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size& frameSize = frame->getContentSize();
        capture_->setPosition(frameSize.width / 2, frameSize.height / 2);
        // This scale remains only if the texture reports an empty size; otherwise the fit to the
        // frame below replaces it.
        capture_->setScale(CAPTURE_SCALE);
        if (engine::Sprite* logo = engine::Sprite::create(LOGO_PICTURE)) {
            const engine::Size& logoSize = logo->getContentSize();
            // In a window 1000 wide, a logo of 200 by 100 is placed at x = 1000 - 0.6 * 200 = 880
            // and y = 70.
            logo->setPosition(win.width - CAPTURE_SCALE * logoSize.width, 0.7f * logoSize.height);
            // Without the form (none set, or gone) the frame shows an empty picture.
            if (Form* form = UIManager::findForm(captureFormId_)) {
                // Only what is visited between begin and end lands in the texture, so the pop-up
                // itself is not in the picture. The logo is drawn after the form in order to lie
                // on top of it.
                capture_->begin();
                capture_->visitNode(form);
                capture_->visitNode(logo);
                capture_->end();
            }
        }
        frame->addChild(capture_);
        const engine::Size& captureSize = capture_->getContentSize();
        // Width and height are fitted separately, so the picture fills the frame exactly but may
        // be stretched: a 1000 by 600 texture in a 500 by 330 frame gets 0.5 and 0.55.
        if (captureSize.width > 0 && captureSize.height > 0)
            capture_->setScale(frameSize.width / captureSize.width,
                               frameSize.height / captureSize.height);
    }
    showFormAction(root_, PANEL_GAME, IMG_CAPTURE, 1.0f);
    KelSDK::instance()->hideNativeAd();
}

void PhotoForm::closeForm(engine::Ref* sender) {
    if (closing_ || isSaving())
        return;
    // Raised first, so further taps during the closing action do nothing.
    closing_ = true;
    Form::closeForm(sender);
    closeFormAction(root_, true, PANEL_GAME, IMG_CAPTURE);
}

void PhotoForm::clearPendingAction() {
    shareFlag_ = false;
    emailFlag_ = false;
}

void PhotoForm::saveCapturePicture() {
    if (isSaving())
        return;
    std::string path = KelSDK::instance()->getCaptureImgPath();
    // The flags are dropped on this way out, or a share that never happened would be carried out
    // by the next save.
    if (path.empty() || !capture_) {
        engine::log("PhotoForm: no picture path from the host, nothing saved");
        clearPendingAction();
        return;
    }
    // A non-empty path is what isSaving reports, blocking the buttons and the closing. It is set
    // before saveToFile so that even an immediate answer finds it and can clear it.
    savingPath_ = path;
    // Kept alive until the write answers, even if the pop-up left its scene meanwhile.
    engine::RefPtr<PhotoForm> self(this);
    capture_->saveToFile(path, [self](bool success, const std::string& fullPath) {
        self->onSaved(success, fullPath);
    });
}

// Each way out empties savingPath_, which lets the player save again or close the pop-up. On
// success the file is handed to the host first, then shared, mailed or confirmed by a message, in
// that order of precedence.
void PhotoForm::onSaved(bool success, const std::string& fullPath) {
    if (!success) {
        engine::log("PhotoForm: the picture could not be written to \"%s\"", fullPath.c_str());
        savingPath_.clear();
        clearPendingAction();
        return;
    }
    KelSDK* sdk = KelSDK::instance();
    // Kept as designed: the picture goes to whatever full path the app's host side gives.
    sdk->flushCapturePicture(fullPath);
    if (shareFlag_) {
        // Only the bonus depends on the waiting time; the share itself goes ahead either way.
        if (isShopRewardAvailable()) {
            setLastRewardDateTime(GTools::currentMachineTime());
            // Kept as designed: the share bonus is paid when the share starts, not when it ends.
            payShareBonus();
        }
        sdk->share("");
        shareFlag_ = false;
    } else if (emailFlag_) {
        sdk->shareToEmail(fullPath);
        emailFlag_ = false;
    } else if (AlertDialog* saved = AlertDialog::createDialog(MESSAGE_SAVED, false, nullptr)) {
        saved->show();
    }
    savingPath_.clear();
}

void PhotoForm::payShareBonus() {
    if (shareBadge_)
        shareBadge_->setVisible(false);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SHARED_KEY, true);
    store->flush();
    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_INT_COIN, save->getIntSave(SAVE_ID_INT_COIN, 0) + SHARE_BONUS_COINS);
    auto* center = engine::NotificationCenter::getInstance();
    // Posted after the coins are stored, so a listener that reads the save gets the new total.
    center->postNotification("ENotify_Refresh");
    center->postNotification("ENotify_RefreshCoin");
    delayExecute(this, BONUS_DELAY_SECONDS, [this] {
        if (BuySuccessForm* popup =
                BuySuccessForm::create(BONUS_PICTURE, 0, 1.0f, nullptr, SHARE_BONUS_COINS))
            addChild(popup, FORM_Z_POPUP);
    });
}

// Before the first bonus this gives 0, so the elapsed time equals the whole machine time and the
// first share pays once that exceeds the wait.
int64_t PhotoForm::getLastRewardDateTime() const {
    return engine::UserDefault::getInstance()->getIntegerForKey(SHARE_TIME_KEY, 0);
}

void PhotoForm::setLastRewardDateTime(int64_t seconds) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(SHARE_TIME_KEY, static_cast<int>(seconds));
    store->flush();
}

bool PhotoForm::isShopRewardAvailable() const {
    int64_t elapsed = GTools::currentMachineTime() - getLastRewardDateTime();
    // The comparison is strict and in whole seconds: 86399 elapsed pays nothing, 86400, a full 24
    // hours, pays. A stored time later than now gives a negative value and no bonus.
    return elapsed > SHARE_BONUS_WAIT_SECONDS;
}
