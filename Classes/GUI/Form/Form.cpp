// The form base: registration, back-key routing and the shared helpers.
#include "GUI/Form/Form.h"

#include "Framework/KelUtils.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::ui::Widget;

namespace {

// Provides what the game's windows share: a UIManager slot per window id, back-key handling while
// on stage, tap and popup animations, delayed calls, ads, reward videos and the mini-game round
// trip. Dialogs and mini-games are reached through one shared set of hooks, which must be
// installed first; a missing hook is logged and its step is skipped. A reward video goes from
// playVideo, which remembers the name, through onWatchVideoConfirmed to watchVideoSuccess, which
// refreshes the form. Timed effects run as actions on the node concerned, so stopping that node's
// actions also cancels its pending callbacks.
constexpr int MINI_GAME_WIN_COINS = 50;
// Used twice in finishMiniGame: before the reward is shown and before the caller's callback runs.
constexpr float MINI_GAME_RETURN_DELAY_SECONDS = 0.1f;

// A local static is built on first use, so the hooks can be installed or read from other static
// initialisation without an order problem.
FormHooks& installedHooks() {
    static FormHooks hooks;
    return hooks;
}

// True when the hook is there; otherwise one log line naming what could not be done.
template <typename Hook>
bool haveHook(const Hook& hook, const char* what) {
    if (hook)
        return true;
    engine::log("Form: no hook installed to %s; nothing happens", what);
    return false;
}

// The three 0.1 s steps of the tap feedback.
engine::FiniteTimeAction* squashAndStretch() {
    // The last step sets the scale to 1, whatever the node's scale was before.
    return engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.3f, 0.7f),
                                     engine::ScaleTo::create(0.1f, 0.7f, 1.3f),
                                     engine::ScaleTo::create(0.1f, 1.0f, 1.0f)});
}

// The cast lets callers pass a plain node: anything that is not a widget, null included, is
// ignored.
void setTouchable(Node* node, bool touchable) {
    if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setTouchEnabled(touchable);
}

// Windows whose back key asks for the return to the menu. A new page that should do so must be
// listed here, otherwise onKeyReleased swallows the key.
bool isGoBackMenuId(WINDOW_ID id) {
    switch (id) {
        case WINDOW_ID_HALL:
        case WINDOW_ID_GET_MATERIAL:
        case WINDOW_ID_ADD_MATERIAL:
        case WINDOW_ID_CUT_BREAD:
        case WINDOW_ID_ADD_ACCESSORY:
        case WINDOW_ID_BAKE_BREAD:
        case WINDOW_ID_SELECT_PACK_BOX:
        case WINDOW_ID_COOKING_MEAT:
        case WINDOW_ID_SELECT_SNACK:
        case WINDOW_ID_ENJOY_CAKE:
        case WINDOW_ID_ACTOR_AVATAR:
        case WINDOW_ID_PREPARE_MATCH:
        case WINDOW_ID_REWARD_SHOW:
        case WINDOW_ID_TOY:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The derived part does not exist yet at this point, so a virtual call through the registered
// pointer during createForm would reach Form's own versions.
Form::Form(WINDOW_ID id) : windowId_(id) {
    UIManager::createForm(id, this);
}

Form::~Form() {
    // Kept as designed: a newer form of the same id loses its slot too.
    UIManager::releaseForm(windowId_);
    // Observers such as the one from addVideoListener capture this form, so they have to go before
    // it does.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    ownerForm_ = nullptr;
    subWindowCallback_ = nullptr;
    videoName_.clear();
}

void Form::setHooks(FormHooks hooks) {
    // Replaces the whole set: a hook left empty in the new one is gone even if it was installed
    // before.
    installedHooks() = std::move(hooks);
}

const FormHooks& Form::getHooks() {
    return installedHooks();
}

bool Form::init() {
    if (!engine::Layer::init())
        return false;
    screenSize_ = engine::Director::getInstance()->getWinSize();
    return true;
}

void Form::onEnter() {
    engine::Layer::onEnter();
    // A form that is entered while it still has a listener must not register a second one, or each
    // key would be handled twice.
    if (!handleKeys_ || keyboardListener_)
        return;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
        onKeyReleased(keyCode, event);
    };
    // The listener is bound to this form's place in the scene graph. Since onKeyReleased stops the
    // back key, the form that receives it first keeps it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    keyboardListener_ = listener;
}

void Form::onExit() {
    engine::Layer::onExit();
    if (keyboardListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener_.get());
        // Clearing the pointer lets the next onEnter register again.
        keyboardListener_.reset();
    }
}

void Form::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    engine::log("Form::onKeyReleased   _ID=%d", windowId_);
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // Stopped before the window id is looked at, so a form without a back action still shields the
    // forms behind it.
    if (event)
        event->stopPropagation();
    if (windowId_ == WINDOW_ID_PHOTO || windowId_ == WINDOW_ID_RESERVED_34 ||
        windowId_ == WINDOW_ID_BUY_SUCCESS) {
        closeForm(nullptr);
    } else if (isGoBackMenuId(windowId_)) {
        engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    } else if (windowId_ == WINDOW_ID_LOADING || windowId_ == WINDOW_ID_HOME) {
        KelSDK::instance()->exitAD([] {});
    }
    // Any other form swallows the key.
}

void Form::watchVideoSuccess(engine::Ref* sender) {
    engine::log(" Form::watchVideoSuccess");
    // Without a remembered video name there is nothing to report, but the form is refreshed all
    // the same.
    if (!videoName_.empty())
        finishVideoWatch(videoName_);
    refresh(nullptr);
}

void Form::ButtonAction(Node* node, const std::function<void()>& callback) {
    if (!node)
        return;
    // A new tap restarts the feedback instead of stacking it. This ends every other action on the
    // node as well, including a waiting delayExecute or the callback of the previous tap.
    node->stopAllActions();
    if (callback) {
        // The callback runs when the feedback is over, 0.3 s after the tap.
        node->runAction(
            engine::Sequence::create({squashAndStretch(), engine::CallFunc::create(callback)}));
    } else {
        node->runAction(squashAndStretch());
    }
}

void Form::RepeatButtonAction(Node* node) {
    if (!node)
        return;
    node->stopAllActions();
    // One round lasts 1.3 s: 0.3 s of squashing and a pause of 1 s.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({squashAndStretch(), engine::DelayTime::create(1.0f)})));
}

void Form::ButtonBreathAction(Node* node) {
    if (!node)
        return;
    node->stopAllActions();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.1f), engine::ScaleTo::create(1.0f, 1.0f)})));
}

void Form::delayShowNode(Node* node, float delaySeconds, FORM_SHOW_SPEED speed, bool breathe) {
    if (!node)
        return;
    node->stopAllActions();
    // Hides the node at once, so it is not seen at full size during the delay.
    node->setScale(0);
    // The step is used three times: the pop takes 0.15 s when fast, 0.45 s when slow and 0.3 s
    // otherwise, counted after the delay.
    float stepSeconds = speed == FORM_SHOW_SPEED_FAST   ? 0.05f
                        : speed == FORM_SHOW_SPEED_SLOW ? 0.15f
                                                        : 0.1f;
    auto* pop = engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::ScaleTo::create(stepSeconds, 1.3f),
         engine::ScaleTo::create(stepSeconds, 0.9f), engine::ScaleTo::create(stepSeconds, 1.0f)});
    if (breathe) {
        // The breathing repeats forever and so cannot be a step of a sequence; a call at the end
        // starts it. ButtonBreathAction then stops the node's remaining actions, by which time the
        // pop is done.
        node->runAction(engine::Sequence::create(
            {pop, engine::CallFunc::create([this, node] { ButtonBreathAction(node); })}));
    } else {
        node->runAction(pop);
    }
}

void Form::showFormAction(Node* widget, const std::string& panelName, const std::string& dialogName,
                          float scale) {
    // If the dialog is not found the animation is skipped, but the opening sound still plays.
    if (Node* dialog = widget ? widget->findNodeByName(dialogName) : nullptr) {
        dialog->setScale(0);
        // Grows slightly past full size and settles at the scale the caller asked for.
        dialog->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, scale)}));
    }
    SoundManage::instance()->playSound(SoundManage::SOUND_POPUP_OPEN, false, false);
}

void Form::closeFormAction(Node* widget, bool removeForm, const std::string& panelName,
                           const std::string& dialogName,
                           const std::function<void(Node*)>& callback) {
    SoundManage::instance()->playSound(SoundManage::SOUND_POPUP_CLOSE, false, false);
    Node* dialog = widget ? widget->findNodeByName(dialogName) : nullptr;
    // The rest hangs on the dialog's animation: without a dialog the callback is not called and
    // nothing is removed.
    if (!dialog)
        return;
    dialog->setScale(0.8f);
    // Runs after the 0.3 s shrink. The callback comes first, while the form has not yet been
    // removed by this step, and the removal comes last because it can release the form.
    auto* finish = engine::CallFuncN::create([this, removeForm, callback](Node* closed) {
        if (callback)
            callback(closed);
        if (removeForm) {
            removeFromParent();
        } else if (Node* holder = closed->getParent()) {
            // With removeForm false the form itself stays and only the dialog's direct parent is
            // taken out.
            holder->removeFromParent();
        }
    });
    dialog->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.2f, 0.0f), finish}));
}

void Form::elasticPanelAction(Node* node, const std::function<void()>& callback) {
    if (!node)
        return;
    node->stopAllActions();
    // Only the width starts from zero; the steps then stretch it to 1.1, pull it back to 0.9 and
    // end at 1 while the height scale goes to 1.
    node->setScaleX(0);
    auto* stretch = engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.1f, 1.0f),
                                              engine::ScaleTo::create(0.1f, 0.9f, 1.0f),
                                              engine::ScaleTo::create(0.1f, 1.0f, 1.0f)});
    if (callback) {
        node->runAction(engine::Sequence::create({stretch, engine::CallFunc::create(callback)}));
    } else {
        node->runAction(stretch);
    }
}

void Form::delayExecute(Node* node, float delaySeconds, const std::function<void()>& callback) {
    // The wrapper drops the node argument, so both variants share the same touch lock and null
    // checks.
    delayExecuteWithNode(node, delaySeconds, [callback](Node*) {
        if (callback)
            callback();
    });
}

void Form::delayExecuteWithNode(Node* node, float delaySeconds,
                                const std::function<void(Node*)>& callback) {
    if (!node)
        return;
    // Touch is off during the wait, so an impatient second tap on a widget cannot queue the
    // callback again.
    setTouchable(node, false);
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::CallFuncN::create([callback](Node* n) {
             // Enabled before the callback, so that the callback can switch touch off again and
             // have that last. Touch ends up on even if it was off before the call.
             setTouchable(n, true);
             if (callback)
                 callback(n);
         })}));
}

void Form::DelayTimeFunc(Node* node, float delaySeconds, engine::ActionInstant* action) {
    // Without a node to run on or an action to run, the call does nothing.
    if (!node || !action)
        return;
    node->runAction(engine::Sequence::create({engine::DelayTime::create(delaySeconds), action}));
}

void Form::delayEnableWidget(Widget* widget, float delaySeconds) {
    if (!widget)
        return;
    widget->setTouchEnabled(false);
    widget->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds),
         engine::CallFuncN::create([](Node* n) { setTouchable(n, true); })}));
}

void Form::restoreWidgetPosition(Node* node, float durationSeconds) {
    if (!node)
        return;
    // The home position is kept as "{x,y}" in the node's user text. Text that cannot be read
    // counts as (0, 0), so record the position before calling this.
    engine::Vec2 recorded = kel::KelUtils::toPoint(node->getUserText());
    if (durationSeconds <= 0) {
        node->setPosition(recorded);
    } else {
        node->runAction(engine::MoveTo::create(durationSeconds, recorded));
    }
}

void Form::restoreAndDisableWidget(Widget* widget, float durationSeconds, float unused) {
    if (!widget)
        return;
    widget->setTouchEnabled(false);
    // Shared by the immediate and the animated path, so both leave the widget touchable, visible,
    // fully opaque and without its TAG_WAIT child. It captures nothing and works only on the node
    // handed to it.
    auto finish = [](Node* n) {
        setTouchable(n, true);
        n->setVisible(true);
        n->setOpacity(255);
        n->removeChildByTag(TAG_WAIT);
    };
    engine::Vec2 recorded = kel::KelUtils::toPoint(widget->getUserText());
    // Without a duration the widget is put back and released in the same call.
    if (durationSeconds <= 0) {
        widget->setPosition(recorded);
        finish(widget);
        return;
    }
    widget->runAction(engine::Sequence::create(
        {engine::MoveTo::create(durationSeconds, recorded), engine::CallFuncN::create(finish)}));
}

void Form::hideWidgetItem(Node* node) {
    if (!node)
        return;
    // Only direct children are hidden; deeper nodes keep their own flag and reappear with their
    // parent.
    for (Node* child : node->getChildren())
        child->setVisible(false);
}

void Form::hideSubWidgetByName(Node* widget, const std::string& name) {
    if (Node* found = widget ? widget->findNodeByName(name) : nullptr)
        found->setVisible(false);
}

void Form::showSubWidgetByName(Node* widget, const std::string& name) {
    if (Node* found = widget ? widget->findNodeByName(name) : nullptr)
        found->setVisible(true);
}

Widget* Form::getChildWidgetByName(Node* widget, const std::string& name) {
    // A node of that name that is no widget gives null, just like a missing one, so callers have
    // to check the result.
    return widget ? dynamic_cast<Widget*>(widget->findNodeByName(name)) : nullptr;
}

void Form::delayShowReddot(Node* widget) {
    if (!widget)
        return;
    // Drops the wait of an earlier call, so repeated calls leave a single one and the dot appears
    // REDDOT_DELAY_SECONDS after the latest.
    widget->stopActionByTag(TAG_WAIT);
    Node* dot = widget->findNodeByName("Img_RedDot");
    if (!dot)
        return;
    dot->setVisible(false);
    // Retained by the action, so the dot cannot vanish under the wait.
    engine::RefPtr<Node> keptDot(dot);
    auto* wait = engine::Sequence::create(
        {engine::DelayTime::create(REDDOT_DELAY_SECONDS),
         engine::CallFunc::create([keptDot] { keptDot->setVisible(true); })});
    // The tag is what lets the next call find and stop this wait without touching the widget's
    // other actions.
    wait->setTag(TAG_WAIT);
    widget->runAction(wait);
}

void Form::addParticleOnWidget(const std::string& particleFile, Node* widget) {
    if (!widget)
        return;
    const engine::Size& size = widget->getContentSize();
    addParticleOnNode(particleFile, widget,
                      engine::Vec2(size.width * 0.5f * widget->getScaleX(),
                                   size.height * 0.5f * widget->getScaleY()),
                      10);
}

void Form::addParticleOnNode(const std::string& particleFile, Node* node,
                             const engine::Vec2& position, int z) {
    if (!node)
        return;
    auto* particle = engine::ParticleSystemQuad::create(particleFile);
    // A particle file that yields no system is skipped and the node stays as it was.
    if (!particle)
        return;
    // A finished effect removes itself, so no caller has to keep track of it.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(position);
    node->addChild(particle, z);
}

void Form::setFormTouchDisEnabled() {
    // An empty layout the size of the window that takes touches and does not pass them on to what
    // lies beneath. No pointer to it is kept, and each call adds another one.
    auto* blocker = engine::ui::Layout::create();
    blocker->setContentSize(engine::Director::getInstance()->getWinSize());
    blocker->setAnchorPoint(engine::Vec2::ZERO);
    blocker->setPosition(engine::Vec2::ZERO);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    addChild(blocker, FORM_Z_POPUP);
}

void Form::showNormalPopAD() {
    if (!GTools::getInstance()->canShowRandomPopAd())
        return;
    KelSDK::instance()->showPopAD();
    // Reported only after an ad was really requested; a refused check returns before this.
    GTools::getInstance()->endRandomPopAd();
}

void Form::showPopAD(float delaySeconds) {
    if (!GTools::getInstance()->canShowRandomPopAd())
        return;
    // showRandomPopAD does not ask canShowRandomPopAd itself, so code that calls it directly
    // bypasses that check.
    showRandomPopAD(delaySeconds);
}

void Form::showRandomPopAD(float delaySeconds) {
    // The begin call goes out at once and the end call after the delay. The wait is an action of
    // this form, so the form must keep running its actions for the end to follow.
    KelSDK::instance()->showPopADBegin();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::CallFunc::create([] {
             KelSDK::instance()->showPopADEnd();
             GTools::getInstance()->endRandomPopAd();
         })}));
}

void Form::showRewardVideo(const std::string& videoName) {
    // Stored before the video is requested, because watchVideoSuccess takes the name from here and
    // not from its sender.
    videoName_ = videoName;
    KelSDK::instance()->playVideo();
}

void Form::playVideo(const std::string& videoName, Widget* widget) {
    // Both are remembered before the dialog opens: the player's answer comes later, through
    // onWatchVideoConfirmed, which has no arguments.
    videoName_ = videoName;
    videoWidget_ = widget;
    const FormHooks& hooks = getHooks();
    if (!haveHook(hooks.askToWatchVideo, "offer a reward video"))
        return;
    // The dialog may outlive a form that leaves the scene meanwhile: it keeps the form.
    engine::RefPtr<Form> self(this);
    hooks.askToWatchVideo([self] { self->onWatchVideoConfirmed(); });
}

void Form::onWatchVideoConfirmed() {
    // Availability is checked when the player confirms, not when the offer is made, since it may
    // change while the dialog is open.
    if (KelSDK::instance()->canPlayVideo()) {
        // Kept as designed: the reward follows the request of the video, not its end.
        showRewardVideo(videoName_);
        watchVideoSuccess(nullptr);
        return;
    }
    const FormHooks& hooks = getHooks();
    if (haveHook(hooks.showNoVideo, "say that no video is available"))
        hooks.showNoVideo();
}

void Form::addVideoListener() {
    // The observer is registered under this form, which is how removeVideoListener and the
    // destructor find it again.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { watchVideoSuccess(sender); },
        "ENotify_Finish_WatchVideo");
}

void Form::removeVideoListener() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "ENotify_Finish_WatchVideo");
}

void Form::playMiniGame(bool showAdOnLeave, const std::function<void()>& callback) {
    const FormHooks& hooks = getHooks();
    // Checked first, so without the hook the ad stays as it is and no event is sent.
    if (!haveHook(hooks.openMiniGames, "open the mini-games"))
        return;
    KelSDK* sdk = KelSDK::instance();
    sdk->hideOptAD();
    // The collection reports once, while this form's scene is still covered: the delays of
    // finishMiniGame start counting when it is back.
    engine::RefPtr<Form> self(this);
    hooks.openMiniGames(showAdOnLeave,
                        [self, callback](int result) { self->finishMiniGame(result, callback); });
    sdk->showUmEvent("UMEVENT_MINIGAME");
}

void Form::finishMiniGame(int result, const std::function<void()>& callback) {
    KelSDK::instance()->hideNativeAd();
    // Only result 1 counts as a win; any other value skips the ad, the coins and the reward.
    if (result == 1) {
        KelSDK::instance()->showPopAD("success");
        SaveManage* save = SaveManage::instance();
        // The coins are booked before the reward is shown, so the display is not needed for them
        // to count: a balance of 120 is 170 from here on.
        save->setIntSave(SAVE_ID_INT_COIN,
                         save->getIntSave(SAVE_ID_INT_COIN, 0) + MINI_GAME_WIN_COINS);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(MINI_GAME_RETURN_DELAY_SECONDS),
             engine::CallFunc::create([this] {
                 const FormHooks& hooks = getHooks();
                 // The hook is looked up when the delay ends, and it only receives the amount to
                 // display.
                 if (haveHook(hooks.showMiniGameReward, "show the mini-game reward"))
                     hooks.showMiniGameReward(this, MINI_GAME_WIN_COINS);
             })}));
    }
    // Runs for every result, won or not. After a win it has the same 0.1 s delay as the reward
    // step but is started after it.
    runAction(engine::Sequence::create({engine::DelayTime::create(MINI_GAME_RETURN_DELAY_SECONDS),
                                        engine::CallFunc::create([callback] {
                                            if (callback)
                                                callback();
                                        })}));
}
