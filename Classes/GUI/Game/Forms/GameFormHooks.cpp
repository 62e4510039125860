// The dialogs, rewards and mini-games the form base reaches through its hook table.
#include "GUI/Game/Forms/GameFormHooks.h"

#include "GUI/Form/Form.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"

namespace {

// "No video is available" of the message table.
constexpr int NO_VIDEO_MESSAGE_ID = 5;
constexpr const char* MINI_GAME_REWARD_PICTURE = "imgs/common/ui_reward_2.png";

void askToWatchVideo(const std::function<void()>& onWatch) {
    AlertDialog* dialog =
        AlertDialog::createWatchVideoDialog([onWatch](AlertDialogButtonEnum pressed) {
            // Any other button simply ends the dialog's part: onWatch is not called and the caller
            // gets no word of the refusal. onWatch is captured by copy because the press comes
            // after this function has returned.
            if (pressed == ALERT_DIALOG_BUTTON_VIDEO)
                onWatch();
        });
    if (dialog)
        dialog->show();
}

void showNoVideo() {
    if (AlertDialog* noVideo = AlertDialog::createDialog(NO_VIDEO_MESSAGE_ID, false, nullptr))
        noVideo->show();
}

// The arcade reaches the host and the sound switch only through its own hooks.
MiniGTools::Hooks arcadeHooks(bool showAdOnLeave) {
    MiniGTools::Hooks hooks;
    hooks.isSoundEnabled = [] { return SoundManage::instance()->isSoundOn(); };
    hooks.isNativeAdLoaded = [] { return KelSDK::instance()->haveNativeAd(); };
    // Captured by value, as the hook is called long after arcadeHooks() has returned. Each opening
    // installs a new table, so the flag of the latest openMiniGames() call applies.
    hooks.isShowAdLeaveGame = [showAdOnLeave] { return showAdOnLeave; };
    hooks.showNativeAd = [](const engine::Rect& rect) {
        GTools::getInstance()->showNativeWithRect(rect, true);
    };
    hooks.hideNativeAd = [] { KelSDK::instance()->hideNativeAd(); };
    hooks.showLoadingNativeAd = [] { KelSDK::instance()->showNativeAdForLoading(); };
    hooks.showPop1 = [] { KelSDK::instance()->showPopADBegin(); };
    hooks.showPop2 = [] { KelSDK::instance()->showPopADEnd(); };
    hooks.confirmPop = [] { GTools::getInstance()->endRandomPopAd(); };
    hooks.showNormalPopAd = [] { KelSDK::instance()->showPopAD(); };
    hooks.hidePopAd = [] { KelSDK::instance()->exitAD([] {}); };
    // A constant answer: the arcade is never told here to hold back pop-ups or native adverts.
    hooks.isRejectPopAndNative = [] { return false; };
    hooks.isShowRandomPopAvailable = [] { return GTools::getInstance()->canShowRandomPopAd(); };
    return hooks;
}

void openMiniGames(bool showAdOnLeave, const std::function<void(int)>& onResult) {
    MiniGTools* tools = MiniGTools::getInstance();
    // The hooks go in before loadMiniGame() builds the scene, so code run during loading already
    // finds the sound switch and the host calls of this opening.
    tools->setHooks(arcadeHooks(showAdOnLeave));
    SoundManage::instance()->stopMusic();
    SoundManage::instance()->stopSound();
    // Pushing keeps the current scene on the director's stack, so the player returns to the same
    // forms when the arcade scene is popped.
    engine::Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
    tools->SetResultCallback(onResult);
}

void showMiniGameReward(Form* form, int coins) {
    // The coins are only handed to the pop-up; this function doesn't write the save itself. The
    // refresh posts wait for the pop-up's callback, which captures nothing and so doesn't depend
    // on the form.
    BuySuccessForm* reward = BuySuccessForm::create(
        MINI_GAME_REWARD_PICTURE, 0, 1.0f,
        [](BuySuccessForm*) {
            engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
            center->postNotification("ENotify_Refresh");
            center->postNotification("ENotify_RefreshCoin");
        },
        coins);
    // The form is used unchecked, so callers must pass a live one; if the pop-up can't be created,
    // nothing is shown and neither refresh is posted.
    if (reward)
        form->addChild(reward, FORM_Z_POPUP);
}

}  // namespace

FormHooks GameFormHooks::make() {
    // The table is built anew and returned by value, so a caller may change its copy without
    // touching the installed one.
    FormHooks hooks;
    hooks.askToWatchVideo = askToWatchVideo;
    hooks.showNoVideo = showNoVideo;
    hooks.openMiniGames = openMiniGames;
    hooks.showMiniGameReward = showMiniGameReward;
    return hooks;
}

void GameFormHooks::install() {
    // GameScene::init() calls this before it creates its first form, so the hooks are in place by
    // the time any of its forms needs them.
    Form::setHooks(make());
}
