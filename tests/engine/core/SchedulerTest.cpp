// Scheduler tests: interval, delay and repeat counts, one-shot restart, non-node
// targets, changes from inside callbacks, and the order inside a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Checks when timers fire and in what order a frame does its work. Each test gets a fresh harness
// with a running scene, so a node from addNode() can have its timers count straight away. Time
// passes only through step() and advance(), which lets the tests expect exact numbers of calls. A
// timer's first frame counts as zero, so the spans are chosen with some slack or with that frame
// reckoned in.
struct SchedulerFixture : ::testing::Test {
    headless::Harness h;
    Scene* scene = nullptr;
    void SetUp() override {
        scene = Scene::create();
        h.run(scene);
    }
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    Scheduler* scheduler() { return h.director()->getScheduler(); }
};

}  // namespace

TEST_F(SchedulerFixture, FirstCallAfterDelayPlusIntervalAndRepeatGivesNPlusOneCalls) {
    Node* n = addNode();
    std::vector<unsigned long long> frames;
    // The interval is 0.5 s, the repeat 2 and the delay 1 s. The first call comes after 1.5 s, or
    // 90 frames at 60 a second, and the two repeats follow 30 frames apart.
    n->schedule([&](float) { frames.push_back(h.director()->getTotalFrames()); }, 0.5f, 2, 1.0f,
                "k");
    unsigned long long start = h.director()->getTotalFrames();
    h.advance(5.0);
    ASSERT_EQ(frames.size(), 3u);
    // Time counts from the first frame after scheduling, which counts 0; the total frame
    // count reads one less during a frame.
    EXPECT_EQ(frames[0] - start, 90u);
    EXPECT_EQ(frames[1] - start, 120u);
    EXPECT_EQ(frames[2] - start, 150u);
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST_F(SchedulerFixture, IntervalTimersCarryLeftoverTimeWhateverTheFrameLength) {
    Node* n = addNode();
    int calls = 0;
    float total = 0;
    n->schedule(
        [&](float dt) {
            ++calls;
            total += dt;
        },
        1.0f, "clock");
    h.step();  // the first frame counts 0
    // 7 fps frames do not divide a second; carried time keeps the count exact.
    for (int i = 0; i < 7 * 60; ++i)
        h.step(1.0f / 7);
    EXPECT_EQ(calls, 60);
    // The tolerance is a little more than one frame of 1/7 s, about 0.143, because a call can only
    // land on a frame.
    EXPECT_NEAR(total, 60.0f, 0.2f);
}

TEST_F(SchedulerFixture, ReschedulingAPendingOneShotWaitsTheFullDelayAgain) {
    Node* n = addNode();
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 0.2f, "Click");
    h.advance(0.15);
    // The same key replaces the pending timer. Had the first one gone on, it would have fired at
    // 0.2 s, within the 0.3 s that have passed at the next check.
    n->scheduleOnce([&](float) { ++calls; }, 0.2f, "Click");
    h.advance(0.15);
    EXPECT_EQ(calls, 0) << "the old timer's elapsed time must not count";
    h.advance(0.1);
    EXPECT_EQ(calls, 1);
    h.advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerFixture, CallbacksMayRescheduleOrUnscheduleThemselves) {
    Node* n = addNode();
    int calls = 0;
    // The function is named so that it can schedule itself again; it captures itself by reference
    // and has to outlive its timers. Calls one and two reschedule, the third does not.
    std::function<void(float)> again = [&](float) {
        ++calls;
        if (calls < 3)
            n->scheduleOnce(again, 0.1f, "again");
    };
    n->scheduleOnce(again, 0.1f, "again");
    int ticks = 0;
    n->schedule(
        [&](float) {
            if (++ticks == 2)
                n->unschedule("tick");
        },
        0.05f, "tick");
    h.advance(2.0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerFixture, NonNodeTargetsAreNeverPausedByScenes) {
    // Only the address matters: it identifies the timer's owner, and the number is never read.
    int target = 0;
    int calls = 0;
    scheduler()->schedule([&](float) { ++calls; }, &target, 1.0f, Scheduler::REPEAT_FOREVER, 0,
                          false, "TickReward");
    h.director()->replaceScene(Scene::create());
    h.advance(3.1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(scheduler()->isScheduled("TickReward", &target));
    // A plain int has no cleanup to cancel its timers, so they are removed by hand, before the
    // locals the callback refers to go out of scope.
    scheduler()->unscheduleAllForTarget(&target);
    h.advance(2.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerFixture, ActionsRunBeforeUpdatesBeforeTimersAndUnscheduleAllKeepsActions) {
    Node* n = addNode();
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    auto* u = createAutoreleased<Updater>();
    u->order = &order;
    scene->addChild(u);
    u->scheduleUpdate();
    n->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    // The update, the timer and the action were registered in that order, yet the action comes
    // first, so the order comes from the frame and not from registration.
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));

    // Unschedule-all cancels timers but a running delay action still arrives.
    int arrived = 0;
    n->schedule([&](float) { ++arrived; }, 0.1f, "guide");
    n->runAction(
        Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { arrived += 100; })}));
    n->unscheduleAllCallbacks();
    h.advance(1.2);
    // Exactly 100 means the action arrived and the timer added nothing; left running, it would
    // have added about ten in this time.
    EXPECT_EQ(arrived, 100);
}
