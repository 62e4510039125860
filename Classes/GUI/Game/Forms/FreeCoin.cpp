// The shop's free-coin pop-up: the claim of the online reward with its advert request,
// and the 20 coins paid when the host reports the advert watched.
#include "GUI/Game/Forms/FreeCoin.h"

#include "Framework/lCGTools.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/ShopForm.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

constexpr int SOUND_BUTTON = 50;
constexpr int Z_POPUP = 10;
constexpr float REENABLE_SECONDS = 0.5f;
constexpr float ACTION_DELAY_SECONDS = 0.2f;
constexpr float REWARD_POPUP_DELAY_SECONDS = 0.1f;

}  // namespace

FreeCoin::FreeCoin() : Form(WINDOW_ID_FREE_COIN) {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardvideo(sender); }, "rewardfree");
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardITIAL(sender); }, "rewardfree2");
}

FreeCoin::~FreeCoin() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool FreeCoin::init() {
    if (!Form::init())
        return false;
    createUI();
    return root_ != nullptr;
}

void FreeCoin::onEnter() {
    Form::onEnter();
}

void FreeCoin::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("FreeCoin: cannot load %s", LAYOUT_FILE);
        return;
    }
    addChild(root_);
    lCGTools::layoutCenter(engine::ui::Helper::seekWidgetByName(root_, "Img_Center"));

    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    Widget* get = engine::ui::Helper::seekWidgetByName(root_, "Img_Get");
    for (Widget* button : {close, get}) {
        if (!button)
            continue;
        button->addTouchEventListener([this, button, get](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(button);
                SoundManage::instance()->playSound(SOUND_BUTTON);
                return;
            }
            if (type != TouchType::ENDED)
                return;
            button->stopAllActions();
            button->setScale(1.0f);
            if (button == get) {
                delayEnableWidget(button, REENABLE_SECONDS);
                delayExecute(button, ACTION_DELAY_SECONDS, [this] { claim(); });
            } else {
                delayExecute(this, ACTION_DELAY_SECONDS, [this] { closeForm(nullptr); });
            }
        });
    }
    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// The claim restarts the countdown first; the advert is asked for only after it.
void FreeCoin::claim() {
    KelSDK* sdk = KelSDK::instance();
    if (!sdk->IsOnlineRewardComing())
        return;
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
    save->setIntSave(SAVE_ID_INT_COIN, save->getIntSave(SAVE_ID_INT_COIN, 0) + REWARD_COINS);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification("ENotify_Refresh");
    center->postNotification("ENotify_RefreshCoin");
    delayExecute(this, REWARD_POPUP_DELAY_SECONDS, [this] {
        if (BuySuccessForm* popup =
                BuySuccessForm::create(REWARD_PICTURE, 0, 1.0f, nullptr, REWARD_COINS))
            addChild(popup, Z_POPUP);
    });
    delayExecute(this, CLOSE_AFTER_REWARD_SECONDS, [this] { closeForm(nullptr); });
}

void FreeCoin::closeForm(engine::Ref* sender) {
    if (closing_)
        return;
    closing_ = true;
    Form::closeForm(sender);
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
