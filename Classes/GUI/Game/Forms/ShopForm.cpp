// The shop pop-up: its layout, the mini-game button, the free-coin button kept in step
// with the online-reward countdown, and the daily claim counter with its 24-hour period.
#include "GUI/Game/Forms/ShopForm.h"

#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/FreeCoin.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "Services/Utils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

// Builds the shop from its layout and decides when the free-coin button can be tapped. Three
// conditions act on that button: ad readiness, the countdown and the claims left. createUI applies
// them in that order, and a later one can override an earlier one. The claims left live both in
// the user store and in the button's label; Initcount copies store to label, after which
// openFreeCoin and Refreshcount read the label, so Initcount has to run first. The two countdown
// methods reschedule themselves until the wait is over, and the caller's callback runs when the
// form is destroyed.
constexpr float POP_IN_DELAY_SECONDS = 0.6f;
constexpr float REENABLE_SECONDS = 0.5f;
constexpr float ACTION_DELAY_SECONDS = 0.2f;
const engine::Color3B LIVE_COLOUR(255, 255, 255);
const engine::Color3B DIMMED_COLOUR(127, 127, 127);

// A null node or one that is not a Text gives an empty string, so lookups that failed can be
// passed straight in.
std::string textOf(Node* node) {
    auto* text = dynamic_cast<engine::ui::Text*>(node);
    return text ? text->getString() : std::string();
}

void setTextOf(Node* node, const std::string& value) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(node))
        text->setString(value);
}

}  // namespace

ShopForm* ShopForm::createInst() {
    return engine::createAutoreleased<ShopForm>();
}

ShopForm::ShopForm() : Form(WINDOW_ID_SHOP) {
    // Registered before createUI has run, so a notification can arrive while root_ is still null;
    // refresh checks for that.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { refresh(sender); }, "ENotify_Refresh");
    addVideoListener();
}

ShopForm::~ShopForm() {
    // The callback is called here and not in closeForm, so it also runs when the shop is destroyed
    // without having been closed by its button.
    if (callback_)
        callback_();
    removeVideoListener();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool ShopForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // createUI reports a missing layout only by leaving root_ null. Failing here also keeps
    // hideOptAD from being called for a shop that has nothing to show.
    if (!root_)
        return false;
    KelSDK::instance()->hideOptAD();
    return true;
}

void ShopForm::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // A GameScene takes the shop through its own pop-up layer call; another running scene gets it
    // as a plain child at the same z-order. With no running scene nothing is added.
    if (auto* scene = dynamic_cast<GameScene*>(running))
        scene->addPopLayer(this, FORM_Z_POPUP);
    else if (running)
        running->addChild(this, FORM_Z_POPUP);
}

Node* ShopForm::GetChild(Node* parent, const std::string& name) {
    Node* child = parent ? engine::ui::Helper::seekChildByName(parent, name) : nullptr;
    // Only a missing child under a real parent is reported. A null parent passes through silently,
    // so in GetChild2 a missing "Image_pay" is reported once and the search for "Text_pay" inside
    // it adds no second report.
    if (!child && parent) {
        engine::log("ShopForm: assertion failed: no child \"%s\" in \"%s\"", name.c_str(),
                    parent->getName().c_str());
        engine::StrictContent::reportMissing("widget", LAYOUT_FILE, name);
    }
    return child;
}

Node* ShopForm::GetChild2(Node* parent, const std::string& childName, const std::string& name) {
    return GetChild(GetChild(parent, childName), name);
}

void ShopForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("ShopForm: cannot load %s", LAYOUT_FILE);
        return;
    }
    addChild(root_);
    lCGTools::layoutScale(engine::ui::Helper::seekWidgetByName(root_, "Img_Bg"));
    Widget* center = engine::ui::Helper::seekWidgetByName(root_, "Img_Center");
    lCGTools::layoutCenter(center);

    Widget* close = engine::ui::Helper::seekWidgetByName(root_, "Btn_Close");
    if (close) {
        close->addTouchEventListener([this, close](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(close);
                SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                // The button stays disabled for 0.5 s while the close starts after 0.2 s, so a
                // quick second tap cannot queue another close. Keep REENABLE_SECONDS longer than
                // ACTION_DELAY_SECONDS.
                delayEnableWidget(close, REENABLE_SECONDS);
                KelSDK::instance()->showPopAD("shop");
                delayExecute(this, ACTION_DELAY_SECONDS, [this] { closeForm(nullptr); });
            }
        });
        delayShowNode(close, POP_IN_DELAY_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }

    Widget* miniGame =
        center ? engine::ui::Helper::seekWidgetByName(center, "Btn_free_Item1") : nullptr;
    if (miniGame) {
        miniGame->addTouchEventListener([this, miniGame](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                ButtonAction(miniGame);
                SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                delayEnableWidget(miniGame, REENABLE_SECONDS);
                delayExecute(this, ACTION_DELAY_SECONDS, [this] {
                    playMiniGame(false, [] { SoundManage::instance()->playMusic(MUSIC_RETURN); });
                });
            }
        });
    }

    freeCoinButton_ =
        center ? engine::ui::Helper::seekWidgetByName(center, "Btn_free_Item2") : nullptr;
    if (freeCoinButton_) {
        KelSDK* sdk = KelSDK::instance();
        freeCoinButton_->setColor(LIVE_COLOUR);
        freeCoinButton_->setTouchEnabled(true);
        // Ad readiness is asked only when the host includes ads and shows rewards; otherwise the
        // button is dimmed and untouchable from the start.
        if (sdk->getisIncludeAd() && sdk->getisShowJiLi()) {
            freeCoinButton_->setVisible(true);
            setFreeCoinButtonLive(isRewardAdReady());
        } else {
            setFreeCoinButtonLive(false);
        }
        // Only the end of a touch is handled. The press animation and sound wait for the checks in
        // openFreeCoin, so a refused tap gives no response.
        freeCoinButton_->addTouchEventListener([this](engine::Ref*, TouchType type) {
            if (type == TouchType::ENDED)
                openFreeCoin();
        });
        // The order matters: InitOnlineReward calls setEnabled(true) when the countdown is over,
        // and Initcount then disables the button again if no claims are left. Swapped, a shop
        // opened with 0 claims would show an enabled button.
        InitOnlineReward();
        Initcount();
    }

    if (Widget* adTip = center ? engine::ui::Helper::seekWidgetByName(center, "Text_ad") : nullptr)
        adTip->setVisible(KelSDK::instance()->showAdTip());

    showFormAction(root_, "Panel_Game", "Img_Center", 1.0f);
}

// Either kind of award ad is enough; the video is asked for first.
bool ShopForm::isRewardAdReady() {
    KelSDK* sdk = KelSDK::instance();
    return sdk->hasAwardVideoAd() || sdk->hasAwardINTERSTITIALAd();
}

// Dereferences freeCoinButton_ unchecked, so callers must have made sure it exists. Colour and
// touch change together here, while the countdown code switches touch alone and leaves the colour.
void ShopForm::setFreeCoinButtonLive(bool live) {
    freeCoinButton_->setColor(live ? LIVE_COLOUR : DIMMED_COLOUR);
    freeCoinButton_->setTouchEnabled(live);
}

void ShopForm::openFreeCoin() {
    Node* time = GetChild(freeCoinButton_, "Image_time");
    // Kept as designed: the claims left are read back from their label.
    std::string claims = textOf(GetChild2(freeCoinButton_, "Image_pay", "Text_pay"));
    // A visible "Image_time" means the countdown is still running. The claims are checked again
    // here because InitOnlineReward may have enabled the button after Initcount disabled it for 0
    // claims.
    if (!time || time->isVisible() || Utils::toInt(claims) == 0)
        return;
    ButtonAction(freeCoinButton_);
    SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(freeCoinButton_, REENABLE_SECONDS);
    delayExecute(this, ACTION_DELAY_SECONDS, [this] {
        if (FreeCoin* popup = FreeCoin::create())
            addChild(popup, FORM_Z_POPUP);
    });
}

void ShopForm::InitOnlineReward() {
    if (!freeCoinButton_)
        return;
    Node* time = GetChild(freeCoinButton_, "Image_time");
    if (!time)
        return;
    KelSDK* sdk = KelSDK::instance();
    // Despite its name, a true result is handled as the countdown being over: the clock is hidden
    // and the button enabled. False means there is still time to show.
    if (sdk->IsOnlineRewardComing()) {
        time->setVisible(false);
        freeCoinButton_->setEnabled(true);
        // The countdown may have ended while the shop was open: the button then follows
        // the same rule as when the shop was built.
        if (sdk->getisIncludeAd() && sdk->getisShowJiLi())
            setFreeCoinButtonLive(isRewardAdReady());
        return;
    }
    time->setVisible(true);
    freeCoinButton_->setTouchEnabled(false);
    setTextOf(GetChild(time, "Text_time"), sdk->GetOnlineRewardComingTime());
    // Each pass schedules just one more, 0.1 s later, and the chain ends with the first pass that
    // finds the countdown over.
    time->runAction(
        engine::Sequence::create({engine::DelayTime::create(COUNTDOWN_POLL_SECONDS),
                                  engine::CallFunc::create([this] { InitOnlineReward(); })}));
}

// Differs from InitOnlineReward in two ways: while waiting it also calls setEnabled(false), and at
// the end it makes the button touchable without asking whether an ad is ready.
void ShopForm::RefreshOnlineReward() {
    if (!freeCoinButton_)
        return;
    Node* time = GetChild(freeCoinButton_, "Image_time");
    if (!time)
        return;
    KelSDK* sdk = KelSDK::instance();
    if (sdk->IsOnlineRewardComing()) {
        time->setVisible(false);
        freeCoinButton_->setEnabled(true);
        freeCoinButton_->setTouchEnabled(true);
        return;
    }
    time->setVisible(true);
    freeCoinButton_->setEnabled(false);
    freeCoinButton_->setTouchEnabled(false);
    setTextOf(GetChild(time, "Text_time"), sdk->GetOnlineRewardComingTime());
    time->runAction(
        engine::Sequence::create({engine::DelayTime::create(COUNTDOWN_POLL_SECONDS),
                                  engine::CallFunc::create([this] { RefreshOnlineReward(); })}));
}

bool ShopForm::isShopRewardAvailable() {
    int64_t elapsed = GTools::currentMachineTime() - getLastRewardDateTime();
    if (elapsed < 0)
        return false;
    // The limit itself still belongs to the old period: with a start of 1000, a time of 87399
    // gives 86399 and false, while 87400 gives 86400 and true.
    return elapsed > PERIOD_LAST_SECOND;
}

int64_t ShopForm::getLastRewardDateTime() {
    // With nothing stored the start is 0, so the first opening counts as a new period and
    // Initcount fills the claims.
    return engine::UserDefault::getInstance()->getIntegerForKey(KEY_PERIOD_START, 0);
}

void ShopForm::setLastRewardDateTime() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(KEY_PERIOD_START, static_cast<int>(GTools::currentMachineTime()));
    store->flush();
}

// Since the label is read back as the counter, this also changes the number that openFreeCoin and
// Refreshcount work with.
void ShopForm::setClaimsText(int claims) {
    setTextOf(GetChild2(freeCoinButton_, "Image_pay", "Text_pay"),
              Utils::toStringFromIntForDigits(claims, 3));
}

void ShopForm::Initcount() {
    if (!freeCoinButton_)
        return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A new period sets the claims back to 10, whatever was left, and starts counting from now.
    // Unused claims do not carry over.
    if (isShopRewardAvailable()) {
        store->setIntegerForKey(KEY_CLAIMS_LEFT, CLAIMS_PER_PERIOD);
        setLastRewardDateTime();
        store->flush();
    }
    // The default of 10 applies only if the count was never stored; a stored 0 is kept until the
    // next period.
    int claims = store->getIntegerForKey(KEY_CLAIMS_LEFT, CLAIMS_PER_PERIOD);
    setClaimsText(claims);
    if (textOf(GetChild2(freeCoinButton_, "Image_pay", "Text_pay")) == "0") {
        freeCoinButton_->setEnabled(false);
        freeCoinButton_->setTouchEnabled(false);
    }
}

// Takes one claim off and writes it to both label and store. From 10 the label and the store both
// become 9; from 1 they become 0 and the button is disabled in the same call.
void ShopForm::Refreshcount() {
    if (!freeCoinButton_)
        return;
    // The label is the counter's source here; it never reaches 1,000 so it has no commas.
    int claims = Utils::toInt(textOf(GetChild2(freeCoinButton_, "Image_pay", "Text_pay")));
    setClaimsText(claims - 1);
    if (claims == 1) {
        freeCoinButton_->setEnabled(false);
        freeCoinButton_->setTouchEnabled(false);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(KEY_CLAIMS_LEFT, claims - 1);
    store->flush();
}

void ShopForm::refresh(engine::Ref*) {
    if (root_)
        lCGTools::layoutCenter(engine::ui::Helper::seekWidgetByName(root_, "Img_Center"));
}

void ShopForm::closeForm(engine::Ref* sender) {
    Form::closeForm(sender);
    // Uses the same panel and dialog names as showFormAction in createUI; if the layout renames
    // them, change both calls.
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
