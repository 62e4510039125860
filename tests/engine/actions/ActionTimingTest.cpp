// How time reaches actions: first step at elapsed 0, leftover time carried across the steps
// of sequences and repeats, zero-length steps, pausing, and stopping with pending calls.
#include <ostream>
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Speed.h"

namespace engine::testing {
namespace {

using ActionTimingTest = ActionTest;

struct SequenceTimingCase {
    float frameSeconds;
    // The frame (counted from the first one after runAction) in which the call fires: the
    // first whose action clock, (frame - 1) x frameSeconds, reaches 1.5 s.
    int callFrame;
    // The first frame whose clock reaches 1 s, where the move lands.
    int landFrame;
};

void PrintTo(const SequenceTimingCase& c, std::ostream* out) {
    *out << c.frameSeconds << " s frames";
}

class SequenceTiming : public ActionTest,
                       public ::testing::WithParamInterface<SequenceTimingCase> {};

TEST_P(SequenceTiming, CallAfterMoveAndDelayFiresWhenTheClockReachesOneAndAHalfSeconds) {
    const SequenceTimingCase c = GetParam();
    Node* node = addNode();
    int calls = 0;
    int frame = 0;
    int callFrame = 0;
    Vec2 positionAtCall;
    node->runAction(Sequence::create(
        {MoveTo::create(1.0f, Vec2(100, 0)), DelayTime::create(0.5f), CallFunc::create([&] {
             ++calls;
             callFrame = frame;
             positionAtCall = node->getPosition();
         })}));
    int landFrame = 0;
    while (frame < c.callFrame + 5) {
        ++frame;
        step(c.frameSeconds);
        if (landFrame == 0 && node->getPosition() == Vec2(100, 0)) {
            landFrame = frame;
        }
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, c.callFrame);
    EXPECT_EQ(landFrame, c.landFrame);
    EXPECT_EQ(positionAtCall, Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 0.3 s frames tell carried time from restarted steps: the move ends 0.2 s into frame 5, so
// the delay is over at frame 6 only if those 0.2 s count.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SequenceTiming,
                         ::testing::Values(SequenceTimingCase{1.0f / 60, 91, 61},
                                           SequenceTimingCase{1.0f / 7, 12, 8},
                                           SequenceTimingCase{0.3f, 6, 5},
                                           SequenceTimingCase{0.25f, 7, 5}));

TEST_F(ActionTimingTest, NothingRunsInsideRunActionAndTheFirstStepIsAtElapsedZero) {
    Node* node = addNode();
    std::vector<std::string> events;
    node->runAction(Sequence::create(
        {CallFunc::create([&] { events.push_back("call"); }), MoveBy::create(1.0f, Vec2(60, 0))}));
    EXPECT_TRUE(events.empty());
    step(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    // The frame in which the action started counts as elapsed 0.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTimingTest, ZeroLengthStepsReachedInOneUpdateRunInOrderWithinIt) {
    Node* node = addNode(Vec2(5, 5));
    std::vector<std::string> events;
    auto record = [&](const char* name) {
        return CallFunc::create([&events, name] { events.push_back(name); });
    };
    node->runAction(Sequence::create({record("a"), MoveTo::create(0, Vec2(40, 50)), record("b"),
                                      DelayTime::create(0), Hide::create(), record("c"),
                                      Place::create(Vec2(7, 8))}));
    step(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ZeroLengthMoveLandsAndCompletesInItsFirstStep) {
    Node* node = addNode(Vec2(3, 4));
    Action* move = MoveTo::create(0, Vec2(-10, 20));
    move->setTag(7);
    node->runAction(move);
    EXPECT_NE(node->getActionByTag(7), nullptr);
    step(1.0f / 60);
    EXPECT_EQ(node->getPosition(), Vec2(-10, 20));
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionTimingTest, FinishedActionCannotBeFoundByTagFromTheFrameItEnds) {
    Node* node = addNode();
    Action* move = MoveTo::create(0.5f, Vec2(100, 0));
    move->setTag(1000);
    node->runAction(move);
    int frame = 0;
    while (node->getActionByTag(1000) != nullptr && frame < 100) {
        EXPECT_NE(node->getPosition(), Vec2(100, 0))
            << "still listed after landing, frame " << frame;
        step(0.1f);
        ++frame;
    }
    // Clock 0, 0.1, ..., 0.5: the sixth frame lands it and removes it.
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatRunsExactlyNTimesCarryingTimeBetweenRuns) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({CallFunc::create([&] { ++calls; }), DelayTime::create(0.6f)}), 4));
    // One-second frames: clocks 0, 1, 2, 3 reach the calls due at 0, 0.6, 1.2, 1.8.
    std::vector<int> callsPerFrame;
    std::vector<size_t> running;
    for (int i = 0; i < 4; ++i) {
        step(1.0f);
        callsPerFrame.push_back(calls);
        running.push_back(node->getNumberOfRunningActions());
    }
    EXPECT_EQ(callsPerFrame, (std::vector<int>{1, 2, 4, 4}));
    // 4 x 0.6 = 2.4 s: still running at clock 2, done at clock 3.
    EXPECT_EQ(running, (std::vector<size_t>{1, 1, 1, 0}));
}

TEST_F(ActionTimingTest, RepeatOfAnInstantRunsAllItsTimesInOneUpdate) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    step(1.0f / 60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    for (int i = 0; i < 5; ++i) {
        step(0.3f);  // clocks 0 .. 1.2
    }
    // One whole turn, then 0.2 s of the second.
    EXPECT_NEAR(node->getRotation(), 360 + 72, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, RepeatForeverOfAZeroLengthActionRunsOncePerUpdate) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(1.0f / 60);
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTimingTest, PausedNodeDoesNotAdvanceAndResumesWhereItWas) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    step(0.25f);
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    node->pause();
    for (int i = 0; i < 10; ++i) {
        step(0.25f);
    }
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    // An action run on the paused node waits too.
    int calls = 0;
    node->runAction(CallFunc::create([&] { ++calls; }));
    step(0.25f);
    EXPECT_EQ(calls, 0);
    node->resume();
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getRotation(), 180);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimingTest, ActionsOfAnOffSceneNodeWaitUntilItEnters) {
    RefPtr<Node> node(Node::create());
    int calls = 0;
    node->runAction(
        Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { ++calls; })}));
    for (int i = 0; i < 30; ++i) {
        step(1.0f / 60);
    }
    EXPECT_EQ(calls, 0);
    scene_->addChild(node.get());
    // Enter frame at elapsed 0, then 12 frames of 1/60 s make 0.2 s.
    for (int i = 0; i < 12; ++i) {
        step(1.0f / 60);
    }
    EXPECT_EQ(calls, 0);
    step(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimingTest, StoppingByTagDropsThePendingCall) {
    Node* node = addNode();
    int calls = 0;
    auto waitThenCall = [&] {
        Action* action =
            Sequence::create({DelayTime::create(5.0f), CallFunc::create([&] { ++calls; })});
        action->setTag(1000);
        return action;
    };
    node->runAction(waitThenCall());
    for (int i = 0; i < 4; ++i) {
        step(1.0f);
    }
    // Restarting the wait: the old call must never come.
    node->stopActionByTag(1000);
    node->runAction(waitThenCall());
    for (int i = 0; i < 5; ++i) {
        step(1.0f);
    }
    EXPECT_EQ(calls, 0);
    step(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimingTest, ActionStoppedByAnEarlierCallInTheSameUpdateDropsItsLaterCalls) {
    Node* node = addNode();
    std::vector<std::string> events;
    Action* second = Sequence::create({CallFunc::create([&] { events.push_back("second"); })});
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          events.push_back("first");
                                          node->stopAction(second);
                                      }),
                                      CallFunc::create([&] { events.push_back("first again"); })}));
    node->runAction(second);
    step(1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "first again"}));
}

TEST_F(ActionTimingTest, ActionStoppingItselfFromItsCallbackRunsNoFurtherStep) {
    Node* node = addNode();
    std::vector<std::string> events;
    node->runAction(Sequence::create({CallFunc::create([&] {
                                          events.push_back("stop");
                                          node->stopAllActions();
                                      }),
                                      CallFunc::create([&] { events.push_back("after"); })}));
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(events, std::vector<std::string>{"stop"});
}

TEST_F(ActionTimingTest, ActionChainedFromACallbackStartsInTheNextUpdate) {
    Node* node = addNode();
    Node* other = addNode();
    int frame = 0;
    int chainedFrame = 0;
    node->runAction(CallFunc::create([&] {
        other->runAction(CallFunc::create([&] { chainedFrame = frame; }));
        node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    }));
    for (frame = 1; frame <= 3; ++frame) {
        step(0.5f);
    }
    EXPECT_EQ(chainedFrame, 2);
    // The chained move started at frame 2 (elapsed 0) and had 0.5 s at frame 3.
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionTimingTest, NodeRemovingItselfWithCleanupInItsOwnCallStaysValidUntilItReturns) {
    Node* node = addNode(Vec2(1, 2));
    bool afterRan = false;
    Vec2 seenAfterRemoval;
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                          self->removeFromParentAndCleanup(true);
                                          // Only the scene held it; it must still be usable.
                                          seenAfterRemoval = self->getPosition();
                                          self->setPosition(Vec2(9, 9));
                                      }),
                                      CallFunc::create([&] { afterRan = true; })}));
    step(0.1f);
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(seenAfterRemoval, Vec2(1, 2));
    EXPECT_FALSE(afterRan);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionTimingTest, RemoveSelfRemovesWithCleanupAndStopsTheNodesOtherActions) {
    Node* node = addNode();
    RefPtr<Node> keep(node);
    int calls = 0;
    node->runAction(
        Sequence::create({DelayTime::create(2.0f), CallFunc::create([&] { ++calls; })}));
    node->runAction(Sequence::create({DelayTime::create(0.5f), RemoveSelf::create()}));
    for (int i = 0; i < 10; ++i) {
        step(0.5f);
    }
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTimingTest, NodeDestroyedByAnotherNodesCallbackMidUpdateIsNotSteppedAfterwards) {
    Node* killer = addNode();
    Node* victim = addNode();
    victim->retain();
    // One frame drains the creation pool, so the scene and this test hold the only references.
    step(1.0f / 60);
    int victimSteps = 0;
    killer->runAction(CallFunc::create([&] {
        // Off the scene without cleanup keeps its actions; the release then destroys it in
        // the middle of the update, and its destructor drops them.
        victim->removeFromParentAndCleanup(false);
        victim->release();
    }));
    victim->runAction(RepeatForever::create(CallFunc::create([&] { ++victimSteps; })));
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(victimSteps, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ActionTimingTest, ActionNeverOutlivesItsNode) {
    RefPtr<Action> action(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    {
        Node* node = addNode();
        node->runAction(action.get());
        step(0.5f);
        EXPECT_EQ(action->getTarget(), node);
        node->removeFromParentAndCleanup(false);  // the last reference goes with the scene
    }
    step(0.5f);
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getReferenceCount(), 1u);
}

TEST_F(ActionTimingTest, RunningTheSameActionTwiceIsRefusedWithALogLine) {
    Node* node = addNode();
    Node* other = addNode();
    Action* move = MoveBy::create(1.0f, Vec2(10, 0));
    node->runAction(move);
    other->runAction(move);
    EXPECT_TRUE(harness_.logs().containsFragment("already running"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SpeedScalesTheTimeItsActionReceives) {
    Node* fast = addNode();
    Node* slow = addNode();
    fast->runAction(Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
    slow->runAction(Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 0.5f));
    step(0.25f);
    step(0.25f);
    EXPECT_FLOAT_EQ(fast->getPositionX(), 50);
    EXPECT_FLOAT_EQ(slow->getPositionX(), 12.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(fast->getPositionX(), 100);
    EXPECT_EQ(fast->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(slow->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestMemberAndPassesOnItsLeftover) {
    Node* node = addNode();
    int calls = 0;
    int frameOfCall = 0;
    int frame = 0;
    node->runAction(Sequence::create(
        {Spawn::create({MoveBy::create(0.4f, Vec2(40, 0)), ScaleTo::create(1.0f, 2.0f)}),
         DelayTime::create(0.2f), CallFunc::create([&] {
             ++calls;
             frameOfCall = frame;
         })}));
    for (frame = 1; frame <= 8; ++frame) {
        step(0.3f);  // clocks 0, 0.3, ..., 2.1
        if (frame == 3) {
            EXPECT_FLOAT_EQ(node->getPositionX(), 40);  // the move ended at 0.4
            EXPECT_FLOAT_EQ(node->getScaleX(), 1.6f);
        }
    }
    EXPECT_EQ(calls, 1);
    // The spawn ends at 1.0 and the delay at 1.2: clock 1.2 is frame 5.
    EXPECT_EQ(frameOfCall, 5);
}

// Nodes step in the order they first got an action or a pause; a node resumed with nothing
// to run gives up its place, and pausing or stopping one node leaves the others' steps alone.
TEST_F(ActionTimingTest, NodesStepInOrderAndPausesHitOnlyTheirNode) {
    std::vector<std::string> order;
    auto callEveryFrame = [&order](Node* node, const std::string& name) {
        node->runAction(
            RepeatForever::create(CallFunc::create([&order, name] { order.push_back(name); })));
    };
    Node* early = addNode();
    early->pause();  // holds a place before the others
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    callEveryFrame(a, "a");
    callEveryFrame(b, "b");
    callEveryFrame(c, "c");
    // Paused nodes off the scene hold places too, after c.
    std::vector<RefPtr<Node>> offScene;
    for (int i = 0; i < 3; ++i) {
        offScene.emplace_back(Node::create());
        offScene.back()->runAction(RotateBy::create(1.0f, 90));
    }
    early->resume();
    callEveryFrame(early, "early");  // now after c
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "early"}));

    // b leaves; the nodes after it keep their own pause and resume.
    b->stopAllActions();
    c->pause();
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "early"}));
    c->resume();
    early->pause();
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    early->resume();
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "early"}));
    for (const auto& node : offScene)
        EXPECT_FLOAT_EQ(node->getRotation(), 0);
}

// A pause or resume from inside an update counts from where the walk is: a node after the
// one whose call made it is stepped (or passed over) in this same update, a node before it
// only from the next update on.
TEST_F(ActionTimingTest, PausesAndResumesFromACallbackTakeEffectFromTheWalksPlace) {
    std::vector<std::string> order;
    auto callEveryFrame = [&order](Node* node, const std::string& name) {
        node->runAction(
            RepeatForever::create(CallFunc::create([&order, name] { order.push_back(name); })));
    };
    Node* before = addNode();
    Node* caller = addNode();
    Node* after = addNode();
    Node* last = addNode();
    callEveryFrame(before, "before");
    int calls = 0;
    caller->runAction(RepeatForever::create(CallFunc::create([&] {
        order.push_back("caller");
        ++calls;
        if (calls == 2) {
            before->resume();
            after->resume();
            last->pause();
        }
    })));
    callEveryFrame(after, "after");
    callEveryFrame(last, "last");
    before->pause();
    after->pause();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "last"}));
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "after"}));
    order.clear();
    step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "caller", "after"}));
}

}  // namespace
}  // namespace engine::testing
