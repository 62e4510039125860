// Scene-graph tests: transforms, bounding boxes, cascade, z-order arrival, name search,
// lifecycle order and the off-scene rule.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Checks the scene graph by building small trees and comparing what the nodes report with values
// worked out by hand or from the tree itself. Positions are compared to within 1e-3, since they
// pass through float rotation and scale, while opacity, colour and ordering are compared exactly.
// The lifecycle tests first run a scene and then add nodes to it, so entering, leaving and the
// passing of time are driven by the harness. Probe nodes write their hooks into one shared
// journal, which makes the order across a parent and its child visible as a single list.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Records its lifecycle hooks into a shared journal.
class Probe : public Node {
  public:
    // The result is autoreleased, so the caller owns nothing and a parent has to take it to keep
    // it. The journal is borrowed and must outlive every hook call.
    static Probe* create(const std::string& name, std::vector<std::string>* journal) {
        Probe* p = createAutoreleased<Probe>();
        p->setName(name);
        p->journal_ = journal;
        return p;
    }
    // Each hook writes its entry before calling the base. The base call is what reaches the
    // children, so writing afterwards would put "c.enter" ahead of "p.enter".
    void onEnter() override {
        journal_->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back(getName() + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_->push_back(getName() + ".exit");
        Node::onExit();
    }
    void cleanup() override {
        journal_->push_back(getName() + ".cleanup");
        Node::cleanup();
    }

  private:
    // The hooks use this without a null check, so a Probe has to come from create(), which sets it
    // before the node can enter a scene.
    std::vector<std::string>* journal_ = nullptr;
};

}  // namespace

TEST(NodeTransform, PositionRotationScaleAnchorInOrder) {
    headless::Harness h;
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    // The anchor sits at the position.
    expectNear(n->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 300));
    // Clockwise 90 degrees: the local +x axis points down on screen.
    n->setRotation(90);
    // The point lies (50, 0) from the anchor. A clockwise quarter turn maps (x, y) to (y, -x),
    // giving (0, -50), and adding the position gives (200, 250).
    expectNear(n->convertToWorldSpace(Vec2(100, 25)), Vec2(200, 250));
    n->setRotation(0);
    n->setScale(2, 3);
    // The corner lies (-50, -25) from the anchor. Scaled by 2 and 3 that is (-100, -75), so it
    // lands at (100, 225), which is also the origin of the bounding box below.
    expectNear(n->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 225));
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 100, 1e-3);
    EXPECT_NEAR(box.origin.y, 225, 1e-3);
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 150, 1e-3);
}

TEST(NodeTransform, RotatedBoundingBoxAndWorldRoundTrip) {
    headless::Harness h;
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(40, 10));
    child->setRotation(90);
    parent->addChild(child);
    // Rotated a quarter turn clockwise about (0, 0): the box spans x 0..10, y -40..0.
    Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale of 2 must not show: in world units
    // the size would be 20 by 80.
    EXPECT_NEAR(box.origin.x, 0, 1e-3);
    EXPECT_NEAR(box.origin.y, -40, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    // On the way out (7, 3) turns to (3, -7), doubles to (6, -14) and shifts by (10, 20) to (16,
    // 6). Converting back must undo all three steps.
    Vec2 world = child->convertToWorldSpace(Vec2(7, 3));
    expectNear(child->convertToNodeSpace(world), Vec2(7, 3));
    // The parent's scale and offset apply to world points.
    expectNear(parent->convertToWorldSpace(Vec2(5, 5)), Vec2(20, 30));
}

TEST(NodeTransform, LayersPlaceBottomLeftButScaleAboutTheirCentre) {
    headless::Harness h;
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
    // Position places the bottom-left corner here. If the centre were the placing anchor, as for
    // the node in the first test, the corner would land at (-640, -360).
    layer->setPosition(0, 0);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    layer->setScale(0.5f);
    // Scaled about the centre: the centre stays put, the corner moves in.
    expectNear(layer->convertToWorldSpace(Vec2(640, 360)), Vec2(640, 360));
    // The corner is (-640, -360) from the centre; halved that is (-320, -180), and 640 - 320, 360
    // - 180 gives (320, 180).
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(320, 180));
}

TEST(NodeCascade, OpacityAndColourFollowTheParentsFlag) {
    headless::Harness h;
    Node* holder = Node::create();
    Node* picture = Node::create();
    holder->addChild(picture);
    // Cascade off by default: a transparent holder leaves its child opaque.
    holder->setOpacity(0);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    // Switching the flag has to refresh the children at once, without another setOpacity on the
    // holder.
    holder->setCascadeOpacityEnabled(true);
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    holder->setOpacity(128);
    picture->setOpacity(128);
    EXPECT_EQ(picture->getOpacity(), 128);
    // Integer division rounds down: 16384 / 255 gives 64. The node's own opacity stays 128, so
    // switching the cascade off can restore it.
    EXPECT_EQ(picture->getDisplayedOpacity(), 128 * 128 / 255);
    holder->setCascadeOpacityEnabled(false);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);

    holder->setCascadeColorEnabled(true);
    holder->setColor(Color3B(127, 127, 127));
    // The colour is set while the node has no parent, so its displayed colour can only come out
    // right if addChild works it out again.
    Node* late = Node::create();
    late->setColor(Color3B(255, 0, 255));
    // Adding a child propagates too; grandchildren follow through a cascading child.
    picture->setCascadeColorEnabled(true);
    picture->addChild(late);
    EXPECT_EQ(picture->getDisplayedColor(), Color3B(127, 127, 127));
    EXPECT_EQ(late->getDisplayedColor(), Color3B(127, 0, 127));
}

// Whatever happened before, each node shows its own value scaled by what its parent shows
// when the parent cascades: random settings, cascade switches and moves between parents,
// the whole tree checked against values worked out from scratch after each change.
TEST(NodeCascade, DisplayedValuesAlwaysFollowFromTheTreeAsItIs) {
    headless::Harness h;
    // The fixed seed repeats the same changes on every run, so the change number in a failure
    // message leads back to the same step. Taking the remainder by hand avoids the standard
    // distributions, whose results differ between libraries.
    std::mt19937 random(5);
    auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    Node* root = Node::create();
    // The owning pointers keep a node alive between removeFromParent and addChild, when no parent
    // holds it.
    std::vector<RefPtr<Node>> nodes{RefPtr<Node>(root)};
    for (int i = 1; i < 12; ++i) {
        nodes.emplace_back(Node::create());
        // pick(i) gives 0 to i - 1, so the parent is an earlier node and never the new one itself.
        // The result is one connected tree of 12 nodes under the root.
        nodes[size_t(pick(i))]->addChild(nodes.back().get());
    }
    const uint8_t levels[] = {0, 1, 64, 128, 200, 255};
    const Color3B colours[] = {Color3B(255, 255, 255), Color3B(127, 0, 255), Color3B(1, 2, 3)};
    // Walks from the node up to the top. A node counts as above itself, so the check also refuses
    // making a node its own parent.
    auto isAbove = [](const Node* above, const Node* node) {
        for (; node; node = node->getParent()) {
            if (node == above)
                return true;
        }
        return false;
    };
    for (int change = 0; change < 400; ++change) {
        Node* node = nodes[size_t(pick(int(nodes.size())))].get();
        switch (pick(5)) {
            case 0:
                node->setOpacity(levels[pick(6)]);
                break;
            case 1:
                node->setColor(colours[pick(3)]);
                break;
            case 2:
                node->setCascadeOpacityEnabled(!node->isCascadeOpacityEnabled());
                break;
            case 3:
                node->setCascadeColorEnabled(!node->isCascadeColorEnabled());
                break;
            default: {
                Node* parent = nodes[size_t(pick(int(nodes.size())))].get();
                // The root never moves, and a node never goes under its own descendant, which
                // would close a loop and make walks up the parents endless. A refused move changes
                // nothing, but the tree is still checked.
                if (node != root && !isAbove(node, parent)) {
                    node->removeFromParent();
                    parent->addChild(node);
                }
                break;
            }
        }
        for (const RefPtr<Node>& each : nodes) {
            const Node* parent = each->getParent();
            // 255 is the neutral value: v * 255 / 255 is v, so a root or a child of a parent that
            // does not cascade shows its own setting.
            const int parentOpacity =
                parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
            const Color3B parentColour = parent && parent->isCascadeColorEnabled()
                                             ? parent->getDisplayedColor()
                                             : Color3B(255, 255, 255);
            const Color3B& own = each->getColor();
            // The parent's displayed value already carries its ancestors, and it is checked in the
            // same pass, so one level per node covers the whole chain. Rounding down happens at
            // each level: 200 under 128 shows 100, and that 100 is what goes on to the next level.
            ASSERT_EQ(each->getDisplayedOpacity(), each->getOpacity() * parentOpacity / 255)
                << "change " << change;
            ASSERT_EQ(each->getDisplayedColor(), Color3B(uint8_t(own.r * parentColour.r / 255),
                                                         uint8_t(own.g * parentColour.g / 255),
                                                         uint8_t(own.b * parentColour.b / 255)))
                << "change " << change;
        }
    }
}

TEST(NodeOrder, ZOrderWithArrivalNumbers) {
    headless::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* below = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 1);
    parent->addChild(c, 0);
    parent->addChild(below, -1);
    // Lower z draws first, and equal z falls back to arrival: below at -1, c at 0, then a before b
    // at 1.
    EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<Node*>{below, c, a, b}));
    // Setting the same z again makes the node the last among its equals.
    a->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildrenInDrawOrder(), (std::vector<Node*>{below, c, b, a}));
    // The child list keeps insertion order.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, b, c, below}));
}

TEST(NodeOrder, NameSearchIsDepthFirstPreOrderSelfFirst) {
    headless::Harness h;
    Node* root = Node::create();
    root->setName("Item");
    Node* first = Node::create();
    Node* deep = Node::create();
    deep->setName("Img");
    first->addChild(deep);
    Node* second = Node::create();
    second->setName("Img");
    // The z values make drawing order the reverse of child-list order, so the searches below show
    // which of the two they follow.
    root->addChild(first, 5);
    root->addChild(second, -5);
    EXPECT_EQ(root->findNodeByName("Item"), root);
    // Child-list order, not drawing order: the grandchild under the first child wins.
    EXPECT_EQ(root->findNodeByName("Img"), deep);
    // This search looks at direct children only, so it passes over the grandchild that
    // findNodeByName returned for the same name.
    EXPECT_EQ(root->getChildByName("Img"), second);
    EXPECT_EQ(root->findNodeByName("Missing"), nullptr);
    second->setTag(1000);
    EXPECT_EQ(root->getChildByTag(1000), second);
    root->removeChildByTag(1000);
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST(NodeLifecycle, AddingToARunningSceneEntersAndFinishes) {
    headless::Harness h;
    std::vector<std::string> journal;
    Scene* scene = Scene::create();
    h.run(scene);
    Probe* parent = Probe::create("p", &journal);
    // The parent is not running yet, so attaching the child records nothing; both enter when the
    // parent joins the scene.
    parent->addChild(Probe::create("c", &journal));
    scene->addChild(parent);
    // The whole subtree enters before any node gets its finish call. Removal below follows the
    // same pattern, with every exit before the first cleanup.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enter", "c.enter", "p.finish", "c.finish"}));
    EXPECT_TRUE(parent->isRunning());
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
}

TEST(NodeLifecycle, TimersStartedOffSceneWaitUntilEnterAndDieWithCleanup) {
    headless::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    // An owning pointer is needed because the form spends frames outside any parent, both before
    // it is added and after it is removed.
    RefPtr<Node> form(Node::create());
    int calls = 0;
    form->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    h.advance(2.0);
    EXPECT_EQ(calls, 0) << "off-scene timers must not count";
    scene->addChild(form.get());
    // The half second starts at entry: 0.45 s is still short of it, and the further 0.1 s takes it
    // past.
    h.advance(0.45);
    EXPECT_EQ(calls, 0);
    h.advance(0.1);
    EXPECT_EQ(calls, 1);

    form->schedule([&](float) { ++calls; }, 0.1f, "tick");
    form->removeFromParent();  // with cleanup
    scene->addChild(form.get());
    h.advance(1.0);
    EXPECT_EQ(calls, 1) << "cleanup cancels timers; re-adding does not revive them";
    EXPECT_FALSE(form->isScheduled("tick"));
}

TEST(NodeLifecycle, PauseSuspendsOwnTimersOnly) {
    headless::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int parentCalls = 0, childCalls = 0;
    parent->schedule([&](float) { ++parentCalls; }, 0.1f, "p");
    child->schedule([&](float) { ++childCalls; }, 0.1f, "c");
    parent->pause();
    // A timer counts from the first frame after it was scheduled: 59 frames of time.
    h.advance(1.0);
    EXPECT_EQ(parentCalls, 0);
    EXPECT_EQ(childCalls, 9);
    parent->resume();
    h.advance(0.5);
    // Paused time is not made up later. The 30 frames after resuming hold 29 frames of time, about
    // 0.483 s, which gives 4 calls.
    EXPECT_EQ(parentCalls, 4);
}

TEST(NodeLifecycle, NodeRemovingItselfInItsOwnCallbacksStaysValidUntilTheyReturn) {
    headless::Harness h;
    Scene* scene = Scene::create();
    h.run(scene);
    Node* viaAction = Node::create();
    Node* viaTimer = Node::create();
    scene->addChild(viaAction);
    scene->addChild(viaTimer);
    h.step();  // only the parent holds them now
    int finished = 0;
    viaAction->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                               // This drops the parent's reference, the only one
                                               // left after the step above. The calls that follow
                                               // are valid only because the node is kept alive
                                               // until its callback returns.
                                               viaAction->removeFromParent();
                                               viaAction->setName("still here");
                                               finished += viaAction->getName() == "still here";
                                           }),
                                           CallFunc::create([&] { finished += 100; })}));
    viaTimer->scheduleOnce(
        [&](float) {
            viaTimer->removeFromParent();
            viaTimer->setTag(3);
            // Each path adds its own digit: 1 for the action, 10 for the timer, 100 for the step
            // after the removal. A total of 11 means both callbacks finished and the rest of the
            // sequence did not run.
            finished += 10 * (viaTimer->getTag() == 3);
        },
        0.1f, "close");
    h.advance(0.5);
    // The rest of the sequence died with the cleanup.
    EXPECT_EQ(finished, 11);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}
