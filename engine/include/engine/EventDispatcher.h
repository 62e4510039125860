// Routes touches, keys and custom events to listeners: fixed priorities below 0 first,
// then node-bound listeners topmost-drawn first, then fixed priorities above 0.
// Listeners of nodes that are not on the running scene get nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EventKeyboard.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Event;
class EventListener;
class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Bound to `node`, ordered by drawing order; suspended while the node is off the
    // running scene. Adding a listener that is already registered does nothing.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Not bound to a node; priority 0 is reserved for node-bound listeners (0 counts as 1).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A listener added during a dispatch first takes part in the next touch or event.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    bool hasEventListener(const EventListener* listener) const;

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input entry points (the director delivers its queued input through these).
    // Only one finger at a time: a second finger's touch is ignored until the first lifts.
    void dispatchTouchBegan(int id, const Vec2& designPoint, float windowHeight);
    void dispatchTouchMoved(int id, const Vec2& designPoint);
    void dispatchTouchEnded(int id, const Vec2& designPoint);
    void dispatchTouchCancelled(int id, const Vec2& designPoint);
    void dispatchKeyEvent(EventKeyboard::KeyCode keyCode, bool pressed);
    // Sends cancelled to the claimers of the current touch and forgets it.
    void cancelAllTouches();
    bool hasActiveTouch() const;

  private:
    struct Claim {
        RefPtr<EventListener> listener;
        unsigned epoch;
    };
    enum class TouchPhase { MOVED, ENDED, CANCELLED };

    // Listeners of `type` in delivery order, as a snapshot of the current registrations.
    std::vector<RefPtr<EventListener>> collectListeners(int type) const;
    void collectNodeListeners(Node* node, int type, std::vector<EventListener*>& drawOrder) const;
    // The node-bound listeners of `type` under the scene in drawing order, walked again only
    // when the tree's shape or the registrations changed since the last walk for the type.
    const std::vector<EventListener*>& nodeListenersInDrawOrder(Node* scene, int type) const;
    void finishTouch(int id, const Vec2& designPoint, TouchPhase phase);
    void forget(EventListener* listener);

    std::vector<RefPtr<EventListener>> fixedListeners_;
    std::unordered_map<Node*, std::vector<RefPtr<EventListener>>> nodeListeners_;
    unsigned long long nextOrder_ = 1;
    // Bumped by every change of the node-bound registrations.
    uint64_t registrations_ = 0;
    // One walk per listener type, and what it was made from. The listeners in it are alive:
    // any removal changes `registrations_`, and the list is walked again before it is read.
    struct DrawOrderWalk {
        int type = -1;
        const Node* scene = nullptr;
        uint64_t treeSerial = 0;
        uint64_t registrations = 0;
        std::vector<EventListener*> listeners;
    };
    mutable std::vector<DrawOrderWalk> walks_;

    RefPtr<Touch> activeTouch_;
    std::vector<Claim> claims_;
};

}  // namespace engine
