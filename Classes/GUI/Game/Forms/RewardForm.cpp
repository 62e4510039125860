// The coin offer pop-up: its three buttons, the video payment and the reward pop-up.
#include "GUI/Game/Forms/RewardForm.h"

#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/PopupTools.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/LayoutLoader.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// The two offers are given a 0.3 s delay and the close button 0.6 s, so the offers come up before
// the way out.
constexpr float MINI_GAME_REVEAL_SECONDS = 0.3f;
constexpr float VIDEO_REVEAL_SECONDS = 0.3f;
constexpr float CLOSE_REVEAL_SECONDS = 0.6f;
constexpr float DOUBLE_TAP_SECONDS = 0.5f;

// Writes the amount into the button's Txt_Gold label. A button without such a text widget is left
// as it is.
void showGold(Widget* button, int coins) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(button, "Txt_Gold")))
        text->setString(std::to_string(coins));
}

}  // namespace

RewardForm* RewardForm::create() {
    return engine::createAutoreleased<RewardForm>();
}

RewardForm::RewardForm() : Form(WINDOW_ID_REWARD) {
    KelSDK::instance()->hideBannerAD();
}

// The callback is tied to destruction and not to a button, so it runs whichever way the form
// ended. The object is already being torn down by then, so the callback must not use the form.
RewardForm::~RewardForm() {
    if (callback_)
        callback_();
}

bool RewardForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // A missing layout does not fail init. createUI returns early, and the form stays without
    // content.
    return true;
}

void RewardForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    const engine::Size& screen = getScreenSize();
    // The dialog is placed at the middle of the actual screen: on a 1136 by 640 screen, that is
    // (568, 320).
    if (Widget* center = Helper::seekWidgetByName(root_, DIALOG_NAME))
        center->setPosition(engine::Vec2(screen.width * 0.5f, screen.height * 0.5f));

    btnMiniGame_ = Helper::seekWidgetByName(root_, "Btn_Minigame");
    if (btnMiniGame_) {
        btnMiniGame_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchMiniGame(s, t); });
        delayShowNode(btnMiniGame_, MINI_GAME_REVEAL_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
        showGold(btnMiniGame_, MINI_GAME_COINS);
    }
    btnVideo_ = Helper::seekWidgetByName(root_, "Btn_Video");
    if (btnVideo_) {
        btnVideo_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchVideo(s, t); });
        delayShowNode(btnVideo_, VIDEO_REVEAL_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
        showGold(btnVideo_, VIDEO_COINS);
    }
    btnClose_ = Helper::seekWidgetByName(root_, "Btn_Close");
    if (btnClose_) {
        btnClose_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchClose(s, t); });
        delayShowNode(btnClose_, CLOSE_REVEAL_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }
    showFormAction(root_, PANEL_NAME, DIALOG_NAME, 1.0f);
}

void RewardForm::show() {
    PopupTools::showOverGameScene(this, FORM_Z_POPUP);
}

// The press gives feedback on BEGAN and the action waits for ENDED. MOVED and CANCELED are
// ignored, so a finger that slides off starts nothing.
void RewardForm::onTouchMiniGame(engine::Ref* sender, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(btnMiniGame_);
        SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
        return;
    }
    if (type != Widget::TouchEventType::ENDED)
        return;
    delayEnableWidget(btnMiniGame_, DOUBLE_TAP_SECONDS);
    delayExecute(this, BUTTON_DELAY_SECONDS, [this] {
        // The flag is copied into the inner callback, which therefore needs no pointer to this
        // form when it runs. It picks music 3 if a game was in progress and 50 otherwise.
        const bool playing = isGamePlaying_;
        playMiniGame(false, [playing] {
            SoundManage::instance()->playMusic(playing ? MUSIC_GAME : MUSIC_OTHER);
        });
    });
}

void RewardForm::onTouchVideo(engine::Ref* sender, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(btnVideo_);
        SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
        return;
    }
    // Kept as designed: the video pays when requested. Only a finished tap asks, once.
    if (type != Widget::TouchEventType::ENDED)
        return;
    delayEnableWidget(btnVideo_, DOUBLE_TAP_SECONDS);
    setScale(1.0f);
    delayExecute(this, BUTTON_DELAY_SECONDS, [this] {
        // Availability is checked when the delayed step runs, 0.2 s after the tap. With no video
        // ready, message 5 is shown and no coins are added.
        if (KelSDK::instance()->canPlayVideo()) {
            showRewardVideo(VIDEO_KEY);
            finishVideoWatch(VIDEO_KEY);
        } else if (AlertDialog* dialog =
                       AlertDialog::createDialog(NO_VIDEO_MESSAGE_ID, false, nullptr)) {
            dialog->show();
        }
    });
}

void RewardForm::onTouchClose(engine::Ref* sender, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(btnClose_);
        return;
    }
    // As with the other buttons, only a finished tap counts. The closing animation starts 0.2 s
    // later, leaving time for the press effect.
    if (type != Widget::TouchEventType::ENDED)
        return;
    setScale(1.0f);
    delayExecute(this, BUTTON_DELAY_SECONDS, [this] { playCloseAction(); });
}

// Shared ending for the close button, closeForm and the reward pop-up's callback. It names the
// same panel and dialog as showFormAction in createUI, so opening and closing animate the same
// nodes.
void RewardForm::playCloseAction() {
    closeFormAction(root_, true, PANEL_NAME, DIALOG_NAME);
}

void RewardForm::closeForm(engine::Ref* sender) {
    Form::closeForm(sender);
    playCloseAction();
}

void RewardForm::finishVideoWatch(const std::string& key) {
    // Any key other than VIDEO_KEY pays nothing and shows nothing.
    if (key != VIDEO_KEY)
        return;
    SaveManage* save = SaveManage::instance();
    // The coins are stored at once and the pop-up follows 1 s later, so the payment does not
    // depend on the pop-up being shown. A balance of 35 becomes 55.
    save->setIntSave(SAVE_ID_INT_COIN, save->getIntSave(SAVE_ID_INT_COIN, 0) + VIDEO_COINS);
    delayExecute(this, REWARD_DELAY_SECONDS, [this] {
        BuySuccessForm* reward = BuySuccessForm::create(
            REWARD_PICTURE, 0, 1.0f,
            [this](BuySuccessForm*) {
                // Runs from the reward pop-up's callback: this form starts closing, and then the
                // coin displays are told to refresh from the balance stored earlier.
                playCloseAction();
                engine::NotificationCenter::getInstance()->postNotification("ENotify_RefreshCoin");
            },
            VIDEO_COINS);
        if (reward)
            addChild(reward, FORM_Z_POPUP);
    });
}
