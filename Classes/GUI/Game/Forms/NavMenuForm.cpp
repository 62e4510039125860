// The navigation menu overlay of the game scene: its layout and buttons, the fold-out
// cluster, the gift corner and badges, the coin flight, back navigation and rewards.
#include "GUI/Game/Forms/NavMenuForm.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/DialogTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HomeForm.h"
#include "GUI/Game/Forms/PhotoForm.h"
#include "GUI/Game/Forms/Rate.h"
#include "GUI/Game/Forms/ShopForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/VideoRewardForm.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

constexpr float BUTTON_ACTION_DELAY_SECONDS = 0.5f;
constexpr float CORNER_ACTION_DELAY_SECONDS = 0.2f;
// The frames of that delay, less one spare: what is decoded ahead for the action.
constexpr int CORNER_ACTION_FRAMES = int(CORNER_ACTION_DELAY_SECONDS * 60) - 1;
constexpr float CORNER_REENABLE_SECONDS = 0.5f;
constexpr float RATE_OPEN_DELAY_SECONDS = 0.5f;
constexpr float RATE_CLOSE_DELAY_SECONDS = 0.2f;
constexpr float RATE_HIDE_DELAY_SECONDS = 0.5f;
constexpr float REWARD_POPUP_DELAY_SECONDS = 0.1f;
constexpr float MENU_MOVE_SECONDS = 0.5f;
constexpr float CAPTURE_RESTORE_SECONDS = 0.2f;
constexpr float SQUASH_STEP_SECONDS = 0.1f;
// The calendar shows days 1 to 99. These limits apply to the displayed number only.
constexpr int DAY_SHOWN_MIN = 1;
constexpr int DAY_SHOWN_MAX = 99;
// The coin flight: appear, jump, pause, then fly into the board.
constexpr float COIN_APPEAR_SECONDS = 0.5f;
constexpr float COIN_JUMP_SECONDS = 0.3f;
constexpr float COIN_PAUSE_SECONDS = 0.3f;
constexpr float COIN_FLY_SECONDS = 0.5f;
constexpr float COIN_LANDED_SCALE = 0.2f;

void playSound(int id) {
    SoundManage::instance()->playSound(id);
}

// NavMenuForm itself observes ENotify_RefreshCoin and rereads the saved balance, so the coins must
// be saved before this is posted.
void postCoinRefresh() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification("ENotify_Refresh");
    center->postNotification("ENotify_RefreshCoin");
}

// A widget missing from the layout arrives here as null and is skipped, which lets the mode
// switches below run without testing each pointer.
void setShown(Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

// Three steps of 0.1 seconds: wide, tall, then back to exactly 1.0. The last step sets an absolute
// scale, so a squash that begins on a button already distorted still ends at its normal size.
engine::FiniteTimeAction* squash() {
    return engine::Sequence::create({engine::ScaleTo::create(SQUASH_STEP_SECONDS, 1.3f, 0.7f),
                                     engine::ScaleTo::create(SQUASH_STEP_SECONDS, 0.7f, 1.3f),
                                     engine::ScaleTo::create(SQUASH_STEP_SECONDS, 1.0f, 1.0f)});
}

}  // namespace

NavMenuForm::NavMenuForm() : Form(WINDOW_ID_NAV_MENU) {
    setHandleKeys(false);
    // The observers are registered under this object and their lambdas hold a plain pointer to it.
    // The destructor has to remove them, or a later notification would call into a destroyed menu.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](engine::Ref* sender) { goBackFrom(sender); }, "ENotify_Finish_GoBackMenu");
    center->addObserver(
        this, [this](engine::Ref* sender) { showShopForm(sender); }, "ENotify_ShowShop");
    center->addObserver(
        this, [this](engine::Ref* sender) { refresh(sender); }, "ENotify_RefreshCoin");
    center->addObserver(
        this, [this](engine::Ref* sender) { showCaptureForm(sender); }, "ENotify_CapturePhoto");
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardvideo(sender); }, "rewardgift");
    center->addObserver(
        this, [this](engine::Ref* sender) { rewardrate(sender); }, "rate");
}

NavMenuForm::~NavMenuForm() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The listener is created only after Form::init and createUI, so it is null when init failed
    // early.
    if (touchListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            touchListener_.get());
}

bool NavMenuForm::init() {
    if (!Form::init())
        return false;
    createUI();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // The listener only watches. Touches are not swallowed, so the touch that folds the cluster
    // still reaches the widget under the finger.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    return true;
}

void NavMenuForm::onEnter() {
    Form::onEnter();
    // The balance and the day may have changed while the menu was off the stage, so they are read
    // again on each entry.
    refresh(nullptr);
}

// A null parent gives a null result, so a missing panel makes the lookups inside it null as well
// instead of failing.
Widget* NavMenuForm::seek(Node* in, const std::string& name) {
    return in ? engine::ui::Helper::seekWidgetByName(in, name) : nullptr;
}

// The position is kept as text on the node itself, separately for each widget. It has to be
// recorded after the screen adaptation and before anything moves the node, because the restore
// calls are meant to bring back that adapted place.
void NavMenuForm::recordPosition(Node* node) {
    if (node)
        node->setUserText(kel::KelUtils::pointToString(node->getPosition()));
}

void NavMenuForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("NavMenuForm: cannot load %s", LAYOUT_FILE);
        return;
    }
    addChild(root_);

    panelGameMenu_ = seek(root_, "Panel_GameMenu");
    panelHallMenu_ = seek(root_, "Panel_HallMenu");
    // The menu starts in hall mode. The back button stays visible in its own right below, but it
    // is hidden along with this panel.
    setShown(panelGameMenu_, false);

    btnOpen_ = seek(panelHallMenu_, "Btn_Open");
    btnClose_ = seek(panelHallMenu_, "Btn_Close");
    btnBack_ = seek(panelGameMenu_, "Btn_Back");
    btnMore_ = seek(panelHallMenu_, "Btn_More");
    btnHome_ = seek(panelHallMenu_, "Btn_Home");
    btnCapture_ = seek(panelHallMenu_, "Btn_Capture");
    btnShop_ = seek(panelHallMenu_, "Btn_Shop");
    btnSoundOn_ = seek(panelHallMenu_, "Btn_SoundOn");
    btnSoundOff_ = seek(panelHallMenu_, "Btn_SoundOff");
    for (Widget* button : {btnOpen_, btnClose_, btnBack_, btnMore_, btnHome_, btnCapture_, btnShop_,
                           btnSoundOn_, btnSoundOff_}) {
        if (!button)
            continue;
        if (button != btnOpen_ && button != btnBack_)
            button->setVisible(false);
        // The button is moved for the screen first and recorded afterwards; the other way round,
        // the recorded place would be the unadapted one.
        lCGTools::layoutTop(button);
        recordPosition(button);
    }

    imgCoinBg_ = seek(root_, "Img_Coin_Bg");
    labelCoin_ = seek(imgCoinBg_, "Label_Coin");
    imgCalendar_ = seek(root_, "Img_Calendar");
    labelDay_ = seek(imgCalendar_, "Label_Day");
    lCGTools::autoLayoutNode(imgCoinBg_, lCGTools::LAYOUT_RIGHT, lCGTools::LAYOUT_TOP);
    lCGTools::autoLayoutNode(imgCalendar_, lCGTools::LAYOUT_RIGHT, lCGTools::LAYOUT_TOP);

    imgMoreGame_ = seek(root_, "Img_MoreGame");
    if (imgMoreGame_) {
        lCGTools::autoLayoutNode(imgMoreGame_, lCGTools::LAYOUT_RIGHT, lCGTools::LAYOUT_TOP);
        imgMoreGame_->setTouchEnabled(true);
    }

    panelAdLayout_ = seek(root_, "Panel_AdLayout");
    recordPosition(panelAdLayout_);
    panelAdBlock_ = seek(panelAdLayout_, "Panel_AdBlock");
    if (panelAdBlock_) {
        // The tag names what the block currently offers, and the tap handler reads it.
        // checkAdCorner replaces it at each switch.
        panelAdBlock_->setTag(AD_KIND_GIFT_BOX);
        panelAdBlock_->setOpacity(0);
    }
    imgMiniGame_ = seek(panelAdLayout_, "Img_MiniGame");
    imgCornerMoreGame_ = seek(panelAdLayout_, "Img_MoreGame");
    imgGiftbox_ = seek(panelAdLayout_, "Img_Giftbox");
    if (imgGiftbox_)
        imgGiftbox_->setTouchEnabled(true);

    imgAdPos2_ = seek(root_, "Img_AdPos2");
    lCGTools::autoLayoutNode(imgAdPos2_, lCGTools::LAYOUT_RIGHT);
    // The video badge keeps its place by the left edge, where its twin (the reward badge)
    // is: anchored to the right it slid over the screens' controls on wide frames.
    imgVideoAd_ = seek(root_, "Img_VideoAd");
    // The home is kept twice: as text for restoreWidgetPosition, and as a vector for the side
    // steps, which have to be computed from home even while the badge stands elsewhere.
    recordPosition(imgVideoAd_);
    if (imgVideoAd_)
        videoAdHome_ = imgVideoAd_->getPosition();
    imgVideoReward_ = seek(root_, "Img_VideoReward");
    if (imgVideoReward_)
        videoRewardHome_ = imgVideoReward_->getPosition();
    setShown(imgVideoReward_, false);
    ButtonBreathAction(imgVideoReward_);

    imgRate_ = seek(panelHallMenu_, "Img_Rate");
    imgRateClose_ = seek(imgRate_, "Img_Close");
    if (imgRate_) {
        RepeatButtonAction(imgRate_);
        lCGTools::layoutRight(imgRate_);
        recordPosition(imgRate_);
        applyRateRule();
    }
    if (imgRateClose_)
        imgRateClose_->setTouchEnabled(true);

    // From here on the touch handlers are attached. The wiring helpers accept null, so widgets
    // that the layout lacks stay without a handler.
    wireOpenClose(btnOpen_, true);
    wireOpenClose(btnClose_, false);
    wireButton(btnBack_, [this] { goBackFrom(nullptr); });
    wireButton(btnHome_, [this] { goBackFrom(nullptr); });
    wireButton(btnMore_, [] { KelSDK::instance()->more(); });
    wireButton(btnCapture_, [this] { showCaptureForm(nullptr); });
    wireButton(btnShop_, [this] { openShop(); });
    // Each icon shows the present state and a tap switches to the other one: the button named
    // SoundOn turns the sound off, and SoundOff turns it on.
    wireSoundButton(btnSoundOn_, false);
    wireSoundButton(btnSoundOff_, true);
    wireCoinBoard();

    if (imgMoreGame_) {
        imgMoreGame_->addTouchEventListener([](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                playSound(SoundManage::SOUND_BUTTON);
            } else if (type == TouchType::ENDED) {
                KelSDK* sdk = KelSDK::instance();
                if (sdk->haveDevAd())
                    sdk->clickDevAd();
            }
        });
    }

    // The gift box gives no tap feedback. Its actions are stopped so that the repeating corner
    // check cannot replace the box while the pop-up is open; closing the pop-up starts the check
    // again.
    wireCornerImage(panelAdBlock_, false, [this] {
        panelAdBlock_->stopAllActions();
        if (panelAdBlock_->getTag() == AD_KIND_GIFT_BOX)
            openVideoReward(true);
    });
    // The last argument runs at the tap itself and uses the 0.2 seconds before the mini game opens
    // to prepare its pictures. CORNER_ACTION_FRAMES is int(0.2 * 60) - 1 = 11 frames, so one frame
    // is left over.
    wireCornerImage(
        imgMiniGame_, true,
        [this] {
            playMiniGame(false, [] { SoundManage::instance()->playMusic(MUSIC_CORNER_RETURN); });
        },
        [] { MiniLoadingLayer::prefetchPictures(CORNER_ACTION_FRAMES); });
    wireCornerImage(imgCornerMoreGame_, true, [this] {
        KelSDK::instance()->more();
        delayShowReddot(imgCornerMoreGame_);
    });
    wireCornerImage(imgGiftbox_, true, [this] {
        KelSDK::instance()->showOffer();
        delayShowReddot(imgGiftbox_);
    });
    // Once the video has been requested, the badge goes back to its disabled, waiting state, and
    // polling decides when the reward badge may appear.
    wireCornerImage(imgVideoAd_, true, [this] {
        KelSDK* sdk = KelSDK::instance();
        sdk->playVideo();
        playVideoAvailableCheck();
        sdk->showUmEvent("UMEVENT_GIFT");
    });
    wireCornerImage(imgVideoReward_, true, [this] { openVideoReward(false); });
    wireRateBadge();
}

void NavMenuForm::tapFeedback(Node* node) {
    ButtonAction(node);
    playSound(SoundManage::SOUND_BUTTON);
}

// Feedback comes when the finger goes down, the action half a second after the touch ends. A touch
// that finishes in another way, such as a cancelled one, runs nothing. The action is captured by
// value because the reference passed in is gone by the time of a tap.
void NavMenuForm::wireButton(Widget* widget, const std::function<void()>& action) {
    if (!widget)
        return;
    widget->addTouchEventListener([this, widget, action](engine::Ref*, TouchType type) {
        if (type == TouchType::BEGAN)
            tapFeedback(widget);
        else if (type == TouchType::ENDED)
            delayExecute(widget, BUTTON_ACTION_DELAY_SECONDS, action);
    });
}

// The order at the end of a touch matters: atTap first, so that its work gets the whole delay,
// then the temporary lock on the widget, then the delayed action. The lock lasts 0.5 seconds and
// the delay 0.2, so the action has started before the widget can be tapped again.
void NavMenuForm::wireCornerImage(Widget* widget, bool feedback,
                                  const std::function<void()>& action,
                                  const std::function<void()>& atTap) {
    if (!widget)
        return;
    widget->addTouchEventListener(
        [this, widget, feedback, action, atTap](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN && feedback) {
                tapFeedback(widget);
            } else if (type == TouchType::ENDED) {
                // Most callers leave this argument out, and calling an empty std::function would
                // throw.
                if (atTap)
                    atTap();
                delayEnableWidget(widget, CORNER_REENABLE_SECONDS);
                delayExecute(this, CORNER_ACTION_DELAY_SECONDS, action);
            }
        });
}

void NavMenuForm::wireOpenClose(Widget* widget, bool open) {
    if (!widget)
        return;
    widget->addTouchEventListener([this, widget, open](engine::Ref*, TouchType type) {
        if (type == TouchType::BEGAN) {
            tapFeedback(widget);
        } else if (type == TouchType::ENDED) {
            // The button is about to be hidden, so its bounce is cut short and the scale reset.
            // Otherwise it could come back at a size frozen in mid-bounce.
            widget->stopAllActions();
            widget->setScale(1.0f);
            // While the cluster is moving, a tap only resets the button. The flag is cleared by
            // the delayed call in showMenu and hideMenu.
            if (isMenuAnimating_)
                return;
            if (open)
                showMenu();
            else
                hideMenu();
        }
    });
}

void NavMenuForm::wireSoundButton(Widget* widget, bool turnOn) {
    wireButton(widget, [this, turnOn] {
        SoundManage* sound = SoundManage::instance();
        if (turnOn) {
            sound->setDefaultScene(1);
            sound->setSoundOn(true);
        } else {
            sound->setSoundOn(false);
        }
        // Both icons share one place, so exactly one has to remain. The opacity is set along with
        // the visibility because showMenu fades the unused icon out to 0; made visible alone, it
        // would still not be seen.
        Widget* shown = turnOn ? btnSoundOn_ : btnSoundOff_;
        Widget* hidden = turnOn ? btnSoundOff_ : btnSoundOn_;
        if (hidden) {
            hidden->setVisible(false);
            hidden->setOpacity(0);
        }
        if (shown) {
            shown->setVisible(true);
            shown->setOpacity(255);
        }
    });
}

void NavMenuForm::wireCoinBoard() {
    if (!imgCoinBg_)
        return;
    imgCoinBg_->addTouchEventListener([this](engine::Ref*, TouchType type) {
        // The window is asked for at each touch, because one menu serves all the stage forms and
        // the answer changes as the player moves on.
        int window = currentWindow();
        // Only the hall, the avatar and the showcase sell from the board.
        if (window != WINDOW_ID_HALL && window != WINDOW_ID_ACTOR_AVATAR &&
            window != WINDOW_ID_REWARD_SHOW)
            return;
        if (type == TouchType::BEGAN)
            tapFeedback(imgCoinBg_);
        else if (type == TouchType::ENDED)
            delayExecute(imgCoinBg_, BUTTON_ACTION_DELAY_SECONDS, [this] { openShop(); });
    });
}

void NavMenuForm::wireRateBadge() {
    if (imgRate_) {
        imgRate_->addTouchEventListener([this](engine::Ref*, TouchType type) {
            if (type == TouchType::BEGAN) {
                tapFeedback(imgRate_);
            } else if (type == TouchType::ENDED) {
                imgRate_->setScale(1.0f);
                delayShowReddot(imgRate_);
                // The pop-up is created when the delay ends, so nothing is built at the tap. A
                // failed creation leaves the menu unchanged.
                delayExecute(this, RATE_OPEN_DELAY_SECONDS, [this] {
                    if (Rate* rate = Rate::create())
                        addChild(rate, FORM_Z_POPUP);
                });
            }
        });
    }
    if (imgRateClose_) {
        imgRateClose_->addTouchEventListener([this](engine::Ref*, TouchType type) {
            if (type != TouchType::ENDED)
                return;
            delayExecute(this, RATE_CLOSE_DELAY_SECONDS, [this] {
                // This ends the badge's repeating animation before it disappears.
                imgRateClose_->stopAllActions();
                playSound(SoundManage::SOUND_BUTTON);
                engine::UserDefault* store = engine::UserDefault::getInstance();
                // The choice is written to disk at once, and isRateBadgeDue returns false from
                // then on, also after a restart. The badge itself goes 0.5 seconds later, about
                // 0.7 seconds after the tap.
                store->setBoolForKey(KEY_RATE_CLOSE, true);
                store->flush();
                delayExecute(this, RATE_HIDE_DELAY_SECONDS, [this] { setShown(imgRate_, false); });
            });
        });
    }
}

// --- State shown -------------------------------------------------------------------------

void NavMenuForm::refresh(engine::Ref*) {
    setShown(imgMoreGame_, false);
    SaveManage* save = SaveManage::instance();
    // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes 11 plus the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", save->getIntSave(SAVE_ID_INT_COIN, 0));
    engine::ui::Helper::setLabelText(labelCoin_, text);
    // Only the label is limited: a saved 0 is shown as 1 and a saved 150 as 99, while the save
    // keeps its value.
    int day = std::clamp(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), DAY_SHOWN_MIN, DAY_SHOWN_MAX);
    std::snprintf(text, sizeof text, "%d", day);
    engine::ui::Helper::setLabelText(labelDay_, text);
}

// All three conditions must hold: the SDK allows the badge, the player has not closed it, and no
// rating is recorded. The answer is worked out on each call, so showMenu picks up changes.
bool NavMenuForm::isRateBadgeDue() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    return KelSDK::instance()->getIsShowRate() && !store->getBoolForKey(KEY_RATE_CLOSE, false) &&
           !store->getBoolForKey(KEY_IF_RATE, false);
}

void NavMenuForm::applyRateRule() {
    setShown(imgRate_, isRateBadgeDue());
}

// --- Modes -------------------------------------------------------------------------------

void NavMenuForm::showHallMenu() {
    setShown(panelHallMenu_, true);
    setShown(panelGameMenu_, false);
    // The cluster is folded without animation, so the hall always begins with a closed menu,
    // whatever state it was left in.
    restoreDefualtStatus();
    showCoinBoard();
}

void NavMenuForm::showGameMenu() {
    setShown(panelHallMenu_, false);
    // The cluster is gone with the hall menu: nothing to step aside from.
    stepVideoBadges(false, 0);
    setShown(panelGameMenu_, true);
    // The checkout is left through its praise board only.
    setShown(btnBack_, currentWindow() != WINDOW_ID_CHECKOUT);
}

void NavMenuForm::showNoneMenu() {
    setShown(panelHallMenu_, false);
    stepVideoBadges(false, 0);
    // The game panel stays on with its back button hidden, so nothing on it leads back. The coin
    // board has to be shown again explicitly, which showHallMenu does and showGameMenu does not.
    setShown(panelGameMenu_, true);
    setShown(btnBack_, false);
    setShown(panelAdLayout_, false);
    hideCoinBoard();
}

void NavMenuForm::showCoinBoard() {
    setShown(imgCoinBg_, true);
}

void NavMenuForm::hideCoinBoard() {
    setShown(imgCoinBg_, false);
}

void NavMenuForm::showAdPanelWith(int place) {
    if (panelAdLayout_) {
        panelAdLayout_->setVisible(true);
        // Place 1 borrows the position of a marker in the layout. Any other place, or a missing
        // marker, returns the panel to its recorded position.
        if (place == 1 && imgAdPos2_)
            panelAdLayout_->setPosition(imgAdPos2_->getPosition());
        else
            restoreWidgetPosition(panelAdLayout_, 0);
    }
    setShown(imgVideoReward_, false);
    // The corner starts from an empty block each time the panel is shown, so a gift box left from
    // the previous form does not linger.
    playAdRewardCheck();
}

void NavMenuForm::hideAdPanel() {
    setShown(panelAdLayout_, false);
}

// --- Coin flight -------------------------------------------------------------------------

void NavMenuForm::playAddCoinAnimation(const Vec2& position, int count) {
    // The coins are children of this form, so the label's world position is converted into the
    // form's space. Without a label they end where they started.
    Vec2 target = labelCoin_ ? convertToNodeSpace(lCGTools::toWorldPoint(labelCoin_)) : position;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* coin = engine::Sprite::create(COIN_ICON);
        if (!coin)
            continue;
        coin->setPosition(position);
        coin->setVisible(false);
        addChild(coin, FORM_Z_POPUP);
        // A single coin hops straight, while several spread 0..99 points to the right. dy lies
        // between -130 and -71 and the jump height between 70 and 129, so the coins scatter
        // instead of moving as one.
        float dx = count == 1 ? 0.0f : static_cast<float>(lCGTools::random(0, 100));
        float dy = static_cast<float>(lCGTools::random(0, 60) - 30 - 100);
        float height = static_cast<float>(lCGTools::random(0, 60) - 30 + 100);
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(COIN_APPEAR_SECONDS), engine::Show::create(),
             engine::JumpBy::create(COIN_JUMP_SECONDS, Vec2(dx, dy), height, 1),
             engine::DelayTime::create(COIN_PAUSE_SECONDS),
             engine::Spawn::create({engine::MoveTo::create(COIN_FLY_SECONDS, target),
                                    engine::ScaleTo::create(COIN_FLY_SECONDS, COIN_LANDED_SCALE)}),
             engine::CallFunc::create([this] {
                 // The label is reread from the save and not counted up per coin, so the caller
                 // must have saved the new balance beforehand. Each coin lands 0.5 + 0.3 + 0.3 +
                 // 0.5 = 1.6 seconds after the call.
                 refresh(nullptr);
                 playSound(SOUND_COIN_LANDS);
             }),
             engine::RemoveSelf::create()}));
    }
}

// --- Fold-out cluster --------------------------------------------------------------------

void NavMenuForm::showMenu() {
    if (!btnOpen_)
        return;
    isMenuExpanded_ = 1;
    btnOpen_->setVisible(false);
    setShown(btnClose_, true);
    isMenuAnimating_ = true;
    Vec2 origin = btnOpen_->getPosition();
    bool soundOn = SoundManage::instance()->isSoundOn();
    // The buttons form an L around the open button: home and shop one and two steps to the right,
    // sound and photo one and two steps down.
    menuItemMoveTo(btnHome_, origin + Vec2(MENU_STEP_POINTS, 0), false, true, true);
    menuItemMoveTo(btnShop_, origin + Vec2(2 * MENU_STEP_POINTS, 0), false, true, true);
    // Both sound icons travel to the same place, and the present sound state decides which one
    // fades in. The other fades out on the way and is hidden at the end.
    menuItemMoveTo(btnSoundOn_, origin + Vec2(0, -MENU_STEP_POINTS), false, soundOn, true);
    menuItemMoveTo(btnSoundOff_, origin + Vec2(0, -MENU_STEP_POINTS), false, !soundOn, true);
    menuItemMoveTo(btnCapture_, origin + Vec2(0, -2 * MENU_STEP_POINTS), true, true, true);
    stepVideoBadges(true, MENU_MOVE_SECONDS);
    applyRateRule();
    // Until this runs, the open and close buttons ignore taps, so the two directions cannot be
    // started over each other from there.
    delayExecute(this, MENU_ANIMATION_SECONDS, [this] { isMenuAnimating_ = false; });
}

// This is reached from the close button and also from onTouchBegan, which does not look at
// isMenuAnimating_. It can therefore begin while the buttons are still flying out.
void NavMenuForm::hideMenu() {
    if (!btnOpen_)
        return;
    isMenuExpanded_ = 0;
    btnOpen_->setVisible(true);
    setShown(btnClose_, false);
    isMenuAnimating_ = true;
    Vec2 origin = btnOpen_->getPosition();
    for (Widget* button : {btnHome_, btnShop_, btnSoundOn_, btnSoundOff_})
        menuItemMoveTo(button, origin, true, false, false);
    // The photo button folds away where it stands.
    if (btnCapture_)
        menuItemMoveTo(btnCapture_, btnCapture_->getPosition(), true, false, false);
    stepVideoBadges(false, MENU_MOVE_SECONDS);
    delayExecute(this, MENU_ANIMATION_SECONDS, [this] { isMenuAnimating_ = false; });
}

void NavMenuForm::menuItemMoveTo(Node* node, const Vec2& target, bool startOpaque, bool fadeIn,
                                 bool elasticOut) {
    if (!node)
        return;
    // A fold-in may start while the fold-out still moves the button.
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(startOpaque ? 255 : 0);
    engine::ActionInterval* move = engine::MoveTo::create(MENU_MOVE_SECONDS, target);
    engine::ActionInterval* eased =
        elasticOut ? static_cast<engine::ActionInterval*>(engine::EaseElasticOut::create(move))
                   : static_cast<engine::ActionInterval*>(engine::EaseElasticIn::create(move));
    engine::FiniteTimeAction* fade =
        fadeIn ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(MENU_MOVE_SECONDS))
               : static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(MENU_MOVE_SECONDS));
    // Fade, move and squash run side by side. The move and fade take 0.5 seconds and the squash
    // 0.3, so the whole lasts 0.5 seconds and the button is back in shape before it arrives.
    engine::FiniteTimeAction* together = engine::Spawn::create({fade, eased, squash()});
    // A button that has faded out is also hidden at the end, so that an invisible one does not
    // stay in the way of taps.
    if (fadeIn)
        node->runAction(together);
    else
        node->runAction(engine::Sequence::create({together, engine::Hide::create()}));
}

void NavMenuForm::restoreDefualtStatus() {
    isMenuExpanded_ = 0;
    setShown(btnOpen_, true);
    setShown(btnClose_, false);
    for (Widget* button : {btnHome_, btnShop_, btnSoundOn_, btnSoundOff_, btnCapture_, btnMore_}) {
        if (!button)
            continue;
        // Actions are stopped before scale, visibility and position are set; a move still running
        // would overwrite them in the next frame.
        button->stopAllActions();
        button->setScale(1.0f);
        button->setVisible(false);
        restoreWidgetPosition(button, 0);
    }
    restoreWidgetPosition(btnCapture_, CAPTURE_RESTORE_SECONDS);
    stepVideoBadges(false, 0);
}

// The free corner lies one step right and one step down from the open button. With a step of 100,
// the button at (60, 580) and the badge at home at (60, 480), the corner is (160, 480) and the
// offset (100, 0).
Vec2 NavMenuForm::videoBadgeOffset() const {
    if (!btnOpen_ || !imgVideoAd_)
        return Vec2();
    Vec2 corner = btnOpen_->getPosition() + Vec2(MENU_STEP_POINTS, -MENU_STEP_POINTS);
    return corner - videoAdHome_;
}

// The sound and photo buttons spring out over the video badges' spot by the left edge, so
// the badges step into the free corner of the L meanwhile, moving as the buttons do; they
// stay tappable there.
void NavMenuForm::stepVideoBadges(bool aside, float seconds) {
    Vec2 offset = aside ? videoBadgeOffset() : Vec2();
    for (auto [badge, home] :
         {std::pair{imgVideoAd_, videoAdHome_}, std::pair{imgVideoReward_, videoRewardHome_}}) {
        if (!badge)
            continue;
        // Only an earlier side step is stopped, by its tag. The reward badge's breathing and the
        // video badge's polling are also actions on these nodes and must go on.
        badge->stopActionByTag(TAG_BADGE_STEP);
        // The target is counted from home and not from the present position, so repeated or
        // interrupted steps do not add up. Both badges use the same offset and keep their places
        // relative to each other.
        Vec2 target = home + offset;
        if (seconds <= 0) {
            badge->setPosition(target);
            continue;
        }
        engine::ActionInterval* move = engine::MoveTo::create(seconds, target);
        engine::Action* eased =
            aside ? static_cast<engine::Action*>(engine::EaseElasticOut::create(move))
                  : static_cast<engine::Action*>(engine::EaseElasticIn::create(move));
        // The tag belongs on the eased action, because that is the one the badge runs and the one
        // stopActionByTag has to find.
        eased->setTag(TAG_BADGE_STEP);
        badge->runAction(eased);
    }
}

bool NavMenuForm::onTouchBegan(engine::Touch*, engine::Event*) {
    if (panelHallMenu_ && panelHallMenu_->isVisible() && isMenuExpanded_)
        hideMenu();
    // Returning false declines the touch, so this listener gets no further events for it and the
    // touch goes on as usual.
    return false;
}

// --- Gift corner and video badge ---------------------------------------------------------

void NavMenuForm::playAdRewardCheck() {
    if (!panelAdBlock_)
        return;
    panelAdBlock_->setVisible(false);
    panelAdBlock_->removeAllChildren();
    // The previous loop is removed before a new one starts; without this, every showing of the
    // panel would add another check running beside the others.
    panelAdBlock_->stopAllActions();
    panelAdBlock_->setTouchEnabled(false);
    panelAdBlock_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(CHECK_INTERVAL_SECONDS),
                                  engine::CallFunc::create([this] { checkAdCorner(); })})));
}

void NavMenuForm::checkAdCorner() {
    // The time of the last switch survives the closing of the panel. Reopening it restarts the
    // polling but does not shorten or lengthen the wait between two switches.
    int64_t now = GTools::currentMachineTime();
    if (now - lastAdSwitch_ <= AD_SWITCH_SECONDS)
        return;
    lastAdSwitch_ = now;
    // The old box is taken away before the kind is examined, so a turn of AD_KIND_NONE leaves the
    // block empty.
    panelAdBlock_->removeChildByTag(TAG_GIFT_ANIMATION);
    panelAdBlock_->setVisible(true);
    panelAdBlock_->setTag(adKind_);
    if (adKind_ == AD_KIND_GIFT_BOX)
        showGiftBox();
    // The kind is chosen one turn ahead: what is available now decides what the next switch shows.
    adKind_ = nextAdKind();
}

void NavMenuForm::showGiftBox() {
    engine::SkeletonAnimation* gift =
        engine::SkeletonAnimation::createWithJsonFile(GIFT_SKELETON, GIFT_ATLAS, 1.0f);
    if (!gift)
        return;
    // The appearing animation plays once and the standing one is queued behind it on the same
    // track, where it loops.
    gift->setAnimation(0, GIFT_APPEAR_ANIMATION, false);
    gift->addAnimation(0, GIFT_STAND_ANIMATION, true);
    Widget* block = panelAdBlock_;
    // The box takes taps once it has fully appeared.
    gift->setEventListener([block](engine::TrackEntry*, const engine::SkeletonData::Event& event) {
        if (event.name == GIFT_READY_EVENT)
            block->setTouchEnabled(true);
    });
    // Half the width is used for both axes, which fits a square block. A width of 100 places the
    // box at (42, 50), 8 points left of the centre.
    float half = block->getContentSize().width / 2;
    gift->setPosition(Vec2(half - 8, half));
    block->addChild(gift, 1, TAG_GIFT_ANIMATION);
}

int NavMenuForm::nextAdKind() {
    KelSDK* sdk = KelSDK::instance();
    // Both settings of the SDK must be on, and at least one of the two kinds of award advert must
    // be loaded.
    bool ready = sdk->getisIncludeAd() && sdk->getisShowJiLi() &&
                 (sdk->hasAwardVideoAd() || sdk->hasAwardINTERSTITIALAd());
    return ready ? AD_KIND_GIFT_BOX : AD_KIND_NONE;
}

// The badge returns home, takes no taps and polls the SDK at a fixed interval. When a video can be
// played, playVideoRewardAnimation ends the polling and shows the reward badge.
void NavMenuForm::playVideoAvailableCheck() {
    if (!imgVideoAd_)
        return;
    imgVideoAd_->setTouchEnabled(false);
    // This stops a running side step as well as the polling, so the position has to be set afresh
    // below.
    imgVideoAd_->stopAllActions();
    restoreWidgetPosition(imgVideoAd_, 0);
    // Still clear of the cluster when it is folded out.
    if (isMenuExpanded_ && panelHallMenu_ && panelHallMenu_->isVisible())
        imgVideoAd_->setPosition(imgVideoAd_->getPosition() + videoBadgeOffset());
    setShown(imgVideoReward_, false);
    imgVideoAd_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(CHECK_INTERVAL_SECONDS), engine::CallFunc::create([this] {
             if (KelSDK::instance()->canPlayVideo())
                 playVideoRewardAnimation();
         })})));
}

void NavMenuForm::playVideoRewardAnimation() {
    // The call comes from within the polling loop, and stopping the badge's actions ends that
    // loop. Otherwise the reward badge would be shown again at each interval.
    if (imgVideoAd_)
        imgVideoAd_->stopAllActions();
    setShown(imgVideoReward_, true);
}

void NavMenuForm::openVideoReward(bool fromCorner) {
    VideoRewardForm* popup = VideoRewardForm::createInst();
    if (!popup)
        return;
    popup->setOwnerForm(getOwnerForm());
    popup->show();
    // The corner starts over however the pop-up ended. The reward badge goes back to waiting only
    // after a watched video, so a player who closes the pop-up early can still tap it.
    if (fromCorner) {
        popup->setSubWindowCallback([this](bool) {
            setShown(panelAdBlock_, false);
            playAdRewardCheck();
        });
    } else {
        popup->setSubWindowCallback([this](bool watched) {
            if (watched)
                playVideoAvailableCheck();
        });
    }
}

// --- Going back --------------------------------------------------------------------------

GameScene* NavMenuForm::gameScene() const {
    // The menu has to be a direct child of the game scene. Under any other parent this is null and
    // currentWindow reports WINDOW_ID_NONE.
    return dynamic_cast<GameScene*>(getParent());
}

int NavMenuForm::currentWindow() const {
    GameScene* scene = gameScene();
    return scene ? scene->getCurrentForm() : WINDOW_ID_NONE;
}

// The table holds the fixed order of the stations, read backwards: from the checkout to the
// snacks, from the snacks to the pack box, and so on to the hall. WINDOW_ID_NONE means there is no
// step back, and onGameLastStepCallback then stays where it is.
int NavMenuForm::previousWindow(int windowId) {
    switch (windowId) {
        case WINDOW_ID_GET_MATERIAL:
            return WINDOW_ID_HALL;
        case WINDOW_ID_ADD_MATERIAL:
            return WINDOW_ID_GET_MATERIAL;
        case WINDOW_ID_BAKE_BREAD:
            return WINDOW_ID_ADD_MATERIAL;
        case WINDOW_ID_CUT_BREAD:
            return WINDOW_ID_BAKE_BREAD;
        case WINDOW_ID_COOKING_MEAT:
            return WINDOW_ID_CUT_BREAD;
        case WINDOW_ID_ADD_ACCESSORY:
            return WINDOW_ID_COOKING_MEAT;
        case WINDOW_ID_SELECT_PACK_BOX:
            return WINDOW_ID_ADD_ACCESSORY;
        case WINDOW_ID_SELECT_SNACK:
            return WINDOW_ID_SELECT_PACK_BOX;
        case WINDOW_ID_CHECKOUT:
            return WINDOW_ID_SELECT_SNACK;
        case WINDOW_ID_ACTOR_AVATAR:
        case WINDOW_ID_REWARD_SHOW:
        case WINDOW_ID_PREPARE_MATCH:
        case WINDOW_ID_TOY:
            return WINDOW_ID_HALL;
        default:
            return WINDOW_ID_NONE;
    }
}

void NavMenuForm::goBackFrom(engine::Ref*) {
    // The helper binds a question to the member function that handles its answer. If the dialog
    // cannot be created, nothing is asked and the player stays.
    auto ask = [](int messageId, void (NavMenuForm::*answer)(AlertDialogButtonEnum),
                  NavMenuForm* menu) {
        if (AlertDialog* dialog = AlertDialog::createDialog(
                messageId, true,
                [menu, answer](AlertDialogButtonEnum button) { (menu->*answer)(button); }))
            dialog->show();
    };
    int window = currentWindow();
    switch (window) {
        case WINDOW_ID_HALL:
            ask(MESSAGE_LEAVE_HALL, &NavMenuForm::onGameExitHallCallback, this);
            break;
        case WINDOW_ID_ADD_MATERIAL:
        case WINDOW_ID_CUT_BREAD:
        case WINDOW_ID_BAKE_BREAD:
        case WINDOW_ID_SELECT_PACK_BOX:
        case WINDOW_ID_COOKING_MEAT:
        case WINDOW_ID_SELECT_SNACK:
            ask(MESSAGE_STEP_BACK, &NavMenuForm::onGameLastStepCallback, this);
            break;
        case WINDOW_ID_ACTOR_AVATAR:
        case WINDOW_ID_REWARD_SHOW:
            if (GameScene* scene = gameScene())
                scene->showWinForm(WINDOW_ID_HALL);
            engine::NotificationCenter::getInstance()->postNotification(
                "ENotify_RefreshRewardShow");
            break;
        // Kept as designed: leaving the topping station asks nothing and returns no patty.
        case WINDOW_ID_ADD_ACCESSORY:
            onGameLastStepCallback(ALERT_DIALOG_BUTTON_YES);
            break;
        // Every form not named above ends up here, among them the first station, the checkout and
        // the match preparation. Leaving one of them gives up the job instead of going back one
        // step.
        default:
            ask(MESSAGE_ABANDON_JOB, &NavMenuForm::onGameExitAlertCallback, this);
            break;
    }
    // This runs for every way back, right after a question has been put up and without waiting for
    // its answer.
    KelSDK::instance()->showPopAD("back");
}

void NavMenuForm::onGameExitHallCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_DIALOG_BUTTON_YES)
        return;
    // The job must not point at a customer of the hall that goes with this scene, and the
    // day left unfinished takes its match flags with it.
    Player::getInstance()->resetDay();
    // The scene is replaced only when the home scene could be built; otherwise the player stays in
    // the hall with the day already reset.
    if (engine::Scene* home = HomeForm::scene())
        engine::Director::getInstance()->replaceScene(home);
    KelSDK* sdk = KelSDK::instance();
    sdk->hideNativeAd();
    sdk->hideBannerAD();
}

void NavMenuForm::onGameLastStepCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_DIALOG_BUTTON_YES)
        return;
    // An open guide belongs to the station being left, so it is hidden before the form changes.
    if (auto* guide = dynamic_cast<UIGuideForm*>(UIManager::findForm(WINDOW_ID_GUIDE)))
        guide->autoHideGuide();
    // The target is worked out before showWinForm changes the current form. From
    // WINDOW_ID_CUT_BREAD, for example, it is WINDOW_ID_BAKE_BREAD.
    int previous = previousWindow(currentWindow());
    GameScene* scene = gameScene();
    if (previous != WINDOW_ID_NONE && scene)
        scene->showWinForm(previous);
}

void NavMenuForm::onGameExitAlertCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_DIALOG_BUTTON_YES)
        return;
    // The job is dropped before the hall opens, so the hall is not built on the state of an
    // abandoned order.
    Player::getInstance()->reset();
    if (GameScene* scene = gameScene())
        scene->showWinForm(WINDOW_ID_HALL);
    SoundManage::instance()->stopSound();
}

// --- Openers and rewards -----------------------------------------------------------------

void NavMenuForm::openShop() {
    ShopForm* shop = ShopForm::createInst();
    if (!shop)
        return;
    shop->setOwnerForm(getOwnerForm());
    // The callback brings the banner back, and the other advert is hidden as soon as the shop has
    // been added.
    shop->setCallback([] { KelSDK::instance()->showBannerAD(); });
    addChild(shop, FORM_Z_POPUP);
    KelSDK::instance()->hideOptAD();
}

void NavMenuForm::showShopForm(engine::Ref*) {
    openShop();
}

void NavMenuForm::showCaptureForm(engine::Ref*) {
    PhotoForm* photo = PhotoForm::create();
    if (!photo)
        return;
    // The photo shows whatever stage form the player is at.
    if (auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()))
        photo->setCaptureFormId(scene->getCurrentForm());
    photo->show();
}

// This changes the save only. Callers have to see to the refresh of the board, as both reward
// handlers below do in different ways.
void NavMenuForm::grantCoins(int coins) {
    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_INT_COIN, save->getIntSave(SAVE_ID_INT_COIN, 0) + coins);
}

void NavMenuForm::rewardvideo(engine::Ref*) {
    // The coins are saved and announced at once, so the board is up to date before the pop-up
    // appears 0.1 seconds later.
    grantCoins(GIFT_VIDEO_COINS);
    postCoinRefresh();
    delayExecute(this, REWARD_POPUP_DELAY_SECONDS, [] {
        // Over the video pop-up, which may still be open: the reward must be seen, and the
        // back key closes it first.
        if (BuySuccessForm* popup =
                BuySuccessForm::create(REWARD_PICTURE, 0, 1.0f, nullptr, GIFT_VIDEO_COINS))
            popup->show();
    });
}

void NavMenuForm::rewardrate(engine::Ref*) {
    setShown(imgRate_, false);
    // Kept as designed: every "rate" of the host pays; the badge follows "ifrate" only.
    grantCoins(RATE_COINS);
    delayExecute(this, REWARD_POPUP_DELAY_SECONDS, [] {
        // Here the refresh is posted from the pop-up's callback, so other than for the video
        // reward, the board keeps the old number until then although the coins are already saved.
        if (BuySuccessForm* popup = BuySuccessForm::create(
                REWARD_PICTURE, 0, 0.5f, [](BuySuccessForm*) { postCoinRefresh(); }, RATE_COINS))
            popup->show();
    });
}
