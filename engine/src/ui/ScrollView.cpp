// Scroll view: dragging and bounds of the inner container, jumps, timed scrolls, bounce
// and the scroll events.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace engine::ui {

namespace {

// Distances below this count as "at the end" (container positions summed in floats).
constexpr float EDGE_EPSILON = 0.01f;
// A drag past an end moves the container at this fraction of the finger's speed.
constexpr float OVERSCROLL_RESISTANCE = 0.5f;

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init())
        return false;
    inner_ = Layout::create();
    inner_->setAnchorPoint(Vec2::ZERO);
    inner_->setCascadeOpacityEnabled(true);
    inner_->setCascadeColorEnabled(true);
    // Straight into the node's own children: addChild of a scroll view means the container.
    Node::addChild(inner_.get(), 1, TAG_INVALID);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

// --- Children ------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!inner_ || child == inner_.get()) {
        Layout::addChild(child, localZOrder, tag);
        return;
    }
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && inner_ && child->getParent() == inner_.get()) {
        inner_->removeChild(child, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (inner_)
        inner_->removeAllChildrenWithCleanup(cleanup);
}

// --- Container bounds ----------------------------------------------------------------------

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    resizeInnerContainer(size);
}

void ScrollView::resizeInnerContainer(const Size& size) {
    const Size& view = getContentSize();
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    Size old = inner_->getContentSize();
    Vec2 position = inner_->getPosition();
    // Keep the top edge where it was, so a growing list stays shown from the same item.
    position.y += old.height - fitted.height;
    inner_->setContentSize(fitted);
    inner_->setPosition(dragging_ ? position : clampToBounds(position));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerTo(position);
}

Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height));
}

Vec2 ScrollView::maxInnerPosition() const {
    return Vec2::ZERO;
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    Vec2 low = minInnerPosition();
    Vec2 high = maxInnerPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (inner_)
        resizeInnerContainer(inner_->getContentSize());
}

// --- Jumps and timed scrolls ---------------------------------------------------------------

Vec2 ScrollView::percentPosition(float horizontalPercent, float verticalPercent) const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    float x = -(inner.width - view.width) * horizontalPercent / 100;
    float y = (view.height - inner.height) + (inner.height - view.height) * verticalPercent / 100;
    return Vec2(x, y);
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    autoScrolling_ = false;
    inner_->setPosition(Vec2(inner_->getPositionX(), percentPosition(0, percent).y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    autoScrolling_ = false;
    inner_->setPosition(Vec2(percentPosition(percent, 0).x, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    autoScrolling_ = false;
    inner_->setPosition(percentPosition(percent.x, percent.y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToPercentHorizontal(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    Vec2 target(inner_->getPositionX(), percentPosition(0, percent).y);
    startAutoScroll(target, seconds, attenuated, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    Vec2 target(percentPosition(percent, 0).x, inner_->getPositionY());
    startAutoScroll(target, seconds, attenuated, false);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    startAutoScroll(percentPosition(percent.x, percent.y), seconds, attenuated, false);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated, bool bounce) {
    if (seconds <= 0) {
        autoScrolling_ = false;
        moveInnerTo(target);
        return;
    }
    autoScrolling_ = true;
    autoScrollIsBounce_ = bounce;
    autoScrollAttenuated_ = attenuated;
    autoScrollFrom_ = inner_->getPosition();
    autoScrollTo_ = target;
    autoScrollSeconds_ = seconds;
    autoScrollElapsed_ = 0;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Cleanup cancels the per-frame update; a view entering again needs it back.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!autoScrolling_)
        return;
    autoScrollElapsed_ += dt;
    float t = std::min(1.f, autoScrollElapsed_ / autoScrollSeconds_);
    float eased = autoScrollAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    Vec2 position = autoScrollFrom_ + (autoScrollTo_ - autoScrollFrom_) * eased;
    if (t >= 1) {
        position = autoScrollTo_;
        autoScrolling_ = false;
    }
    RefPtr<ScrollView> self(this);
    moveInnerTo(position);
    if (autoScrolling_ || !autoScrollIsBounce_)
        return;
    // Sprung back: report the end it came back to.
    Vec2 low = minInnerPosition();
    if (autoScrollFrom_.y < low.y - EDGE_EPSILON)
        sendEvent(EventType::BOUNCE_TOP);
    if (autoScrollFrom_.y > EDGE_EPSILON)
        sendEvent(EventType::BOUNCE_BOTTOM);
    if (autoScrollFrom_.x > EDGE_EPSILON)
        sendEvent(EventType::BOUNCE_LEFT);
    if (autoScrollFrom_.x < low.x - EDGE_EPSILON)
        sendEvent(EventType::BOUNCE_RIGHT);
}

// --- Moving and events ---------------------------------------------------------------------

void ScrollView::moveInnerTo(const Vec2& position) {
    Vec2 old = inner_->getPosition();
    if (old == position)
        return;
    inner_->setPosition(position);
    RefPtr<ScrollView> self(this);
    sendEvent(EventType::SCROLLING);
    Vec2 low = minInnerPosition();
    bool vertical = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
    bool horizontal = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
    // The top end is the container's top edge at the view's top: its y at the lowest.
    bool top = vertical && position.y <= low.y + EDGE_EPSILON;
    bool bottom = vertical && position.y >= -EDGE_EPSILON;
    bool left = horizontal && position.x >= -EDGE_EPSILON;
    bool right = horizontal && position.x <= low.x + EDGE_EPSILON;
    bool newTop = top && !atTop_, newBottom = bottom && !atBottom_;
    bool newLeft = left && !atLeft_, newRight = right && !atRight_;
    atTop_ = top;
    atBottom_ = bottom;
    atLeft_ = left;
    atRight_ = right;
    if (newTop)
        sendEvent(EventType::SCROLL_TO_TOP);
    if (newBottom)
        sendEvent(EventType::SCROLL_TO_BOTTOM);
    if (newLeft)
        sendEvent(EventType::SCROLL_TO_LEFT);
    if (newRight)
        sendEvent(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::sendEvent(EventType type) {
    if (!scrollCallback_)
        return;
    ScrollCallback callback = scrollCallback_;
    callback(this, type);
}

// --- Touch ---------------------------------------------------------------------------------

void ScrollView::handlePress(const Vec2& worldPoint) {
    pressed_ = true;
    dragging_ = false;
    autoScrolling_ = false;
    pressPoint_ = convertToNodeSpace(worldPoint);
    pressInnerPosition_ = inner_->getPosition();
}

void ScrollView::handleMove(const Vec2& worldPoint, Widget* sender) {
    if (!pressed_ || direction_ == Direction::NONE)
        return;
    Vec2 point = convertToNodeSpace(worldPoint);
    Vec2 offset = point - pressPoint_;
    if (direction_ == Direction::VERTICAL)
        offset.x = 0;
    if (direction_ == Direction::HORIZONTAL)
        offset.y = 0;
    if (!dragging_) {
        if (offset.length() < DRAG_THRESHOLD_POINTS)
            return;
        dragging_ = true;
        if (sender)
            sender->cancelPressForScroll();
    }
    Vec2 wanted = pressInnerPosition_ + offset;
    Vec2 clamped = clampToBounds(wanted);
    Vec2 position = clamped;
    if (bounceEnabled_) {
        // Past an end the container follows the finger at reduced speed, up to half the view.
        const Size& view = getContentSize();
        Vec2 over = (wanted - clamped) * OVERSCROLL_RESISTANCE;
        over.x = std::clamp(over.x, -view.width / 2, view.width / 2);
        over.y = std::clamp(over.y, -view.height / 2, view.height / 2);
        position = clamped + over;
    }
    moveInnerTo(position);
}

void ScrollView::handleRelease() {
    if (!pressed_)
        return;
    pressed_ = false;
    dragging_ = false;
    Vec2 position = inner_->getPosition();
    Vec2 clamped = clampToBounds(position);
    if (!(clamped == position))
        startAutoScroll(clamped, BOUNCE_SECONDS, true, true);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            handleMove(touch->getLocation(), sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event))
        return false;
    handlePress(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation(), nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

// --- Cloning -------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyKindProperties(const Widget* model) {
    Layout::copyKindProperties(model);
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view)
        return;
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    scrollBarEnabled_ = view->scrollBarEnabled_;
    // The view's own size first, so the container keeps the model's size.
    setContentSize(view->getCustomSize());
    resizeInnerContainer(view->getInnerContainerSize());
    inner_->setPosition(view->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view)
        return;
    // Through addChild, so the clones land in this view's own inner container.
    addClonesOf(view->inner_->getChildren());
}

}  // namespace engine::ui
