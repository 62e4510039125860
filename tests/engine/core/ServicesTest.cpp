// Tests of the small core services: the random sequence, the virtual clock, the task
// queue across threads, notifications, autorelease pools and log capture.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/TaskQueue.h"
#include "engine/Value.h"
#include "engine/headless/Harness.h"

using namespace engine;

// Checks the small services on their own, mostly by comparing them with a known formula, the C
// library or a count worked out beforehand. The random sequence, the clock and the notification
// center are shared by the whole process, so tests set their own starting state, and those that
// switch the clock or add observers undo it at the end. Tests that need frames build a harness,
// whose step() runs posted tasks and empties the autorelease pool. The log tests rely on captures
// that nest and that keep a limited window of lines.
TEST(RandomTest, MatchesTheDrand48FormulaAndTheCLibrary) {
    for (long seed : {0L, 1L, 12345L, 1700000000L}) {
        Random::seed(seed);
        srand48(seed);
        uint64_t state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFu) << 16) + 0x330E;
        for (int i = 0; i < 1000; ++i) {
            // The product may wrap at 64 bits without harm, since the mask keeps only the low 48.
            // Shifting right by 17 then leaves the top 31 bits, so a draw is never negative.
            state = (0x5DEECE66DULL * state + 0xB) & ((1ULL << 48) - 1);
            long expected = static_cast<long>(state >> 17);
            long draw = Random::nextInt();
            ASSERT_EQ(draw, expected) << "seed " << seed << " draw " << i;
            // Both generators move one step per call, so each pass must draw exactly once from
            // each or every later comparison is off.
            ASSERT_EQ(draw, lrand48());
            ASSERT_GE(draw, 0);
        }
    }
    Random::seed(7);
    srand48(7);
    for (int i = 0; i < 100; ++i) {
        double d = Random::nextDouble();
        ASSERT_DOUBLE_EQ(d, drand48());
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // With the limits reversed, the first one comes back.
    EXPECT_EQ(Random::range(5, 0), 5);
}

TEST(ClockTest, VirtualTimeMovesOnlyWhenAdvanced) {
    Clock::setVirtual(true);
    Clock::setWallSeconds(1704153599.5);  // 2024-01-01 23:59:59.5 UTC
    uint64_t ms = Clock::nowMilliseconds();
    EXPECT_EQ(Clock::nowMilliseconds(), ms);
    Clock::advance(0.25);
    EXPECT_EQ(Clock::nowMilliseconds() - ms, 250u);
    EXPECT_DOUBLE_EQ(Clock::wallSeconds(), 1704153599.75);
    // A test can jump past midnight.
    int dayBefore = Clock::localTime().tm_yday;
    // A full day is used because the local time zone decides when midnight falls; 24 hours change
    // the day in any zone.
    Clock::advance(24 * 3600);
    EXPECT_NE(Clock::localTime().tm_yday, dayBefore);
    // The mode is shared by the process, so real time is restored for the tests that follow.
    Clock::setVirtual(false);
    EXPECT_GE(Clock::nowMilliseconds(), ms) << "the monotonic clock never goes back";
}

TEST(TaskQueueTest, TasksFromOtherThreadsRunOnTheNextStepInOrder) {
    headless::Harness h;
    TaskQueue* queue = h.director()->getTaskQueue();
    std::vector<int> ran;
    std::atomic<std::thread::id> ranOn{};
    constexpr int THREADS = 4, PER_THREAD = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([queue, t, &ran, &ranOn] {
            for (int i = 0; i < PER_THREAD; ++i) {
                queue->post([t, i, &ran, &ranOn] {
                    // The number holds both the thread and its position: thread 2, task 5 gives
                    // 505, and 505 / 250 leads back to thread 2. No lock is needed, since the
                    // tasks run one after another on the stepping thread.
                    ran.push_back(t * PER_THREAD + i);
                    ranOn = std::this_thread::get_id();
                });
            }
        });
    }
    // All posting has to be finished before the step, or the count of 1000 would depend on timing.
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs on the posting threads";
    h.step();
    ASSERT_EQ(ran.size(), static_cast<size_t>(THREADS * PER_THREAD));
    EXPECT_EQ(ranOn.load(), std::this_thread::get_id());
    // Each thread's tasks keep their posting order.
    std::vector<int> last(THREADS, -1);
    for (int value : ran) {
        int t = value / PER_THREAD;
        // Only the order within a thread is checked, as the threads may interleave freely.
        // Starting from -1 lets task 0 of thread 0 pass.
        EXPECT_GT(value, last[t]);
        last[t] = value;
    }
}

TEST(NotificationCenterTest, DeliversInOrderAndSurvivesChangesDuringAPost) {
    headless::Harness h;
    NotificationCenter* center = NotificationCenter::getInstance();
    RefPtr<Integer> a(Integer::create(1)), b(Integer::create(2)), c(Integer::create(3));
    std::vector<int> calls;
    center->addObserver(
        a.get(),
        [&](Ref* object) {
            calls.push_back(1);
            // Removing a later observer and adding a new one during the post.
            center->removeAllObservers(b.get());
            // An observer added during a post waits for the next one, and b, removed before its
            // turn, is skipped. That is why only 1 is recorded.
            center->addObserver(
                c.get(), [&](Ref*) { calls.push_back(3); }, "ENotify_Refresh");
            center->postNotification("ENotify_RefreshCoin", object);
        },
        "ENotify_Refresh");
    center->addObserver(
        b.get(), [&](Ref*) { calls.push_back(2); }, "ENotify_Refresh");
    int coin = 0;
    center->addObserver(
        a.get(), [&](Ref* object) { coin = static_cast<Integer*>(object)->getValue(); },
        "ENotify_RefreshCoin");
    center->postNotification("ENotify_Refresh", Integer::create(50));
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(coin, 50) << "a post from inside a handler arrives before the outer post returns";
    calls.clear();
    // Adding the same (target, name) again replaces instead of doubling.
    center->addObserver(
        c.get(), [&](Ref*) { calls.push_back(30); }, "ENotify_Refresh");
    // With a gone here and b removed during the first post, c is the only one left, and it answers
    // with its replacement handler.
    center->removeObserver(a.get(), "ENotify_Refresh");
    center->postNotification("ENotify_Refresh");
    EXPECT_EQ(calls, (std::vector<int>{30}));
    center->postNotification("nobody listens");
    // The center outlives this test, while the handlers refer to its locals, so none may stay
    // registered.
    for (Integer* target : {a.get(), b.get(), c.get()})
        center->removeAllObservers(target);
    EXPECT_EQ(center->getObserverCount("ENotify_Refresh"), 0u);
}

TEST(AutoreleasePoolTest, NestedPoolsReleaseTheirObjectsOnly) {
    headless::Harness h;
    Integer* outer = Integer::create(1);
    // The count is now 2: one reference for the pool that was current at creation and one for this
    // test. The second keeps the object readable after the step.
    outer->retain();
    {
        AutoreleasePool pool;
        Integer* inner = Integer::create(2);
        EXPECT_TRUE(pool.contains(inner));
        EXPECT_FALSE(pool.contains(outer));
    }
    // The nested pool has ended and released only its own object. The outer one loses the pool's
    // reference at the step below.
    EXPECT_EQ(outer->getReferenceCount(), 2u);
    h.step();
    EXPECT_EQ(outer->getReferenceCount(), 1u);
    outer->release();
}

TEST(LogTest, CapturesExactLinesAndNests) {
    LogCapture outer;
    log("outer %d", 1);
    {
        LogCapture inner;
        log("Form id %s", "Btn_Next");
        EXPECT_TRUE(inner.contains("Form id Btn_Next"));
        EXPECT_FALSE(inner.contains("outer 1"));
    }
    // A line this long shows that formatting does not cut the text at a small fixed size.
    std::string longLine(3000, 'x');
    log("%s", longLine.c_str());
    EXPECT_TRUE(outer.contains("outer 1"));
    EXPECT_TRUE(outer.contains("Form id Btn_Next"));
    EXPECT_TRUE(outer.contains(longLine));
    // contains() wants the whole line, while containsFragment() accepts a part of one.
    EXPECT_TRUE(outer.containsFragment("id Btn"));
}

// A long run keeps a bounded window of its latest lines, never fewer than asked, and
// still finds and counts a line that left it, up to a bounded number of distinct lines.
TEST(LogCaptureTest, WindowKeepsTheLatestLinesAndCountsTheDropped) {
    LogCapture capture(true, 100);
    // The extra 1000 lines go past the number of distinct lines the capture counts, so some lines
    // are in neither the counts nor the window.
    const int distinct = int(LogCapture::DISTINCT_LINES) + 1000;
    for (int i = 0; i < distinct; ++i) {
        log("line %d", i);
        if (i % 10 == 0)
            log("tick");
    }
    const size_t written = size_t(distinct) + size_t(distinct + 9) / 10;
    EXPECT_GE(capture.lines().size(), 100u);
    EXPECT_LE(capture.lines().size(), 200u);
    EXPECT_EQ(capture.lines().back(), "line " + std::to_string(distinct - 1));
    EXPECT_EQ(capture.droppedLines() + capture.lines().size(), written);
    // Out of the window but counted: found, and counted exactly.
    EXPECT_TRUE(capture.contains("line 0"));
    EXPECT_TRUE(capture.containsFragment("ne 5"));
    // The tick was first seen at the start, so it already has a counter and stays exact after new
    // lines stop getting one.
    EXPECT_EQ(capture.count("tick"), size_t(distinct + 9) / 10);
    EXPECT_EQ(capture.count("line 0"), 1u);
    // Out of the window and past the distinct lines counted: gone.
    const std::string late = "line " + std::to_string(distinct - 500);
    // This line is 500 from the end, beyond a window of at most 200, and came after the counters
    // were used up. The one 50 from the end is inside the 100 lines that are guaranteed.
    EXPECT_FALSE(capture.contains(late));
    EXPECT_EQ(capture.count(late), 0u);
    EXPECT_TRUE(capture.contains("line " + std::to_string(distinct - 50)));
    // Clearing drops the counters as well as the window.
    capture.clear();
    EXPECT_FALSE(capture.contains("line 0"));
    EXPECT_EQ(capture.count("tick"), 0u);
}

// A sink sees every line in order, the ones the window has let go included, and none once
// it is taken away.
TEST(LogCaptureTest, SinkReceivesEveryLinePastTheWindow) {
    LogCapture capture(true, 10);
    std::vector<std::string> seen;
    capture.setLineSink([&seen](const std::string& line) { seen.push_back(line); });
    for (int i = 0; i < 100; ++i)
        log("line %d", i);
    // Taking the sink away affects only the sink: the next line still reaches the capture, while
    // seen stays at 100.
    capture.setLineSink(nullptr);
    log("after");
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.front(), "line 0");
    EXPECT_EQ(seen.back(), "line 99");
    EXPECT_GT(capture.droppedLines(), 0u);
    EXPECT_TRUE(capture.contains("after"));
}
