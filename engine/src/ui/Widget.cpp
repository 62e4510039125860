// Widget base: touch listener and hit test, touch events, size modes, renderers, cloning.
#include "engine/ui/Widget.h"

#include <cstdint>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

// The node as a T, or null, with the answer kept per class: every touch asks it of each
// ancestor of every widget it reaches, and a failed dynamic_cast compares type names base
// by base. Two classes sharing a slot only cost a cast again.
template <typename T>
T* asKind(Node* node) {
    // A null kind equals no class, so an unused slot leads to a real cast the first time.
    struct Answer {
        const std::type_info* kind = nullptr;
        bool isKind = false;
    };
    static Answer answers[64];
    const std::type_info* kind = &typeid(*node);
    // The address of the type_info picks the slot. The shift drops the low bits, which alignment
    // leaves nearly the same for all of them: 0x1230 becomes 0x123, and 291 % 64 is slot 35.
    Answer& answer = answers[(reinterpret_cast<uintptr_t>(kind) >> 4) % 64];
    if (answer.kind != kind)
        answer = {kind, dynamic_cast<T*>(node) != nullptr};
    // The static_cast is valid because a dynamic_cast has already succeeded for a node of this
    // same class.
    return answer.isKind ? static_cast<T*>(node) : nullptr;
}

}  // namespace

Widget* Widget::create() {
    return createAutoreleased<Widget>();
}

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's lambdas hold a bare this, so it must leave the dispatcher before the widget
    // is gone.
    if (touchListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    }
}

bool Widget::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// --- Touch ---------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // Without this check a second enable would register another listener and lose the reference to
    // the first.
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (touchListener_)
            dispatcher->removeEventListener(touchListener_.get());
        touchListener_.reset();
        highlighted_ = false;
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    // The swallow flag may have been set while there was no listener, so the stored value is
    // applied to each new one.
    touchListener_->setSwallowTouches(swallowTouches_);
    touchListener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener_->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (touchListener_)
        touchListener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Cleared directly and not through setHighlighted, so that one onPressStateChanged covers both
    // changes.
    if (!enabled)
        highlighted_ = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright)
        return;
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

// The point is brought into the widget's own space, where its box starts at 0, 0, so the test does
// not have to deal with the node's transform itself.
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// Each clipping ancestor must contain the point, not just the nearest. A button scrolled halfway
// out of a clipping list can thus be pressed on its visible half only.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = asKind<Widget>(node);
        if (widget && widget->isClippingChildren() && !widget->hitTest(worldPoint))
            return false;
    }
    return true;
}

// Needs the widget itself enabled, touchable, running and visible, and no ancestor hidden or
// disabled. An ancestor's own touch flag is not asked. The geometry is tested last, after the
// flags.
bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    if (!touchEnabled_ || !enabled_ || !isRunning() || !isVisible())
        return false;
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        auto* widget = asKind<Widget>(node);
        if (widget && !widget->isEnabled())
            return false;
    }
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

void Widget::cancelPressForScroll() {
    // Stays set until the next onTouchBegan, so later moves can't highlight the widget again and
    // lifting the finger ends in CANCELED without a click.
    pressCancelledByScroll_ = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    Vec2 point = touch->getLocation();
    if (!acceptsTouchAt(point))
        return false;
    // A handler may release the last other reference to this widget; self keeps it alive until the
    // method returns. The other touch methods do the same.
    RefPtr<Widget> self(this);
    touchBeganPosition_ = touchMovePosition_ = touchEndPosition_ = point;
    // Clears what a scroll left behind in the previous press. It has to happen before the scroll
    // parent is told, or a cancel made during that call would be lost.
    pressCancelledByScroll_ = false;
    setHighlighted(true);
    propagateToScrollParent(TouchEventType::BEGAN, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Widget> self(this);
    touchMovePosition_ = touch->getLocation();
    // The scroll parent hears of the move first, so a cancelPressForScroll during that call
    // already counts for the highlight and the callback below.
    propagateToScrollParent(TouchEventType::MOVED, touch);
    // Sliding off the widget removes the highlight and sliding back restores it, unless a scroll
    // has cancelled the press.
    setHighlighted(!pressCancelledByScroll_ && hitTest(touchMovePosition_));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    // Told before inside is worked out, because the call may still cancel the press.
    propagateToScrollParent(TouchEventType::ENDED, touch);
    // Lifting outside the widget (or after the finger dragged a list) is a cancel: no click.
    bool inside = !pressCancelledByScroll_ && hitTest(touchEndPosition_) &&
                  isClippingParentContainsPoint(touchEndPosition_);
    setHighlighted(false);
    if (!inside) {
        sendTouchEvent(TouchEventType::CANCELED);
        return;
    }
    sendTouchEvent(TouchEventType::ENDED);
    // Read after the ENDED callback, so a click handler set or cleared there already applies.
    if (clickCallback_) {
        // Called through a copy, as the handler may replace clickCallback_ while it runs.
        ClickCallback callback = clickCallback_;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    propagateToScrollParent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::propagateToScrollParent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_)
        return;
    for (Node* node = getParent(); node; node = node->getParent()) {
        // The search ends at the nearest ScrollView, even one with touch switched off; an outer
        // one is not told.
        if (auto* scroll = asKind<ScrollView>(node)) {
            if (scroll->isTouchEnabled())
                scroll->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchCallback_)
        return;
    // Copied: the handler may replace itself.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

// --- Size ----------------------------------------------------------------------------------

void Widget::setSizeMode(SizeMode mode) {
    // Stored before the size is asked for, because getPictureSize may depend on the mode, as it
    // does in Text.
    sizeMode_ = mode;
    applyContentSize(mode == SizeMode::PICTURE ? getPictureSize() : customSize_);
}

void Widget::setContentSize(const Size& size) {
    // Remembered in picture mode too, where it has no effect yet. A 200 by 50 size set on an 80 by
    // 20 picture leaves 80 by 20 in place, and a later switch to custom mode applies 200 by 50.
    customSize_ = size;
    applyContentSize(sizeMode_ == SizeMode::PICTURE ? getPictureSize() : size);
}

void Widget::updateSizeFromPicture() {
    applyContentSize(sizeMode_ == SizeMode::PICTURE ? getPictureSize() : customSize_);
}

// The three size methods above end here. It calls the Node version, since Widget::setContentSize
// would overwrite customSize_ with a measured size. onSizeChanged runs even if the size is the
// same as before.
void Widget::applyContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

// --- Renderers -----------------------------------------------------------------------------

void Widget::addRenderer(Node* renderer) {
    if (!renderer)
        return;
    renderers_.emplace_back(renderer);
    // The new renderer takes over the values now shown; otherwise it would keep its own until the
    // widget's next change of opacity or colour.
    renderer->updateDisplayedOpacity(getDisplayedOpacity());
    renderer->updateDisplayedColor(getDisplayedColor());
}

void Widget::removeRenderer(Node* renderer) {
    for (auto it = renderers_.begin(); it != renderers_.end(); ++it) {
        if (it->get() == renderer) {
            renderers_.erase(it);
            return;
        }
    }
}

void Widget::syncRendererColors() {
    for (RefPtr<Node>& renderer : renderers_) {
        // The widget's own look always shows its own displayed values, whatever its cascade
        // flags say about its children.
        renderer->updateDisplayedOpacity(getDisplayedOpacity());
        renderer->updateDisplayedColor(getDisplayedColor());
    }
}

// A change of the opacity alone passes on the opacity alone: the renderers' colours were
// synced with every change of the widget's and cannot differ from it.
void Widget::syncRendererOpacity() {
    for (RefPtr<Node>& renderer : renderers_)
        renderer->updateDisplayedOpacity(getDisplayedOpacity());
}

void Widget::syncRendererColor() {
    for (RefPtr<Node>& renderer : renderers_)
        renderer->updateDisplayedColor(getDisplayedColor());
}

void Widget::setOpacity(uint8_t opacity) {
    // Node goes first, so that the renderers get the displayed value as it stands after the
    // change.
    Node::setOpacity(opacity);
    syncRendererOpacity();
}

void Widget::setColor(const Color3B& color) {
    Node::setColor(color);
    syncRendererColor();
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    syncRendererOpacity();
}

void Widget::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    syncRendererColor();
}

void Widget::draw(Renderer& renderer, const AffineTransform& transform) {
    // Renderers are not children: they are visited here with the transform given for the widget,
    // in the order they were added.
    for (RefPtr<Node>& node : renderers_)
        node->visit(renderer, transform);
}

// --- Cloning -------------------------------------------------------------------------------

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

// Builds the copy in three steps: an empty widget of the right kind from createCloneInstance, then
// the properties, then the children. A subclass that does not override createCloneInstance is
// cloned as the class it inherits that method from.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setUserText(model->getUserText());
    setLayoutFile(model->layoutFile_);
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setSwallowTouches(model->swallowTouches_);
    setPropagateTouchEvents(model->propagateTouchEvents_);
    // Gives the copy a listener of its own. The touch and click callbacks are not copied here, so
    // handlers have to be set on the clone.
    setTouchEnabled(model->touchEnabled_);
    setEnabled(model->enabled_);
    setBright(model->bright_);
    copyKindProperties(model);
    // The size last: the picture is loaded by now.
    sizeMode_ = model->sizeMode_;
    setContentSize(model->customSize_);
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    addClonesOf(model->getChildren());
}

void Widget::addClonesOf(const std::vector<Node*>& children) {
    for (Node* child : children) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Children that are not widgets are left out of the clone.
        if (!widget)
            continue;
        // clone copies the child's own children in turn, so the whole tree of widgets below is
        // covered.
        Widget* copy = widget->clone();
        if (copy)
            addChild(copy, widget->getLocalZOrder(), widget->getTag());
    }
}

}  // namespace engine::ui
