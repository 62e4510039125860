// The item widget: building, touch routing, target test, flights and the work phase.
#include "GUI/Item/ItemWidget.h"

#include <algorithm>

#include "Entity/Animation/AniList.h"
#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "Input/CTouchManager.h"
#include "Services/GTools.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/EventFrame.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {
// Lets a player drag an item onto a target and work it there. The placeholder takes the touches
// and is what moves, scales and hides; this node and its picture or animation ride on it. doWidget
// builds them, onItemTouchListener routes the drag, and TouchMove picks the reaction by trigger
// type once a target is met. For type 2 the item flies to the first target and startWork opens the
// tap phase, where doGesture and endHit alternate. A target's tag holds the hits it still takes,
// so owners must set it above zero beforehand.
float flightSeconds(const Vec2& from, const Vec2& to) {
    return from.distance(to) / ItemWidget::FLIGHT_POINTS_PER_SECOND;
}
}  // namespace

ItemWidget::ItemWidget(EGameItemType kind) : itemKind_(kind) {}

ItemWidget::~ItemWidget() = default;

bool ItemWidget::init() {
    return engine::Node::init();
}

void ItemWidget::setDefaultPosition(const Vec2& position) {
    defaultPosition_ = position;
    if (placeholder_ != nullptr) {
        placeholder_->setPosition(position);
    }
}

void ItemWidget::setDefaultZOrder(int zOrder) {
    defaultZOrder_ = zOrder;
    if (placeholder_ != nullptr) {
        placeholder_->setLocalZOrder(zOrder);
    }
}

// doWidget overwrites this value with the record's StandScale, so a scale set before building is
// lost. The flight home also eases to StandScale, and only its arrival applies this one.
void ItemWidget::setDefaultScale(float scale) {
    defaultScale_ = scale;
    if (placeholder_ != nullptr) {
        placeholder_->setScale(scale);
    }
}

bool ItemWidget::isPictureItem() const {
    return item_ != nullptr && item_->AniType == 0;
}

bool ItemWidget::isTouchAnimated() const {
    return item_ != nullptr && item_->AniType == 1 && timeline_ != nullptr;
}

bool ItemWidget::hasHeldSound() const {
    // The second entry is the held sound. A list such as {0, 0} means none, because the entry must
    // be above zero.
    return item_ != nullptr && item_->SoundTriggerType == 1 && item_->SoundID.size() > 1 &&
           item_->SoundID[1] > 0;
}

bool ItemWidget::isTimelinePlaying() const {
    return timeline_ != nullptr && timeline_->isPlaying();
}

void ItemWidget::playHeldSound() {
    if (!hasHeldSound()) {
        return;
    }
    // Remembered and looping, so switching sound off and on again keeps it.
    SoundManage::instance()->playSound(item_->SoundID[1], true, true);
}

void ItemWidget::stopHeldSound() {
    if (!hasHeldSound()) {
        return;
    }
    // stopSound names no sound, so the guard above keeps an item without a held sound from
    // stopping something it did not start.
    SoundManage::instance()->stopSound();
}

engine::Node* ItemWidget::findDescendant(engine::Node* node, const std::string& name) {
    if (node == nullptr || name.empty()) {
        return nullptr;
    }
    // The search begins at the children, so the node itself is never returned. The first match in
    // child order wins.
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = child->findNodeByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Vec2 ItemWidget::positionIn(engine::Node* space, engine::Node* descendant) {
    engine::Node* parent = descendant->getParent();
    if (parent == space || parent == nullptr) {
        return descendant->getPosition();
    }
    // The position is relative to the direct parent, so it goes through world space when other
    // nodes lie between. The descendant must not be null, as it is used unchecked.
    return space->convertToNodeSpace(parent->convertToWorldSpace(descendant->getPosition()));
}

void ItemWidget::loadRenderPicture(const std::string& path) {
    auto* picture = dynamic_cast<engine::ui::ImageView*>(render_);
    if (picture == nullptr) {
        return;
    }
    picture->loadTexture(path);
    picture->ignoreContentAdaptWithSize(true);
}

void ItemWidget::doWidget() {
    // The factory may have given the built-in record of a row the table lacks.
    if (item_ == nullptr)
        item_ = ItemList::getInstance()->getItemByID(itemId_);
    if (item_ == nullptr) {
        engine::log("ItemWidget: no item record %d; the item is not built", itemId_);
        return;
    }
    defaultScale_ = item_->StandScale;
    heldScale = item_->TouchScale;
    collisionType = item_->CollisionType;
    if (placeholder_ == nullptr) {
        return;
    }
    defaultPosition_ = placeholder_->getPosition();
    placeholder_->setTouchEnabled(true);
    placeholder_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onItemTouchListener(sender, type);
    });
    // The placeholder only carries the item: invisible itself, its children drawn.
    placeholder_->setCascadeColorEnabled(false);
    placeholder_->setCascadeOpacityEnabled(false);
    placeholder_->setOpacity(0);

    const engine::Size& size = placeholder_->getContentSize();
    setContentSize(size);
    setAnchorPoint(Vec2::ZERO);
    setPosition(Vec2::ZERO);
    // From here the placeholder owns the widget. The returns above leave it without a parent,
    // which is how ItemFactory::create notices that nothing was built.
    placeholder_->addChild(this);
    const Vec2 centre(size.width / 2, size.height / 2);

    if (isPictureItem()) {
        engine::ui::Widget* picture = nullptr;
        // The record's own image comes first, then the idle picture given to the factory, and last
        // a copy of the placeholder.
        if (!item_->Image.empty()) {
            picture = engine::ui::ImageView::create(item_->Image);
        } else if (!idlePicture_.empty()) {
            picture = engine::ui::ImageView::create(idlePicture_);
        } else {
            picture = placeholder_->clone();
        }
        picture->setVisible(true);
        // The placeholder is already transparent and touchable when it is cloned, so visibility,
        // opacity and touch are set here whatever the source. The picture must not take touches
        // meant for the placeholder.
        picture->setOpacity(255);
        picture->setTouchEnabled(false);
        picture->setAnchorPoint(Vec2(0.5f, 0.5f));
        picture->setPosition(centre);
        render_ = picture;
    } else {
        render_ = AniList::getInstance()->getAnimationByID(item_->ArmatureID);
        if (render_ == nullptr) {
            engine::log("ItemWidget: item %d names animation %d, which cannot be made", itemId_,
                        item_->ArmatureID);
            return;
        }
        timeline_ = AniList::getInstance()->getActionTimeByID(item_->ArmatureID, false, false);
        if (timeline_ != nullptr) {
            timeline_->setTag(TIMELINE_TAG);
            timeline_->gotoFrameAndPause(0);
            timeline_->play(ANI_STAND, true);
            render_->runAction(timeline_);
        }
        render_->setPosition(centre);
        AniList* animations = AniList::getInstance();
        // An id without an animation, such as the -1 of the built-in shakers, leaves the item
        // without tips; the show and hide methods allow for that.
        if (animations->getAniByID(item_->TipsArmatureID) != nullptr) {
            tipsNode_ = animations->getAnimationByID(item_->TipsArmatureID);
        }
        if (tipsNode_ != nullptr) {
            engine::ActionTimeline* tips =
                animations->getActionTimeByID(item_->TipsArmatureID, false, false);
            if (tips != nullptr) {
                tips->play(animations->getAnimationName(item_->TipsArmatureID), true);
                tipsNode_->runAction(tips);
            }
            tipsNode_->setVisible(false);
            engine::Node* dot = findDescendant(render_, NODE_TIPS);
            tipsNode_->setPosition(dot != nullptr ? positionIn(render_, dot) : Vec2::ZERO);
            render_->addChild(tipsNode_);
        }
        // Only animated items get a gesture manager. Its callbacks are not switched on here but in
        // startWork, once the item has reached its target.
        touchManager_ = CTouchManager::create(
            this, [this](int kind, const Vec2& location) { gestureClickCallBack(kind, location); },
            [this](int kind) { gestureCallBack(kind); });
        if (touchManager_ != nullptr) {
            addChild(touchManager_);
        }
    }
    addChild(render_);
}

void ItemWidget::reset() {
    if (placeholder_ == nullptr) {
        return;
    }
    placeholder_->stopAllActions();
    placeholder_->setTouchEnabled(false);
    placeholder_->setPosition(defaultPosition_);
    placeholder_->setLocalZOrder(defaultZOrder_);
    placeholder_->setScale(defaultScale_);
    placeholder_->setVisible(true);
    // The owner has to set targets again and call setEnabled after a reset, since touch is off and
    // the list is empty. isLocked is left as it is, so an item locked by its last hit stays
    // locked.
    targets_.clear();
    isFinished = false;
    queuedHits_ = 0;
    isLanding_ = false;
}

void ItemWidget::setEnabled(bool on) {
    if (placeholder_ != nullptr) {
        placeholder_->setTouchEnabled(on);
    }
}

bool ItemWidget::isEnabled() const {
    return placeholder_ != nullptr && placeholder_->isTouchEnabled();
}

void ItemWidget::restoreItem() {
    if (placeholder_ == nullptr || item_ == nullptr) {
        return;
    }
    const Vec2 from = placeholder_->getPosition();
    engine::FiniteTimeAction* flight = nullptr;
    engine::FiniteTimeAction* arrival = nullptr;
    // isFinished chooses the flight: a finished item leaves past the left edge and is hidden, any
    // other goes home. It is read now, so setting it later does not redirect a flight that has
    // begun.
    if (isFinished) {
        placeholder_->setTouchEnabled(false);
        if (isPictureItem() && !idlePicture_.empty()) {
            loadRenderPicture(idlePicture_);
        }
        if (isTouchAnimated() && item_->TriggerType == 1) {
            timeline_->clearLastFrameCallFunc();
        }
        const float windowWidth = engine::Director::getInstance()->getWinSize().width;
        // On a window 960 wide, an item at x 300 flies to x -960. That is 1260 points at an
        // unchanged height, and the duration follows from that distance.
        const Vec2 offScreen(-windowWidth, from.y);
        flight = engine::MoveTo::create(flightSeconds(from, offScreen), offScreen);
        arrival = engine::CallFunc::create([this] {
            placeholder_->setLocalZOrder(defaultZOrder_);
            placeholder_->setScale(defaultScale_);
            placeholder_->setVisible(false);
            stopHeldSound();
        });
    } else {
        if (isPictureItem() && !idlePicture_.empty()) {
            loadRenderPicture(idlePicture_);
        }
        if (isTouchAnimated()) {
            // TouchBegin may have left a callback that starts the looping drag animation. Were it
            // kept, the end of the release animation would set that loop going.
            if (item_->TriggerType == 1) {
                timeline_->clearLastFrameCallFunc();
            }
            timeline_->pause();
            timeline_->play(ANI_RELEASE, false);
        }
        flight = engine::MoveTo::create(flightSeconds(from, defaultPosition_), defaultPosition_);
        // Whatever the flight and the scale reached, home is exactly the defaults.
        arrival = engine::CallFunc::create([this] {
            placeholder_->setPosition(defaultPosition_);
            placeholder_->setLocalZOrder(defaultZOrder_);
            placeholder_->setScale(defaultScale_);
            // The item counts as picked up until it is home, not just until the finger lifts.
            isPickedUp = false;
            stopHeldSound();
        });
    }
    placeholder_->stopAllActions();
    // The steps run in turn: the scale starts to change only after the flight, and the arrival
    // comes last. Stopping the old actions first keeps an earlier flight from pulling against this
    // one.
    placeholder_->runAction(engine::Sequence::create(
        {flight, engine::ScaleTo::create(SCALE_SECONDS, item_->StandScale), arrival}));
}

void ItemWidget::playTriggerAnimation() {
    if (placeholder_ == nullptr || item_ == nullptr) {
        return;
    }
    engine::log("triggerAnimation=%d", item_->TriggerAnimation);
    if (item_->TriggerAnimation == 0) {
        // The callbacks come before restoreItem, so an owner that sets isFinished in one of them
        // sends the item off the screen instead of home.
        onItemTrigger();
        onFinishTriggerAnimation();
        restoreItem();
        placeholder_->setTouchEnabled(false);
        // Run on the widget: the flight home restarts the placeholder's actions.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(TRIGGER_REENABLE_SECONDS),
             engine::CallFunc::create([this] { placeholder_->setTouchEnabled(true); })}));
        return;
    }
    placeholder_->setTouchEnabled(false);
    engine::Node* collided = getCollideTarget();
    engine::Node* first = getTargetWidget();
    if (collided == nullptr || first == nullptr || placeholder_->getParent() == nullptr) {
        return;
    }
    Vec2 destination =
        placeholder_->getParent()->convertToNodeSpace(GTools::toWorldPoint(collided));
    // Kept as designed: the first target decides whether to aim at a corner-anchored centre.
    if (first->getAnchorPoint() == Vec2::ZERO) {
        const engine::Size& size = first->getContentSize();
        // A corner-anchored target of 120 by 80 shifts the destination by (60, 40), from its
        // corner to its middle.
        destination += Vec2(size.width / 2, size.height / 2);
    }
    const float seconds = flightSeconds(placeholder_->getPosition(), destination);
    // The fade acts on the placeholder's own opacity only, so the picture stays opaque.
    placeholder_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(seconds, destination),
                                engine::ScaleTo::create(seconds, first->getScaleX()),
                                engine::FadeOut::create(seconds)}),
         engine::CallFunc::create([this] {
             // The trigger callback still sees the item; the finish callback runs after it is
             // hidden, so an owner may show it again there.
             onItemTrigger();
             placeholder_->setVisible(false);
             onFinishTriggerAnimation();
         })}));
}

void ItemWidget::playTriggerSpineAnimation() {
    if (placeholder_ == nullptr) {
        return;
    }
    placeholder_->setTouchEnabled(false);
    // The flight aims at the first target, not at the one that was hit, because changeTargetWidget
    // also comes here without any drag. The work phase counts its hits on that same target.
    engine::Node* first = getTargetWidget();
    if (first == nullptr || placeholder_->getParent() == nullptr) {
        return;
    }
    const Vec2 destination =
        placeholder_->getParent()->convertToNodeSpace(GTools::toWorldPoint(first));
    const float seconds = flightSeconds(placeholder_->getPosition(), destination);
    placeholder_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(seconds, destination),
                                engine::ScaleTo::create(seconds, first->getScaleX())}),
         engine::CallFunc::create([this] { startWork(); })}));
}

void ItemWidget::startWork() {
    engine::log("Action_TriggerStand=%s", ANI_TRIGGER_STAND);
    if (timeline_ != nullptr) {
        timeline_->pause();
        timeline_->play(ANI_TRIGGER, false);
    }
    if (touchManager_ != nullptr) {
        // Taps are accepted before the landing animation is over. isLanding_ makes
        // gestureClickCallBack queue them instead of cutting the landing short.
        touchManager_->addTouchCallback();
    }
    showGestureTips();
    if (timeline_ != nullptr) {
        isLanding_ = true;
        timeline_->setLastFrameCallFunc([this] {
            isLanding_ = false;
            showGestureTips();
            // Must precede startQueuedHit: a hit installs its own last-frame callback, which a
            // later clear would remove, and endHit would never run.
            timeline_->clearLastFrameCallFunc();
            // Taps made while the item was landing.
            startQueuedHit();
        });
    }
}

void ItemWidget::onItemTouchListener(engine::Ref*, Widget::TouchEventType type) {
    if (isLocked || placeholder_ == nullptr) {
        return;
    }
    if (!isDraggable) {
        if (type == Widget::TouchEventType::ENDED) {
            TouchClick();
        }
        return;
    }
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            TouchBegin(placeholder_->getTouchBeganPosition());
            break;
        case Widget::TouchEventType::MOVED:
            TouchMove(placeholder_->getTouchMovePosition());
            break;
        case Widget::TouchEventType::ENDED:
        // A cancelled touch ends the drag like a release, so an interrupted item also flies back.
        case Widget::TouchEventType::CANCELED:
            TouchEnd(placeholder_->getTouchEndPosition());
            break;
    }
}

void ItemWidget::moveToTouch(const Vec2& worldPoint) {
    engine::Node* parent = placeholder_->getParent();
    placeholder_->setPosition(parent != nullptr ? parent->convertToNodeSpace(worldPoint)
                                                : worldPoint);
}

void ItemWidget::TouchBegin(const Vec2& worldPoint) {
    moveToTouch(worldPoint);
    if (isTouchAnimated()) {
        timeline_->pause();
        timeline_->play(ANI_TOUCH, false);
        // Only trigger type 1 goes on to the looping drag animation; other types play the touch
        // animation once.
        if (item_->TriggerType == 1) {
            timeline_->setLastFrameCallFunc([this] {
                timeline_->play(ANI_DRAGING, true);
                timeline_->clearLastFrameCallFunc();
            });
        }
    }
    onItemTouch();
}

void ItemWidget::TouchMove(const Vec2& worldPoint) {
    moveToTouch(worldPoint);
    // Kept in a member because playTriggerAnimation reads it back through getCollideTarget.
    collidedIndex_ = checkCollidWithTarget();
    if (collidedIndex_ == -1 || item_ == nullptr) {
        return;
    }
    switch (item_->TriggerType) {
        case 0:
            playTriggerAnimation();
            break;
        case 2:
            playTriggerSpineAnimation();
            break;
        // Type 1 works by rubbing: each move event over the target takes one off its tag, and the
        // callback sees the lowered value. A tag of 3 is used up after three such moves, and
        // checkCollidWithTarget then passes the target over.
        case 1: {
            engine::Node* target = targets_[static_cast<size_t>(collidedIndex_)];
            if (target->getTag() > 0) {
                target->setTag(target->getTag() - 1);
            }
            onItemTrigger();
            break;
        }
        default:
            break;
    }
}

void ItemWidget::TouchEnd(const Vec2& worldPoint) {
    moveToTouch(worldPoint);
    if (isTouchAnimated()) {
        timeline_->pause();
        timeline_->play(ANI_RELEASE, false);
    }
    onItemRelease(false);
}

void ItemWidget::TouchClick() {
    onItemClick();
}

void ItemWidget::onItemTouch() {
    if (item_ == nullptr) {
        return;
    }
    playHeldSound();
    // Catches an item that is still flying home. Otherwise the arrival step would move it to its
    // default place and clear isPickedUp while it is held.
    placeholder_->stopAllActions();
    placeholder_->runAction(engine::ScaleTo::create(SCALE_SECONDS, item_->TouchScale));
    placeholder_->setLocalZOrder(heldZOrder);
    placeholder_->setScale(heldScale);
    if (isPictureItem() && !heldPicture_.empty()) {
        loadRenderPicture(heldPicture_);
    }
    if (touchCallback) {
        touchCallback(this);
    }
    isPickedUp = true;
}

void ItemWidget::onItemTrigger() {
    if (triggerCallback) {
        triggerCallback(this);
    }
}

void ItemWidget::onItemRelease(bool stay) {
    if (!stay) {
        restoreItem();
    } else {
        stopHeldSound();
    }
    // The flight has already been chosen here, so an isFinished set in this callback comes too
    // late for it.
    if (releaseCallback) {
        releaseCallback(this);
    }
}

void ItemWidget::onFinishTriggerAnimation() {
    if (finishCallback) {
        finishCallback(this);
    }
}

void ItemWidget::onItemClick() {
    if (itemClickCallback) {
        itemClickCallback(this);
    }
}

void ItemWidget::onItemHit() {
    if (hitCallback) {
        hitCallback(this);
    }
}

void ItemWidget::onItemHitBegan() {
    if (hitBeganCallback) {
        hitBeganCallback(this);
    }
}

void ItemWidget::onItemHitEnd() {
    if (hitEndCallback) {
        hitEndCallback(this);
    }
}

int ItemWidget::checkCollidWithTarget() {
    if (placeholder_ == nullptr || item_ == nullptr) {
        return -1;
    }
    const std::string& blockName = item_->BlockName;
    // The whole placeholder is the contact area unless the record names a block that can be found
    // in the item.
    engine::Node* contact = placeholder_;
    if (!blockName.empty()) {
        engine::Node* block = findDescendant(
            isPictureItem() ? static_cast<engine::Node*>(placeholder_) : render_, blockName);
        if (block != nullptr) {
            contact = block;
        }
    }
    // Targets are tried in the order they were added, and the first hit wins even where several
    // overlap.
    for (size_t i = 0; i < targets_.size(); ++i) {
        engine::Node* target = targets_[i];
        engine::Node* area = target;
        // A target with a block panel is hit only on its part of the item's block name.
        if (!blockName.empty() && findDescendant(target, NODE_BLOCK_PANEL) != nullptr) {
            area = findDescendant(target, blockName);
            if (area == nullptr) {
                continue;
            }
        }
        // A tag below 1 means the target takes no more, so a target whose tag was never set cannot
        // be hit.
        if (target->getTag() < 1) {
            continue;
        }
        const engine::Rect areaRect = GTools::toWorldRect(area);
        // Type 0 needs only overlapping rectangles; any other type needs the contact's point
        // inside the area. A contact spanning x 0 to 100 with its point at 50 meets an area
        // starting at 90 under type 0, but not under the others.
        const bool hit = collisionType == 0 ? GTools::toWorldRect(contact).intersectsRect(areaRect)
                                            : areaRect.containsPoint(GTools::toWorldPoint(contact));
        if (hit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ItemWidget::setTargetWidget(engine::Node* target) {
    if (target != nullptr) {
        targets_.push_back(target);
    }
}

engine::Node* ItemWidget::getTargetWidget() const {
    return targets_.empty() ? nullptr : targets_.front();
}

engine::Node* ItemWidget::getCollideTarget() const {
    // The index can outlive its list, since reset and changeTargetWidget empty the targets without
    // touching it.
    if (collidedIndex_ < 0 || static_cast<size_t>(collidedIndex_) >= targets_.size()) {
        return nullptr;
    }
    return targets_[static_cast<size_t>(collidedIndex_)];
}

void ItemWidget::changeTargetWidget(engine::Node* target) {
    targets_.clear();
    setTargetWidget(target);
    // Run on the widget, because a touch or a flight home stops the placeholder's actions.
    // isLocked is not cleared here, and while it is set taps on the new target are ignored.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(CHANGE_TARGET_DELAY_SECONDS),
         engine::CallFunc::create([this] { playTriggerSpineAnimation(); })}));
}

void ItemWidget::showGestureTips() {
    if (tipsNode_ != nullptr) {
        tipsNode_->setVisible(true);
    }
}

void ItemWidget::hideGestureTips() {
    if (tipsNode_ != nullptr) {
        tipsNode_->setVisible(false);
    }
}

void ItemWidget::gestureClickCallBack(int kind, const Vec2&) {
    engine::log("ClickCallBack ,nInputKind=%d", kind);
    // A GestureID of 0 means the item is worked by taps; 1 and 2 are worked by strokes in
    // gestureCallBack.
    if (isLocked || item_ == nullptr || item_->GestureID != 0) {
        return;
    }
    // A child taps faster than the shake plays: every tap counts, a double click as two.
    // Taps made while an animation runs wait for it, up to the hits the target still takes.
    int taps = kind == 1 ? 2 : 1;
    if (!isHitPlaying_ && !isLanding_) {
        doGesture();
        --taps;
    }
    engine::Node* target = getTargetWidget();
    // A hit that is playing but not yet counted will still lower the tag, so it is subtracted.
    // With a tag of 3 the first tap starts a hit and leaves room for 2; three more quick taps
    // queue only 2. Once the hit is counted the tag itself is 2, which gives the same limit.
    int wanted = target != nullptr ? target->getTag() - (isHitPlaying_ && !hitCounted_ ? 1 : 0) : 0;
    queuedHits_ = std::max(0, std::min(queuedHits_ + taps, wanted));
}

void ItemWidget::startQueuedHit() {
    engine::Node* target = getTargetWidget();
    // Taps left over are dropped when the target needs no more or is gone, so they cannot spill
    // over to a later target.
    if (queuedHits_ <= 0 || target == nullptr || target->getTag() <= 0) {
        queuedHits_ = 0;
        return;
    }
    --queuedHits_;
    doGesture();
}

void ItemWidget::gestureCallBack(int kind) {
    engine::log("GestureCallBack : path =%d", kind);
    // Unlike taps, strokes are not queued: one made while any animation plays, the landing
    // included, is lost.
    if (isTimelinePlaying()) {
        return;
    }
    // Any stroke hits, whatever kind it was recognised as.
    if (item_ != nullptr && (item_->GestureID == 1 || item_->GestureID == 2)) {
        doGesture();
    }
}

void ItemWidget::doGesture() {
    engine::Node* target = getTargetWidget();
    if (target == nullptr || timeline_ == nullptr) {
        return;
    }
    // The last hit: no further input is taken.
    if (target->getTag() <= 1) {
        // The tag still includes the hit about to start, so 1 means this is the last. Locking now,
        // before the animation, shuts out taps made while it plays.
        isLocked = true;
    }
    hideGestureTips();
    isHitPlaying_ = true;
    hitCounted_ = false;
    timeline_->play(ANI_HIT, false);
    onItemHitBegan();
    // A hit counts at the animation's hit event, not at its start. hitCounted_ tells the tap queue
    // which side of that moment it is on.
    timeline_->setFrameEventCallFunc([this](engine::Frame* frame) {
        engine::log("_actionTimeline->setFrameEventCallFunc");
        auto* event = dynamic_cast<engine::EventFrame*>(frame);
        if (event == nullptr || event->getEvent() != EVENT_ON_HIT) {
            return;
        }
        if (engine::Node* hitTarget = getTargetWidget()) {
            // Lowered before onItemHit, so the callback reads the number of hits still to come.
            // From a tag of 2 it sees 1, and endHit then asks for another.
            hitTarget->setTag(hitTarget->getTag() - 1);
        }
        hitCounted_ = true;
        onItemHit();
    });
    timeline_->setLastFrameCallFunc([this] { endHit(); });
}

void ItemWidget::endHit() {
    onItemHitEnd();
    isHitPlaying_ = false;
    engine::log("_actionTimeline->setLastFrameCallFunc");
    timeline_->play(ANI_TRIGGER_STAND, false);
    engine::Node* target = getTargetWidget();
    // Read after onItemHitEnd, so a tag that the owner changes in that callback decides whether
    // the work goes on.
    const bool moreWanted = target != nullptr && target->getTag() > 0;
    if (moreWanted) {
        showGestureTips();
    } else {
        hideGestureTips();
        if (touchManager_ != nullptr) {
            touchManager_->removeTouchCallback();
        }
        // Comes before restoreItem so that an isFinished set by the owner picks the flight. With
        // autoRestore off, the item stays where it is and the owner moves it.
        onFinishTriggerAnimation();
        if (autoRestore) {
            restoreItem();
        }
    }
    // Both callbacks belong to the hit that has ended. They are cleared before startQueuedHit,
    // because the next hit sets its own.
    timeline_->clearFrameEventCallFunc();
    timeline_->clearLastFrameCallFunc();
    if (moreWanted) {
        startQueuedHit();
    } else {
        queuedHits_ = 0;
    }
}
