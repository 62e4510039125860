// Delivery of touches, keys and custom events in priority and drawing order.
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventCustom.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Node-bound listeners only hear while their node is on the running scene.
bool isListening(const EventListener* listener) {
    // Asked again right before each call, not only when listeners are collected: an earlier
    // handler of the same event may have removed or disabled this one, or taken its node off the
    // scene.
    if (!listener->isRegistered() || !listener->isEnabled())
        return false;
    const Node* node = listener->getAssociatedNode();
    return !node || node->isRunning();
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners may outlive the dispatcher through other references; this leaves them marked as
    // unregistered.
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener can be registered in one place at a time; adding it again is ignored until it has
    // been removed.
    if (!listener || !node || listener->registered_)
        return;
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    nodeListeners_[node].push_back(listener);
    // Makes the cached draw-order walks stale, so the next dispatch sees the new listener.
    ++registrations_;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener || listener->registered_)
        return;
    listener->registered_ = true;
    listener->node_ = nullptr;
    // Zero becomes 1 because collectListeners() takes only priorities below and above zero from
    // this list; a listener left at 0 would never be called.
    listener->fixedPriority_ = fixedPriority == 0 ? 1 : fixedPriority;
    listener->order_ = nextOrder_++;
    fixedListeners_.push_back(listener);
    // The stable sort keeps listeners of equal priority in the order they were added.
    // registrations_ is not raised, since the cached walks hold node listeners only.
    std::stable_sort(fixedListeners_.begin(), fixedListeners_.end(),
                     [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         return a->fixedPriority_ < b->fixedPriority_;
                     });
}

// Resets the listener's own state; taking it out of the containers is up to the caller. The new
// epoch voids any touch it has claimed, even if it is registered again before that touch ends.
void EventDispatcher::forget(EventListener* listener) {
    ++registrations_;
    listener->registered_ = false;
    ++listener->claimEpoch_;
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_)
        return;
    // Hold it: the containers may own the last reference and a dispatch may be calling it.
    RefPtr<EventListener> keep(listener);
    // node_ tells which container holds the listener. That is why forget(), which clears node_,
    // has to come last.
    if (Node* node = listener->node_) {
        auto it = nodeListeners_.find(node);
        if (it != nodeListeners_.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty())
                nodeListeners_.erase(it);
        }
    } else {
        fixedListeners_.erase(std::remove(fixedListeners_.begin(), fixedListeners_.end(), listener),
                              fixedListeners_.end());
    }
    forget(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = nodeListeners_.find(node);
    if (it == nodeListeners_.end())
        return;
    // Moved out so that the map entry is gone while the local vector still keeps the listeners
    // alive for forget().
    std::vector<RefPtr<EventListener>> listeners = std::move(it->second);
    nodeListeners_.erase(it);
    for (auto& listener : listeners)
        forget(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    // Every listener is marked while the containers still hold it; clearing them first could
    // destroy it. The active touch is dropped without a cancelled callback, and a dispatch under
    // way skips its remaining listeners because isListening() now fails.
    for (auto& listener : fixedListeners_)
        forget(listener.get());
    for (auto& entry : nodeListeners_) {
        for (auto& listener : entry.second)
            forget(listener.get());
    }
    fixedListeners_.clear();
    nodeListeners_.clear();
    claims_.clear();
    activeTouch_.reset();
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    return listener && listener->registered_;
}

// Appends listeners in the order their nodes are drawn, and collectListeners() reverses the whole
// list. For a node N with child A at z -1 and child B at z 2, the walk gives A, N, B, so B is
// asked first, then N, then A.
void EventDispatcher::collectNodeListeners(Node* node, int type,
                                           std::vector<EventListener*>& drawOrder) const {
    // Drawing order: children below zero, the node, the rest. Visibility does not count.
    const std::vector<Node*>& children = node->getChildrenInDrawOrder();
    size_t i = 0;
    // Relies on the children being sorted by z: the loop stops at the first one at zero or above,
    // and the loop after the node's own listeners goes on from the same index.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectNodeListeners(children[i], type, drawOrder);
    }
    auto it = nodeListeners_.find(node);
    if (it != nodeListeners_.end()) {
        // Reversed later as a whole, so push a node's own listeners last-registered first
        // to keep registration order among them.
        for (auto l = it->second.rbegin(); l != it->second.rend(); ++l) {
            if (static_cast<int>((*l)->getType()) == type)
                drawOrder.push_back(l->get());
        }
    }
    for (; i < children.size(); ++i)
        collectNodeListeners(children[i], type, drawOrder);
}

// Keeps one walk per listener type and reuses it while the scene, the tree serial and the
// registration count are all unchanged. The walk stores plain pointers, which is why each removal
// must raise registrations_: a stale list is rebuilt before it is read. The returned reference
// lasts only until the next call, which may grow walks_ or refill the list.
const std::vector<EventListener*>& EventDispatcher::nodeListenersInDrawOrder(Node* scene,
                                                                             int type) const {
    auto walk = std::find_if(walks_.begin(), walks_.end(),
                             [type](const DrawOrderWalk& w) { return w.type == type; });
    if (walk == walks_.end()) {
        walks_.emplace_back();
        walk = walks_.end() - 1;
        walk->type = type;
    } else if (walk->scene == scene && walk->treeSerial == Node::getTreeSerial() &&
               walk->registrations == registrations_) {
        return walk->listeners;
    }
    walk->scene = scene;
    walk->treeSerial = Node::getTreeSerial();
    walk->registrations = registrations_;
    walk->listeners.clear();
    collectNodeListeners(scene, type, walk->listeners);
    return walk->listeners;
}

// Gives a snapshot in calling order: negative fixed priorities, nodes from front to back, then
// positive fixed priorities. It holds references, so handlers can add or remove listeners during
// the dispatch; new ones first hear the next event.
std::vector<RefPtr<EventListener>> EventDispatcher::collectListeners(int type) const {
    std::vector<RefPtr<EventListener>> result;
    auto matches = [type](const RefPtr<EventListener>& l) {
        return static_cast<int>(l->getType()) == type;
    };
    for (const auto& listener : fixedListeners_) {
        if (listener->fixedPriority_ < 0 && matches(listener))
            result.push_back(listener);
    }
    // Without node listeners the walk through the scene tree is skipped.
    if (!nodeListeners_.empty()) {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene) {
            const std::vector<EventListener*>& drawOrder = nodeListenersInDrawOrder(scene, type);
            // The node drawn last is asked first.
            result.insert(result.end(), drawOrder.rbegin(), drawOrder.rend());
        }
    }
    for (const auto& listener : fixedListeners_) {
        if (listener->fixedPriority_ > 0 && matches(listener))
            result.push_back(listener);
    }
    return result;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    for (auto& listener : collectListeners(static_cast<int>(EventListener::Type::CUSTOM))) {
        auto* custom = static_cast<EventListenerCustom*>(listener.get());
        // Custom listeners of every name are collected together, so the name is matched here.
        if (!isListening(custom) || custom->getEventName() != eventName)
            continue;
        // Keeps the target node alive while its handler runs, even if the handler removes it from
        // the tree.
        RefPtr<Node> keep(custom->getAssociatedNode());
        event.setCurrentTarget(keep.get());
        custom->invoke(&event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::dispatchKeyEvent(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    for (auto& listener : collectListeners(static_cast<int>(EventListener::Type::KEYBOARD))) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        if (!isListening(keyboard))
            continue;
        // A listener with no handler for this direction is passed over, so it cannot stop the
        // event.
        auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!handler)
            continue;
        RefPtr<Node> keep(keyboard->getAssociatedNode());
        event.setCurrentTarget(keep.get());
        // A copy is called, because the handler may replace or clear the listener's callback while
        // it is running.
        auto call = handler;
        call(keyCode, &event);
        if (event.isStopped())
            break;
    }
}

bool EventDispatcher::hasActiveTouch() const {
    return activeTouch_ != nullptr;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& designPoint, float windowHeight) {
    // One finger at a time: the game is written for a single touch.
    if (activeTouch_)
        return;
    RefPtr<Touch> touch(new Touch(id, designPoint, windowHeight));
    // Gives back the reference from new; the RefPtr holds its own.
    touch->release();
    activeTouch_ = touch;
    claims_.clear();

    Event event(Event::Type::TOUCH);
    for (auto& listener :
         collectListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE))) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!isListening(touchListener) || !touchListener->onTouchBegan)
            continue;
        RefPtr<Node> keep(touchListener->getAssociatedNode());
        event.setCurrentTarget(keep.get());
        // Read before the call, so that a removal or disabling inside the handler shows as a
        // changed number, even if the listener has been enabled again by the time it returns.
        unsigned epoch = touchListener->claimEpoch_;
        auto began = touchListener->onTouchBegan;
        bool claimed = began(touch.get(), &event);
        // A listener removed or disabled inside its own began holds nothing.
        if (claimed && touchListener->claimEpoch_ == epoch && isListening(touchListener)) {
            claims_.push_back({listener, epoch});
            // A claim alone does not end the search: listeners that do not swallow can share a
            // touch, and each gets its moves and end. The first one that claims and swallows keeps
            // it from the rest.
            if (touchListener->isSwallowTouches())
                break;
        }
        if (event.isStopped())
            break;
    }
    // Nobody claimed: the touch is over for everyone.
    if (claims_.empty() && activeTouch_.get() == touch.get())
        activeTouch_.reset();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& designPoint) {
    finishTouch(id, designPoint, TouchPhase::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& designPoint) {
    finishTouch(id, designPoint, TouchPhase::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& designPoint) {
    finishTouch(id, designPoint, TouchPhase::CANCELLED);
}

void EventDispatcher::cancelAllTouches() {
    if (activeTouch_) {
        // Passes the touch's own location, so finishTouch() does not move it before the cancelled
        // callbacks.
        finishTouch(activeTouch_->getId(), activeTouch_->getLocation(), TouchPhase::CANCELLED);
    }
}

// Shared by moves, ends and cancels; only the last two close the touch. Events whose id is not
// that of the active touch are ignored, including those of a touch nobody claimed.
void EventDispatcher::finishTouch(int id, const Vec2& designPoint, TouchPhase phase) {
    if (!activeTouch_ || activeTouch_->getId() != id)
        return;
    RefPtr<Touch> touch = activeTouch_;
    // A move is recorded even at an unchanged point, while an end or cancel moves the touch only
    // if it arrives somewhere else.
    if (phase == TouchPhase::MOVED || touch->getLocation() != designPoint)
        touch->moveTo(designPoint);
    if (phase != TouchPhase::MOVED) {
        // The touch is over whatever the handlers do; a new one may begin inside them.
        activeTouch_.reset();
    }
    // A move works on a copy, as the claims are needed again. An end takes them away, so a touch
    // that begins inside a handler starts with its own empty list.
    std::vector<Claim> claims;
    if (phase == TouchPhase::MOVED) {
        claims = claims_;
    } else {
        claims.swap(claims_);
    }

    Event event(Event::Type::TOUCH);
    for (auto& claim : claims) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(claim.listener.get());
        // Removed or disabled since it claimed: nothing more of this touch, not even cancelled.
        if (listener->claimEpoch_ != claim.epoch || !isListening(listener))
            continue;
        auto& handler = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                        : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                     : listener->onTouchCancelled;
        if (!handler)
            continue;
        RefPtr<Node> keep(listener->getAssociatedNode());
        event.setCurrentTarget(keep.get());
        auto call = handler;
        call(touch.get(), &event);
        // Stopping the event keeps this one phase from later claimers; it does not take their
        // claims away.
        if (event.isStopped())
            break;
    }
    if (phase == TouchPhase::MOVED) {
        // Forget claimers that dropped out, so enabling them again later changes nothing.
        claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                     [](const Claim& c) {
                                         // Disabling needs no test of its own because setEnabled()
                                         // raises the epoch. A claimer whose node merely stopped
                                         // running keeps its claim.
                                         return c.listener->claimEpoch_ != c.epoch ||
                                                !c.listener->isRegistered();
                                     }),
                      claims_.end());
    }
}

}  // namespace engine
