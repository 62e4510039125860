// Event tests: touch order (fixed priorities and reverse drawing order), claim and
// swallow, changes during dispatch, self-removal, suspension, keyboard and custom events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Sends touches, key releases and custom events through the dispatcher and checks which listeners
// hear them and in what order. Listeners built by listen() append their name and phase to a shared
// list, and each test compares that list after driving the harness. Whether a listener claims a
// touch is the return value of its began callback; whether it swallows is a separate flag, so
// tests can combine the two freely. Some tests replace one of these callbacks to change the tree
// or the listeners in the middle of a dispatch. The harness, scene and list belong to the fixture,
// so each test starts afresh.
struct EventFixture : ::testing::Test {
    headless::Harness h;
    Scene* scene = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        // The fixture keeps a plain pointer. Running the scene hands it to the director, which
        // keeps it alive.
        scene = Scene::create();
        h.run(scene);
    }
    EventDispatcher* dispatcher() { return h.director()->getEventDispatcher(); }

    // A listener that journals every phase as "name.phase" and claims when asked.
    EventListenerTouchOneByOne* listen(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim flag are captured by value because the callback runs long after
        // this function has returned.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ".began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            calls.push_back(name + ".cancelled");
        };
        return l;
    }
    // The parent owns the new node; the returned pointer is only for looking at it. Nodes with
    // equal z are ordered by arrival.
    Node* node(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
};

}  // namespace

TEST_F(EventFixture, OrderIsNegativeFixedThenTopmostDrawnThenPositiveFixed) {
    Node* parent = node(scene, 0);
    Node* above = node(parent, 1);
    Node* below = node(parent, -1);
    Node* sibling = node(scene, 0);  // arrives later: drawn above the whole parent subtree
    // Registered first yet heard last: a positive priority comes after the listeners attached to
    // nodes, whatever the order of registration.
    dispatcher()->addEventListenerWithFixedPriority(listen("fixed+", false, false), 5);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("parent", false, false), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("above", false, false), above);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("below", false, false), below);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("sibling", false, false), sibling);
    // This one swallows but does not claim, so the listeners after it still hear the touch.
    dispatcher()->addEventListenerWithFixedPriority(listen("guide", false, true), -2);
    h.tap(Vec2(5, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"guide.began", "sibling.began", "above.began",
                                               "parent.began", "below.began", "fixed+.began"}));
    // Setting the parent's z (unchanged) brings it above its sibling.
    calls.clear();
    parent->setLocalZOrder(0);
    h.tap(Vec2(5, 5));
    // Index 0 is the guide. The parent's subtree now fills 1 to 3, which pushes the sibling to 4.
    EXPECT_EQ(calls[1], "above.began");
    EXPECT_EQ(calls[4], "sibling.began");
}

TEST_F(EventFixture, SwallowingClaimerHidesTheTouchFromNodesBelow) {
    for (bool swallow : {true, false}) {
        calls.clear();
        // The nodes of the first pass stay in the scene, so their listeners must go or they would
        // be heard in the second pass.
        dispatcher()->removeAllEventListeners();
        Node* bottom = node(scene, 0);
        Node* top = node(scene, 1);
        dispatcher()->addEventListenerWithSceneGraphPriority(listen("bottom", true, true), bottom);
        dispatcher()->addEventListenerWithSceneGraphPriority(listen("top", true, swallow), top);
        h.tap(Vec2(1, 1));
        // With swallowing, the bottom listener does not even hear the start. Without it, both
        // claim the touch and both hear its end.
        std::vector<std::string> expected =
            swallow ? std::vector<std::string>{"top.began", "top.ended"}
                    : std::vector<std::string>{"top.began", "bottom.began", "top.ended",
                                               "bottom.ended"};
        EXPECT_EQ(calls, expected) << "swallow " << swallow;
    }
}

TEST_F(EventFixture, SwallowerThatDeclinesStopsNothingAndOnlyClaimersHearTheRest) {
    Node* n = node(scene, 0);
    dispatcher()->addEventListenerWithFixedPriority(listen("guide", false, true), -2);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("widget", true, true), n);
    // Two steps give two moved calls. The guide declined at the start, so it hears none of them,
    // and its swallow flag has no effect.
    h.drag(Vec2(0, 0), Vec2(10, 0), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"guide.began", "widget.began", "widget.moved",
                                               "widget.moved", "widget.ended"}));
}

TEST_F(EventFixture, DisabledOrRemovedMidTouchGetsNothingMoreNotEvenCancelled) {
    Node* a = node(scene, 1);
    Node* b = node(scene, 0);
    auto* disabled = listen("a", true, false);
    auto* removed = listen("b", true, false);
    // Replaces the callback set by listen(). The node of this listener has the higher z, so it
    // runs first and can remove the other one before that one hears the same move.
    disabled->onTouchMoved = [&](Touch*, Event*) {
        calls.push_back("a.moved");
        disabled->setEnabled(false);
        // Enabling again within the touch does not bring it back.
        disabled->setEnabled(true);
        dispatcher()->removeEventListener(removed);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(disabled, a);
    dispatcher()->addEventListenerWithSceneGraphPriority(removed, b);
    h.press(Vec2(0, 0));
    h.move(Vec2(1, 0));
    h.move(Vec2(2, 0));
    h.cancel();
    // The second move and the cancel add nothing: one listener lost this touch when it was
    // disabled, and the other is no longer registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.began", "b.began", "a.moved"}));
    // The next touch reaches the re-enabled listener again.
    calls.clear();
    h.tap(Vec2(0, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.began", "a.ended"}));
}

TEST_F(EventFixture, ListenerAddedDuringDispatchWaitsForTheNextTouch) {
    Node* n = node(scene, 0);
    auto* first = listen("first", true, false);
    first->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("first.began");
        // The list is cleared between the taps, so this holds in both of them and a second "late"
        // listener is added during the second tap. That one has to wait as well, which is why the
        // last list shows a single late.began.
        if (calls.size() == 1) {
            dispatcher()->addEventListenerWithFixedPriority(listen("late", true, false), 1);
        }
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, n);
    h.tap(Vec2(0, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"first.began", "first.ended"}));
    calls.clear();
    h.tap(Vec2(0, 0));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first.began", "late.began", "first.ended", "late.ended"}));
}

TEST_F(EventFixture, NodeRemovingItselfInItsHandlerStaysValidUntilItReturns) {
    Node* popup = node(scene, 10);
    popup->setName("popup");
    bool ranToTheEnd = false;
    auto* l = EventListenerTouchOneByOne::create();
    // Keeps the listener alive after its node is destroyed, so that its address can still be
    // looked up in the dispatcher at the end.
    RefPtr<EventListenerTouchOneByOne> keepListener(l);
    l->onTouchBegan = [&](Touch*, Event*) {
        popup->removeFromParent();
        // Still alive here: the dispatcher holds the node during the call.
        popup->setTag(7);
        ranToTheEnd = popup->getTag() == 7 && popup->getParent() == nullptr;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, popup);
    // Empty the autorelease pool so the parent holds the only reference.
    h.step();
    // With a single reference, removal from the parent would destroy the node in the middle of its
    // own handler if the dispatcher did not hold it.
    ASSERT_EQ(popup->getReferenceCount(), 1u);
    h.tap(Vec2(0, 0));
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_EQ(h.find("popup"), nullptr);
    EXPECT_FALSE(dispatcher()->hasEventListener(l)) << "destroyed node takes its listeners";
}

TEST_F(EventFixture, OffSceneAndCoveredListenersHearNothingInvisibleOnesDo) {
    // The node has no parent, so this reference keeps it alive through the steps. Its listener is
    // registered but hears nothing, because the node is not in the running scene.
    RefPtr<Node> offStage(Node::create());
    Node* hidden = node(scene, 0);
    hidden->setVisible(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("off", true, false),
                                                         offStage.get());
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("hidden", true, false), hidden);
    h.tap(Vec2(0, 0));
    // Being invisible does not exclude a listener. A handler that should ignore touches while
    // hidden has to check that itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.began", "hidden.ended"}));
    calls.clear();
    // The covered scene keeps its listeners registered; they fall silent now and work again after
    // the pop without being added anew.
    h.director()->pushScene(Scene::create());
    h.step();
    h.tap(Vec2(0, 0));
    EXPECT_TRUE(calls.empty());
    h.director()->popScene();
    h.step();
    h.tap(Vec2(0, 0));
    // The two calls are the start and the end heard by the hidden node.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventFixture, TouchCarriesDesignAndViewLocations) {
    Vec2 start, location, inView, delta;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        location = t->getLocation();
        inView = t->getLocationInView();
        delta = t->getDelta();
    };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    h.press(Vec2(100, 700));
    h.move(Vec2(130, 650));
    // Released where the last move ended, so the values captured in the moved callback are the
    // ones checked below.
    h.release(Vec2(130, 650));
    EXPECT_EQ(start, Vec2(100, 700));
    EXPECT_EQ(location, Vec2(130, 650));
    // View y is measured down from the top edge: 650 up a canvas 720 high is 70 down.
    EXPECT_EQ(inView, Vec2(130, 70));
    // The difference from the previous point: 130 - 100 and 650 - 700.
    EXPECT_EQ(delta, Vec2(30, -50));
}

TEST_F(EventFixture, BackKeyGoesTopmostFirstUntilPropagationStops) {
    struct KeyLayer : Layer {
        // Has to be set before a key arrives, since the handler dereferences it unchecked. The
        // layer is created without arguments, so the list cannot be passed in at construction.
        std::vector<std::string>* calls = nullptr;
        bool stop = false;
        void onKeyReleased(EventKeyboard::KeyCode code, Event* event) override {
            calls->push_back(getName() + ":" + std::to_string(static_cast<int>(code)));
            // Stopping comes after the journal entry, so the layer that stops the event still
            // shows up in the list.
            if (stop)
                event->stopPropagation();
        }
    };
    auto* form = createAutoreleased<KeyLayer>();
    form->setName("form");
    form->calls = &calls;
    auto* dialog = createAutoreleased<KeyLayer>();
    dialog->setName("dialog");
    dialog->calls = &calls;
    scene->addChild(form, 0);
    scene->addChild(dialog, 10);
    form->setKeyboardEnabled(true);
    dialog->setKeyboardEnabled(true);
    h.backKey();
    // The 6 is the numeric key code that the back key delivers. The dialog comes first because its
    // z of 10 puts it above the form.
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog:6", "form:6"}));
    calls.clear();
    dialog->stop = true;
    // A paused node still hears the back key.
    dialog->pause();
    h.backKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog:6"}));
    calls.clear();
    // The stop flag stays set, but a layer that no longer listens cannot stop anything, so the
    // form hears the key again.
    dialog->setKeyboardEnabled(false);
    h.backKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"form:6"}));
}

TEST_F(EventFixture, CustomEventsReachListenersOfThatName) {
    int hits = 0;
    void* seen = nullptr;
    int payload = 42;
    auto* l = EventListenerCustom::create("armature_done", [&](EventCustom* e) {
        ++hits;
        seen = e->getUserData();
    });
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    // Adds 100 so that a call under the wrong name would show up clearly in the count.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("other", [&](EventCustom*) { hits += 100; }), 1);
    // The event carries the address itself, not a copy. Dispatch runs the listeners before it
    // returns, so a local variable can serve as the payload.
    dispatcher()->dispatchCustomEvent("armature_done", &payload);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(seen, &payload);
}

TEST_F(EventFixture, SecondFingerIsIgnoredWhileTheFirstIsDown) {
    dispatcher()->addEventListenerWithFixedPriority(listen("l", true, false), 1);
    // All four touch events are queued for one frame. The second finger begins and ends inside the
    // first one's touch, and neither of its events reaches the listener.
    h.director()->queueTouchBegan(0, Vec2(0, 0));
    h.director()->queueTouchBegan(1, Vec2(5, 5));
    h.director()->queueTouchEnded(1, Vec2(5, 5));
    h.director()->queueTouchEnded(0, Vec2(0, 0));
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"l.began", "l.ended"}));
}

// The same tap after each kind of change between touches: a node moved to another parent,
// a listener removed, one added to a node that already has one, a node with listeners
// destroyed, a new scene. Each touch reaches the listeners of the tree as it is then.
TEST_F(EventFixture, EachTouchFollowsTheTreeAndTheListenersAsTheyAreThen) {
    Node* left = node(scene, 1);
    Node* right = node(scene, 2);
    Node* leaf = node(left, 0);
    // Kept in a variable because this listener is removed by pointer later on.
    EventListenerTouchOneByOne* leafListener = listen("leaf", false, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("left", false, false), left);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("right", false, false), right);
    dispatcher()->addEventListenerWithSceneGraphPriority(leafListener, leaf);
    // Clears the list, taps once and returns the names in the order they were called. No listener
    // in this test claims the touch, so no later phase is expected.
    auto began = [this] {
        calls.clear();
        h.tap(Vec2(5, 5));
        std::vector<std::string> names;
        for (const std::string& call : calls) {
            // The suffix ".began" has 6 characters, so "leaf.began" passes with 10 and is cut to
            // "leaf".
            if (call.size() > 6 && call.compare(call.size() - 6, 6, ".began") == 0)
                names.push_back(call.substr(0, call.size() - 6));
        }
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(began(), (Names{"right", "leaf", "left"}));
    // Moved under the right node: now drawn above it.
    leaf->retain();
    // Passing false skips the cleanup, so the listener stays attached to the node. The retain
    // above covers the moment without a parent, when the node could otherwise be destroyed.
    leaf->removeFromParentAndCleanup(false);
    right->addChild(leaf);
    leaf->release();
    EXPECT_EQ(began(), (Names{"leaf", "right", "left"}));
    dispatcher()->removeEventListener(leafListener);
    EXPECT_EQ(began(), (Names{"right", "left"}));
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("left2", false, false), left);
    // Two listeners on the same node are called in the order they were added.
    EXPECT_EQ(began(), (Names{"right", "left", "left2"}));
    // The leaf goes with its parent. Its own listener was removed earlier, so just the two on the
    // left node remain.
    right->removeFromParent();
    EXPECT_EQ(began(), (Names{"left", "left2"}));
    Scene* next = Scene::create();
    // Registered while its scene is not yet running; it starts to hear touches once the switch is
    // made. The listeners of the old scene drop out at the same point.
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("next", false, false),
                                                         node(next, 0));
    h.director()->replaceScene(next);
    h.step();
    EXPECT_EQ(began(), (Names{"next"}));
}
