// The scene-graph node: transform, colour cascade, children in drawing order, lifecycle,
// and its share of the director's actions, timers and listeners.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Arrival numbers are global so "last set" is well defined across re-parenting too.
unsigned nextArrivalOrder = 0;
// Goes up when a child is attached or detached, a z-order is set or a node is destroyed. Code that
// caches something about the tree's structure can compare getTreeSerial() with the value it saw
// before. Changes of position, visibility or tag do not count.
uint64_t treeSerial = 0;

constexpr float PI = 3.14159265358979323846f;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

// Runs fn over a retained snapshot of the children that are still children when
// their turn comes, so hooks may add or remove children safely.
template <typename Fn>
void forEachChildSafely(Node* parent, const std::vector<Node*>& children, Fn fn) {
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (auto& child : snapshot) {
        if (child->getParent() == parent)
            fn(child.get());
    }
}
}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    ++treeSerial;
    Director* director = Director::getInstance();
    // The managers know this node by its address, so its entries have to go before the memory can
    // be reused.
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child that someone else retains outlives this node, and its parent_ is a plain pointer
        // that would dangle.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// --- Transform ---------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}
void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor * size); a node
    // that ignores its anchor for placement puts its bottom-left corner at the position.
    Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // With size 100 x 50, anchor (0.5, 0.5) and position (10, 20), ignoring the anchor gives place
    // (60, 45), and an unscaled node has its corner at (10, 20). Otherwise place is (10, 20) and
    // the corner lands at (-40, -5).
    Vec2 place = ignoreAnchorForPosition_ ? position_ + anchorPoints : position_;
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        float radians = rotation_ * PI / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosR * scaleX_;
    // The minus sign makes positive degrees turn clockwise with y pointing up: at 90 degrees the
    // point (1, 0) goes to (0, -1).
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Chosen so that the anchor point maps exactly onto place, whatever the scale and rotation.
    t.tx = place.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = place.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Nothing is cached: every call walks up to the root, so the cost grows with the node's depth
    // and the result is current even if an ancestor has just moved.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's content size only; children
    // reaching beyond it do not widen it.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Visibility, opacity, colour -----------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleInTree() const {
    // A hidden ancestor hides the whole branch without touching the flags below it, so showing it
    // again brings back each node's own setting.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // A node without a parent, or under one that does not cascade, is scaled by 255, which leaves
    // its own opacity unchanged.
    bool parentCascades = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(parentCascades ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    const auto displayed = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    // Children take theirs from this value whenever it or the cascade changes (and when they
    // are added), so an unchanged value leaves theirs as they are: timelines set the same
    // opacity on whole panels frame after frame.
    const bool changed = displayed != displayedOpacity_;
    displayedOpacity_ = displayed;
    if (cascadeOpacity_ && changed)
        propagateOpacity();
}

void Node::propagateOpacity() {
    // With the cascade off the children are given 255, which restores their own opacity when the
    // cascade has just been switched off.
    uint8_t value = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_)
        child->updateDisplayedOpacity(value);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled)
        return;
    // The flag has to change first, since propagateOpacity() reads it to choose what the children
    // get.
    cascadeOpacity_ = enabled;
    propagateOpacity();
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // White plays the part that 255 plays for opacity: multiplying by it changes nothing.
    bool parentCascades = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(parentCascades ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by itself, rounding down: 200 under a parent's 100 gives 20000 / 255
    // = 78.
    const Color3B displayed(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                            static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                            static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    // As with the opacity: an unchanged value leaves the children's as they are.
    const bool changed = displayed != displayedColor_;
    displayedColor_ = displayed;
    if (cascadeColor_ && changed)
        propagateColor();
}

void Node::propagateColor() {
    Color3B value = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_)
        child->updateDisplayedColor(value);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled)
        return;
    cascadeColor_ = enabled;
    propagateColor();
}

// --- Children ------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : TAG_INVALID);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : TAG_INVALID);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child)
        return;
    // Named before it is attached, so the child's onEnter() can already rely on the name.
    child->setName(name);
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    // A node sits in one children_ list at a time; to move it, remove it from the old parent
    // first.
    if (child->parent_) {
        log("Node::addChild: node '%s' already has a parent", child->name_.c_str());
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    // This reference belongs to children_ and is given back by detachChild() or the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, localZOrder);
    // The child takes on the cascaded opacity and colour before onEnter(), so its hooks see the
    // values it will be drawn with.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    onChildrenChanged();
    if (running_) {
        RefPtr<Node> keep(child);
        child->onEnter();
        // onEnter() may have removed the child again or stopped this node, and then there is no
        // finished entry to announce.
        if (child->parent_ == this && running_)
            child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // The fresh number puts the child above siblings of the same z-order. The reference and the
    // enter hooks are left to the caller.
    child->arrivalOrder_ = ++nextArrivalOrder;
    children_.push_back(child);
    drawOrderDirty_ = true;
    ++treeSerial;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // Null and nodes that are not direct children are ignored, so another parent's child is left
    // alone.
    if (it == children_.end())
        return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks even if they drop references.
    RefPtr<Node> keep(child);
    // The exit hooks and the cleanup run while the child is still attached, so they can reach
    // their parent.
    if (running_ && child->running_)
        child->onExit();
    // Without cleanup, the actions and timers of a running child stay registered, paused by
    // onExit(), and carry on when it next enters.
    if (cleanup)
        child->cleanup();
    // The hooks may have moved the child already.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A hook has already detached the child and given back the reference of children_;
        // releasing it here would do so twice. If the hooks only removed an earlier sibling, say
        // moving the child from index 3 to 2, the index is looked up anew.
        if (it == children_.end())
            return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<long>(index));
    drawOrderDirty_ = true;
    ++treeSerial;
    child->parent_ = nullptr;
    child->release();
    onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on the children present at the start; one added by a hook during the walk stays.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in the order they were added rather than drawn; the first
    // match wins when tags repeat.
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name)
            return child;
    }
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
    // The search is depth first and starts with this node, so a match deep under the first child
    // is found before the second child itself.
    if (name_ == name)
        return this;
    for (Node* child : children_) {
        if (Node* found = child->findNodeByName(name))
            return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // Even an unchanged z-order moves the node to the top of its equals.
    arrivalOrder_ = ++nextArrivalOrder;
    // Only the flag is set; the parent sorts when the drawing order is next asked for, so many
    // changes in a row cost one sort.
    if (parent_)
        parent_->drawOrderDirty_ = true;
    ++treeSerial;
}

uint64_t Node::getTreeSerial() {
    return treeSerial;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    // The returned reference is to drawOrder_ itself, which a later call may rewrite and whose
    // pointers are not retained. A caller that changes the children while walking it needs a copy.
    if (drawOrderDirty_ || drawOrder_.size() != children_.size()) {
        drawOrder_ = children_;
        // std::sort may reorder equals, but the arrival numbers differ between siblings, so the
        // order is fully determined.
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZOrder_ != b->localZOrder_)
                return a->localZOrder_ < b->localZOrder_;
            return a->arrivalOrder_ < b->arrivalOrder_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

// --- Lifecycle -----------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by
    // addChild() at once; the check below keeps a running child from entering twice.
    running_ = true;
    forEachChildSafely(this, children_, [](Node* child) {
        if (!child->running_)
            child->onEnter();
    });
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(this, children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    // Actions and timers stop before the children's hooks run, and clearing running_ keeps
    // children added by those hooks from being entered.
    pause();
    running_ = false;
    forEachChildSafely(this, children_, [](Node* child) {
        if (child->running_)
            child->onExit();
    });
}

void Node::cleanup() {
    // Clears actions, timers and the per-frame update of the whole branch. Event listeners are not
    // touched here; they go with the destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely(this, children_, [](Node* child) { child->cleanup(); });
}

void Node::pause() {
    // Affects this node alone; a whole branch is paused because onExit() reaches each running
    // child. The scheduler records the pause even for a node with no timers yet.
    paused_ = true;
    actionManager()->pauseTarget(this);
    scheduler()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    actionManager()->resumeTarget(this);
    scheduler()->resumeTarget(this);
}

// --- Actions -------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    actionManager()->addAction(action, this, startsPaused());
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers --------------------------------------------------------------------------

void Node::schedule(const TimerCallback& callback, float intervalSeconds, unsigned repeat,
                    float delaySeconds, const std::string& key) {
    // The node stays alive while its own timer runs, even if the callback removes it.
    Node* self = this;
    scheduler()->schedule(
        [self, callback](float dt) {
            // The reference lasts only for the call. Stored in the scheduled callback, it would
            // keep the node alive as long as the timer, and the destructor could never unschedule
            // it.
            RefPtr<Node> keep(self);
            callback(dt);
        },
        this, intervalSeconds, repeat, delaySeconds, startsPaused(), key);
}

void Node::schedule(const TimerCallback& callback, float intervalSeconds, const std::string& key) {
    schedule(callback, intervalSeconds, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delaySeconds, const std::string& key) {
    // A repeat of 0 means one call, and 3 would mean four. The first update counts as 0 seconds,
    // so a delay of 0.5 with frames of 0.2 fires on the fourth update, with 0.6 passed to the
    // callback.
    schedule(callback, 0, 0, delaySeconds, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Drops the per-frame update as well as the keyed timers, together with the paused state the
    // scheduler kept for this node.
    scheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    Node* self = this;
    // There is one per-frame update for each node: asking again while it is scheduled replaces the
    // callback and keeps its place in the order.
    scheduler()->scheduleUpdate(
        this,
        [self](float dt) {
            RefPtr<Node> keep(self);
            self->update(dt);
        },
        startsPaused());
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

}  // namespace engine
