// The customer character: walking its paths point by point, the order bubble, taps and
// the numbered actions of its role.
#include "Characters/RoleArmature.h"

#include "Characters/BurgerRender.h"
#include "Entity/ItemList.h"
#include "Entity/PathList.h"
#include "Entity/Role.h"
#include "Entity/RoleActionList.h"
#include "Services/Player.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/ui/Helper.h"

using engine::ui::Widget;

namespace {

// Hidden, dimmed and deaf to touches; or the opposite.
void setWidgetShown(Widget* widget, bool shown) {
    // Lets init and the bubble methods pass widgets that the dialog layout may not contain.
    if (widget == nullptr) {
        return;
    }
    widget->setVisible(shown);
    widget->setBright(shown);
    widget->setTouchEnabled(shown);
}

}  // namespace

RoleArmature* RoleArmature::create(Role* role, float scale) {
    // Refused here because init reads the skeleton files, size and id straight from the role.
    if (role == nullptr) {
        engine::log("RoleArmature: no role to create a customer from");
        return nullptr;
    }
    auto* armature = new RoleArmature(role, scale);
    if (!armature->init()) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

// The role is kept as a bare pointer and is not deleted by this class. It must outlive the
// character, since playAction reads its ID on every call.
RoleArmature::RoleArmature(Role* role, float scale) : role_(role), scale_(scale) {}

RoleArmature::~RoleArmature() {
    // The job state does not own its customer: never leave it pointing at a dead one.
    if (Player::getInstance()->getCurrentCustomer() == this) {
        Player::getInstance()->setCurrentCustomer(nullptr);
    }
}

// Fails only when the skeleton cannot be loaded. Body, bubble and tips stay null without the
// dialog layout, so the code that uses them later has to check for null.
bool RoleArmature::init() {
    if (!initWithJsonFile(role_->Json, role_->Atals, scale_)) {
        engine::log("RoleArmature: role %d has no usable skeleton \"%s\"", role_->ID,
                    role_->Json.c_str());
        return false;
    }
    currentAction_ = RoleActionList::getInstance()->getRoleActionByID(role_->ID, ACTION_IDLE);
    playAction(ACTION_IDLE, true);

    engine::Node* dialog = engine::LayoutLoader::createNode(DIALOG_LAYOUT);
    if (dialog == nullptr) {
        // Still a character that walks and plays; only the bubble and the taps are missing.
        return true;
    }
    // The dialog starts half the role's width to the left of the character's origin: for a role
    // 200 wide that is x = -100. The body panel is then given the role's size, so the tap area
    // follows the figure.
    dialog->setPositionX(-role_->Size.width / 2);
    addChild(dialog, 1);

    body_ = engine::ui::Helper::seekWidgetByName(dialog, "Panel_Role");
    bubble_ = engine::ui::Helper::seekWidgetByName(dialog, "Image_Dialog");
    tips_ = engine::ui::Helper::seekWidgetByName(dialog, "Image_Tips");
    if (body_ != nullptr) {
        body_->setContentSize(role_->Size);
    }
    if (bubble_ != nullptr) {
        bubble_->setPosition(role_->ClothPos);
    }
    setWidgetShown(bubble_, false);
    setWidgetShown(tips_, false);
    for (Widget* widget : {body_, bubble_, tips_}) {
        if (widget != nullptr) {
            // Body, bubble and tips share one callback, so a tap on any of them counts as a tap on
            // the customer. Bubble and tips start with touch disabled and react only once shown.
            widget->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
                onTouchCallback(sender, type);
            });
        }
    }
    return true;
}

void RoleArmature::setBurgerModelID(int burgerModelId) {
    // Stored before any check, so getBurgerModelID reports the order even when the bubble cannot
    // draw it.
    burgerModelId_ = burgerModelId;
    Widget* holder =
        bubble_ != nullptr ? engine::ui::Helper::seekWidgetByName(bubble_, "Image_Item") : nullptr;
    if (holder == nullptr) {
        return;
    }
    holder->removeAllChildren();
    // Only the holder's own picture is made transparent. With cascading off, its opacity of 0 does
    // not reach the burger added as its child.
    holder->setCascadeOpacityEnabled(false);
    holder->setOpacity(0);
    BurgerModel* model = ItemList::getInstance()->getBurgerModelById(burgerModelId);
    BurgerRender* burger = model != nullptr ? BurgerRender::createByIds(model->Accessory) : nullptr;
    if (burger == nullptr) {
        holder->setVisible(false);
        return;
    }
    const engine::Size& size = holder->getContentSize();
    burger->setPosition(size.width / 2 * holder->getScaleX(),
                        size.height / 2 * holder->getScaleY());
    burger->setScale(BURGER_SCALE);
    holder->addChild(burger);
    holder->setVisible(true);
}

void RoleArmature::startGo() {
    startWalk(pathIn_, false);
}

void RoleArmature::startGoBack() {
    // Kept as designed: a customer who has left stays at the end of its way out, off-screen.
    startWalk(pathBack_, true);
}

void RoleArmature::startWalk(int pathId, bool returning) {
    // A second start during a walk is ignored; otherwise two chains of doAction would advance the
    // same pathStep_.
    if (roleStatus_ == ROLE_STATUS_WALKING || !readyToWalk_) {
        return;
    }
    // Left running, the standing routine would replace the walk animation with the impatience
    // action after its 10 seconds.
    stopActionByTag(TAG_STAND_ROUTINE);
    path_ = PathList::getInstance()->getPathListByID(pathId);
    if (path_.empty()) {
        engine::log("RoleArmature: path %d has no points; the customer cannot walk", pathId);
    }
    readyToWalk_ = false;
    roleStatus_ = ROLE_STATUS_WALKING;
    isReturning_ = returning;
    pathStep_ = 0;
    // Hidden first, so that a path that ends at once keeps the bubble it then shows.
    hideDialog();
    doAction();
}

void RoleArmature::placeAt(const Path& point, bool movePosition) {
    if (movePosition) {
        setPosition(point.Position);
    }
    setLocalZOrder(point.Zorder);
    // The point's ScaleX gives the facing and scale_ the size: a ScaleX of -1 with a scale of 0.5
    // gives -0.5, a mirrored figure at half size. The vertical scale has no such sign.
    setScaleX(static_cast<float>(point.ScaleX) * scale_);
    setScaleY(scale_);
}

// Handles one path point per call and schedules itself for the next. For a path of jump, walk and
// stand, the first call jumps and waits, the second walks and waits, and the third stands, finds
// no further point and ends the walk through idleAction.
void RoleArmature::doAction() {
    if (path_.empty()) {
        return;
    }
    // A door notification may make the hall drop this character.
    engine::RefPtr<RoleArmature> keepAlive(this);
    const Path* point = path_[static_cast<size_t>(pathStep_)];
    currentPoint_ = point;
    engine::FiniteTimeAction* walk = nullptr;
    switch (point->Action) {
        case POINT_JUMP:
            placeAt(*point, true);
            playAction(ACTION_IDLE, true);
            break;
        case POINT_WALK: {
            // Depth and facing change at the start of the walk, but the position does not, because
            // MoveTo has to start from where the customer is now.
            placeAt(*point, false);
            const int zOrder = point->Zorder;
            // Speed is constant, so time follows distance: 300 points take 2 seconds.
            const float seconds = getPosition().distance(point->Position) / WALK_POINTS_PER_SECOND;
            walk = engine::Sequence::create(
                {engine::MoveTo::create(seconds, point->Position),
                 engine::CallFunc::create([this, zOrder] { setLocalZOrder(zOrder); })});
            // A point marked IsBack uses the back view whatever the mood; only the other walk
            // points tell a happy customer from a declined one.
            const int walking = point->IsBack != 0 ? ACTION_WALK_BACK
                                : isHappy_         ? ACTION_WALK
                                                   : ACTION_WALK_SAD;
            playAction(walking, true);
            break;
        }
        case POINT_STAND:
            placeAt(*point, false);
            playAction(ACTION_IDLE, true);
            break;
        case POINT_OPEN_DOOR:
            // Door points neither move the customer nor change its animation, but their Delay
            // still holds up the next point.
            engine::NotificationCenter::getInstance()->postNotification(NOTIFY_OPEN_DOOR);
            break;
        case POINT_CLOSE_DOOR:
            engine::NotificationCenter::getInstance()->postNotification(NOTIFY_CLOSE_DOOR);
            break;
        default:
            break;
    }

    // Advanced before the next step is scheduled, so getPathStep gives the index of the coming
    // point, and the path's size once the last one has been handled.
    ++pathStep_;
    if (pathStep_ < static_cast<int>(path_.size())) {
        std::vector<engine::FiniteTimeAction*> steps;
        if (walk != nullptr) {
            steps.push_back(walk);
        }
        // The delay comes after the walk, not alongside it: a 2 second walk with a Delay of 1
        // reaches the next point after 3 seconds.
        steps.push_back(engine::DelayTime::create(point->Delay));
        steps.push_back(engine::CallFunc::create([this] { doAction(); }));
        runAction(engine::Sequence::create(steps));
        return;
    }
    // The last point: a walk towards it is never made.
    readyToWalk_ = true;
    // Set before idleAction, because showDialog posts a notification from there and the getters
    // should already report a standing customer.
    roleStatus_ = ROLE_STATUS_STANDING;
    idleAction();
}

void RoleArmature::finishWalkInstance() {
    if (roleStatus_ != ROLE_STATUS_WALKING) {
        return;
    }
    // Removes the pending step, so doAction cannot run on after the jump to the end. Points in
    // between are skipped, including their door notifications.
    stopAllActions();
    if (!path_.empty()) {
        placeAt(*path_.back(), true);
    }
    roleStatus_ = ROLE_STATUS_STANDING;
    readyToWalk_ = true;
    idleAction();
    if (bubble_ != nullptr) {
        // idleAction has just set the bubble to scale 0 for its pop-in; this puts it at full size
        // straight away.
        bubble_->setScale(1.0f);
    }
}

void RoleArmature::showDialog(int /*kind*/) {
    if (bubble_ != nullptr) {
        // Ends the pulse of an earlier call, which repeats forever and would otherwise compete
        // with the new one for the bubble's scale.
        bubble_->stopAllActions();
        setWidgetShown(bubble_, true);
        bubble_->setScale(0);
        // One round lasts 6.95 seconds: 0.95 of scaling and 6 of rest. Only the first round grows
        // from 0; later ones start from full size and show as a short pulse.
        bubble_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.8f, 1.05f), engine::ScaleTo::create(0.1f, 0.95f),
             engine::ScaleTo::create(0.05f, 1.0f), engine::DelayTime::create(6.0f)})));
    }
    // Only a customer that came in and whose order is still open asks. One that has reached the
    // end of its way out also passes through here and must not trigger the guide.
    if (!isReturning_ && !isLeaving_) {
        isAsking_ = true;
        engine::NotificationCenter::getInstance()->postNotification(NOTIFY_SHOW_ROLE_GUIDE);
    }
    playOnceThenIdle(ACTION_ORDER);
}

void RoleArmature::hideDialog() {
    setWidgetShown(bubble_, false);
}

void RoleArmature::idleAction() {
    showDialog(0);
    // The delay comes first, so the order action from showDialog and the idle after it have 10
    // seconds before the impatience action takes over.
    engine::Action* routine = runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(IMPATIENCE_SECONDS),
         engine::CallFunc::create([this] { playAction(ACTION_IMPATIENT, true); })})));
    // The tag lets startWalk remove this routine alone, leaving other actions in place.
    routine->setTag(TAG_STAND_ROUTINE);
}

void RoleArmature::acceptOrder() {
    playOnceThenIdle(ACTION_HAPPY);
}

void RoleArmature::denyOrder() {
    playOnceThenIdle(ACTION_SAD);
}

void RoleArmature::happyAndGoBack() {
    acceptOrder();
    isAsking_ = false;
    // Set at once, not when the walk starts, so that taps are already ignored during the second
    // before startGoBack.
    isLeaving_ = true;
    isTouchable_ = false;
    afterDelay(GO_BACK_DELAY_SECONDS, [this] { startGoBack(); });
}

void RoleArmature::denyAndGoBack() {
    // Makes doAction choose the sad walk for the way out.
    isHappy_ = false;
    isAsking_ = false;
    isLeaving_ = true;
    isTouchable_ = false;
    denyOrder();
    afterDelay(GO_BACK_DELAY_SECONDS, [this] { startGoBack(); });
}

void RoleArmature::playAnimationById(int actionId, bool loop) {
    // Besides the standing routine this removes a pending walk step or go-back delay, since they
    // all run as actions on the character. The skeleton animation is not one of them; it is
    // replaced by the call below.
    stopAllActions();
    if (loop) {
        playAction(actionId, true);
    } else {
        playOnceThenIdle(actionId);
    }
}

void RoleArmature::playEatAnimation() {
    stopAllActions();
    playAction(ACTION_EAT, true);
}

void RoleArmature::stopEatAnimation() {
    stopAllActions();
    playAction(ACTION_IDLE, true);
}

void RoleArmature::waitAction() {
    hideDialog();
    // Each round starts with the pause, then plays one of the three actions once and returns to
    // idle until the next round.
    engine::Action* routine = runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(IMPATIENCE_SECONDS), engine::CallFunc::create([this] {
             static constexpr int WAIT_ACTIONS[3] = {ACTION_WAIT_1, ACTION_WAIT_2, ACTION_ORDER};
             playOnceThenIdle(WAIT_ACTIONS[engine::Random::nextInt() % 3]);
         })})));
    routine->setTag(TAG_STAND_ROUTINE);
}

bool RoleArmature::playAction(int actionId, bool loop) {
    const RoleAction* action =
        RoleActionList::getInstance()->getRoleActionByID(role_->ID, actionId);
    // currentAction_ is left alone here, so it still names the last action found for the role.
    if (action == nullptr) {
        engine::log("RoleArmature: role %d has no action %d", role_->ID, actionId);
        return false;
    }
    currentAction_ = action;
    return setAnimation(0, action->ActionName, loop) != nullptr;
}

void RoleArmature::playOnceThenIdle(int actionId) {
    // When the action cannot be set, nothing is queued and the running animation goes on.
    if (!playAction(actionId, false)) {
        return;
    }
    if (const RoleAction* idle =
            RoleActionList::getInstance()->getRoleActionByID(role_->ID, ACTION_IDLE)) {
        // Queued on track 0 behind the one-shot, so it starts when that ends instead of cutting it
        // off.
        addAnimation(0, idle->ActionName, true);
    }
}

void RoleArmature::onTouchCallback(engine::Ref* sender, Widget::TouchEventType type) {
    // Taps count only while the customer stands, is touchable and has an open order. The touch's
    // end is checked again, so a tap begun before the order was settled is dropped.
    if (roleStatus_ != ROLE_STATUS_STANDING || !isTouchable_ || isLeaving_) {
        return;
    }
    auto* widget = static_cast<Widget*>(sender);
    if (type == Widget::TouchEventType::BEGAN) {
        // A squash and stretch of 0.3 seconds in all, ending at normal size.
        widget->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.3f, 0.7f),
                                                    engine::ScaleTo::create(0.1f, 0.7f, 1.3f),
                                                    engine::ScaleTo::create(0.1f, 1.0f, 1.0f)}));
    } else if (type == Widget::TouchEventType::ENDED) {
        widget->setScale(1.0f);
        // Calling an empty std::function would throw, so a customer without a callback only shows
        // the tap effect.
        if (touchCallback_) {
            touchCallback_(this, type);
        }
    }
}

void RoleArmature::afterDelay(float delaySeconds, const std::function<void()>& callback) {
    // The wait runs as an action on the character itself, so stopAllActions cancels the callback
    // along with everything else.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::CallFunc::create(callback)}));
}
