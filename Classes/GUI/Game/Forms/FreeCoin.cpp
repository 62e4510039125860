// The shop's free-coin pop-up: the claim of the online reward with its advert request,
// and the 20 coins paid when the host reports the advert watched.
#include "GUI/Game/Forms/FreeCoin.h"

#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/PopupTools.h"
#include "GUI/Game/Forms/ShopForm.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

constexpr float REENABLE_SECONDS = 0.5f;
constexpr float ACTION_DELAY_SECONDS = 0.2f;
constexpr float REWARD_POPUP_DELAY_SECONDS = 0.1f;

}  // namespace

// Both observers are registered with this form as their target, and the lambdas capture this. The
// destructor relies on that same target to remove them together.
FreeCoin::FreeCoin() : Form(WINDOW_ID_FREE_COIN) {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardvideo(sender); }, "rewardfree");
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardITIAL(sender); }, "rewardfree2");
}

FreeCoin::~FreeCoin() {
    // Without this, a later "rewardfree" or "rewardfree2" post would call into a destroyed form.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool FreeCoin::init() {
    if (!Form::init())
        return false;
    createUI();
    // A layout that fails to load leaves root_ null, so init() reports failure and closeForm() can
    // count on a root.
    return root_ != nullptr;
}

void FreeCoin::createUI() {
    root_ = PopupTools::loadCentred(this, LAYOUT_FILE, "FreeCoin");
    if (!root_)
        return;
    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    PopupTools::onTap(this, close, [this, close] {
        PopupTools::endPress(close);
        delayExecute(this, ACTION_DELAY_SECONDS, [this] { closeForm(nullptr); });
    });
    Widget* get = engine::ui::Helper::seekWidgetByName(root_, "Img_Get");
    PopupTools::onTap(this, get, [this, get] {
        PopupTools::endPress(get);
        delayEnableWidget(get, REENABLE_SECONDS);
        // The claim is due after 0.2 s, inside the 0.5 s passed to delayEnableWidget, so keep that
        // order if either constant changes.
        delayExecute(get, ACTION_DELAY_SECONDS, [this] { claim(); });
    });
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// Kept as designed: the claim restarts the countdown even if no advert is watched after it.
void FreeCoin::claim() {
    KelSDK* sdk = KelSDK::instance();
    if (!sdk->IsOnlineRewardComing())
        return;
    // A reward video is preferred and an interstitial is the fallback. With neither at hand
    // GetOnlineReward is not called, so the reward stays unclaimed. The callbacks capture nothing
    // and so don't depend on this form; payment comes through the notifications instead.
    if (sdk->hasAwardVideoAd()) {
        sdk->GetOnlineReward([] { KelSDK::instance()->PlayVideoAD(nullptr, nullptr); });
    } else if (sdk->hasAwardINTERSTITIALAd()) {
        sdk->GetOnlineReward([] { KelSDK::instance()->ShowGift(nullptr, nullptr); });
    }
}

void FreeCoin::rewardvideo(engine::Ref*) {
    reward();
}

void FreeCoin::rewardITIAL(engine::Ref*) {
    reward();
}

void FreeCoin::reward() {
    if (auto* shop = dynamic_cast<ShopForm*>(UIManager::findForm(WINDOW_ID_SHOP))) {
        shop->RefreshOnlineReward();
        shop->Refreshcount();
    }
    SaveManage* save = SaveManage::instance();
    // The balance is stored before the refresh posts, so listeners that read it see the new sum:
    // 100 becomes 120, and a missing entry counts as 0 and becomes 20.
    save->setIntSave(SAVE_ID_INT_COIN, save->getIntSave(SAVE_ID_INT_COIN, 0) + REWARD_COINS);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification("ENotify_Refresh");
    center->postNotification("ENotify_RefreshCoin");
    delayExecute(this, REWARD_POPUP_DELAY_SECONDS, [this] {
        if (BuySuccessForm* popup =
                BuySuccessForm::create(REWARD_PICTURE, 0, 1.0f, nullptr, REWARD_COINS))
            addChild(popup, FORM_Z_POPUP);
    });
    // The pop-up is added after 0.1 s and this close starts at 2 s, leaving it about 1.9 s on
    // screen.
    delayExecute(this, CLOSE_AFTER_REWARD_SECONDS, [this] { closeForm(nullptr); });
}

void FreeCoin::closeForm(engine::Ref* sender) {
    // The close button and the timer in reward() can both arrive here; the flag is never reset, so
    // the closing steps run once.
    if (closing_)
        return;
    closing_ = true;
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
