// Director tests: deferred switch order, push/pop re-entry, the fade, the frame loop,
// show-all sizes, the animation switch and the harness's time and queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/TaskQueue.h"
#include "engine/Touch.h"
#include "engine/TransitionFade.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// Runs scenes through the headless harness and checks the order in which the director enters,
// leaves, cleans up and destroys them. JournalScene appends a line to this shared vector from each
// hook, and the tests compare whole sequences. A requested switch takes effect during a later
// harness step, so the usual pattern is to request, step and compare. The vector outlives the
// fixtures, so it is cleared before each test and again just before the part under check. The
// remaining tests cover the frame loop, screen scaling and the harness's own clock and node
// queries.
std::vector<std::string> journal;

// A scene that journals its hooks, construction and destruction.
class JournalScene : public Scene {
  public:
    // The init line is written here and not in the constructor, because the name is set only after
    // construction.
    static JournalScene* create(const std::string& name) {
        auto* s = createAutoreleased<JournalScene>();
        s->setName(name);
        journal.push_back(name + ".init");
        return s;
    }
    // The name belongs to the base class, which is still intact while this destructor body runs.
    ~JournalScene() override { journal.push_back(getName() + ".destroyed"); }
    // Each hook writes its line before calling the base version, so the scene's own line precedes
    // whatever the base call sets off.
    void onEnter() override {
        journal.push_back(getName() + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal.push_back(getName() + ".finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal.push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        journal.push_back(getName() + ".cleanup");
        Scene::cleanup();
    }
};

struct DirectorFixture : ::testing::Test {
    headless::Harness h;
    void SetUp() override { journal.clear(); }
    Director* d() { return h.director(); }
};

}  // namespace

TEST_F(DirectorFixture, ReplaceIsDeferredAndBuildsTheNewSceneBeforeTheOldGoes) {
    h.run(JournalScene::create("old"));
    journal.clear();
    // This raw pointer may be compared only until the step below, which destroys the old scene.
    Scene* old = d()->getRunningScene();
    d()->replaceScene(JournalScene::create("new"));
    // The caller keeps running in the old scene until the switch point.
    EXPECT_EQ(d()->getRunningScene(), old);
    h.step();
    // The init line comes first because create ran at the call. The rest happens in one step, and
    // the old scene is gone before the new one enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"new.init", "old.exit", "old.cleanup",
                                                 "old.destroyed", "new.enter", "new.finish"}));
    EXPECT_EQ(d()->getRunningScene()->getName(), "new");
}

TEST_F(DirectorFixture, PushKeepsTheCoveredSceneAliveAndPopEntersItAgain) {
    h.run(JournalScene::create("hall"));
    Scene* hall = d()->getRunningScene();
    int ticks = 0;
    hall->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    journal.clear();
    d()->pushScene(JournalScene::create("arcade"));
    h.step();
    // The covered scene exits but is neither cleaned up nor destroyed, which is what lets its
    // timer and actions survive.
    EXPECT_EQ(journal, (std::vector<std::string>{"arcade.init", "hall.exit", "arcade.enter",
                                                 "arcade.finish"}));
    EXPECT_FALSE(hall->isRunning());
    // Work queued on the covered scene waits for the pop.
    bool delayed = false;
    hall->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { delayed = true; })}));
    h.advance(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(delayed);
    journal.clear();
    d()->popScene();
    h.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"arcade.exit", "arcade.cleanup",
                                                 "arcade.destroyed", "hall.enter", "hall.finish"}));
    EXPECT_EQ(d()->getRunningScene(), hall);
    // Once the scene runs again, the 0.1 second delay ends and the timer fires near 0.1 and 0.2. A
    // third tick would need 0.3.
    h.advance(0.25);
    EXPECT_TRUE(delayed);
    EXPECT_EQ(ticks, 2) << "timers survive a push (no cleanup) and resume after the pop";
}

TEST_F(DirectorFixture, FadeEntersAtOnceFinishesAtTheEndAndIgnoresInput) {
    h.run(JournalScene::create("day"));
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    d()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    journal.clear();
    d()->replaceSceneWithFade(1.0f, JournalScene::create("night"));
    h.step();
    // The new scene enters at the first step, but its finish hook waits for the end of the fade.
    // The old scene has not exited yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"night.init", "night.enter"}));
    ASSERT_NE(d()->getTransition(), nullptr);
    EXPECT_EQ(d()->getRunningScene()->getName(), "night");
    h.tap(Vec2(100, 100));
    EXPECT_EQ(touches, 0);
    TransitionFade* fade = d()->getTransition();
    // Just short of the middle of a one second fade, the old scene is still shown under a nearly
    // opaque overlay. The next 0.1 crosses 0.5 and swaps the visible scene.
    h.advance(0.45);
    EXPECT_EQ(fade->getVisibleScene()->getName(), "day");
    EXPECT_GT(fade->getOverlayOpacity(), 200);
    h.advance(0.1);
    EXPECT_EQ(fade->getVisibleScene()->getName(), "night");
    journal.clear();
    // This brings the total to 1.05 seconds, past the end. The fade pointer must not be used from
    // here on, as the director has dropped the transition.
    h.advance(0.5);
    EXPECT_EQ(d()->getTransition(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"day.exit", "day.cleanup", "day.destroyed",
                                                 "night.finish"}));
    h.tap(Vec2(100, 100));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorFixture, FrameLoopOrderTasksInputActionsSwitchDrawRelease) {
    h.run(Scene::create());
    std::vector<std::string> order;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        order.push_back("input");
        return false;
    };
    d()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    Scene* next = Scene::create();
    // Holds the scene through the whole test, so that the draw hook can compare against its
    // address.
    RefPtr<Scene> keepNext(next);
    d()->getRunningScene()->runAction(CallFunc::create([&] {
        order.push_back("action");
        d()->replaceScene(next);
    }));
    // Seeing the new scene in the same frame as the action that asked for it proves that the
    // switch happens after actions and before drawing.
    d()->setDrawHook([&](Scene* s) { order.push_back(s == next ? "draw new" : "draw old"); });
    d()->getTaskQueue()->post([&] {
        order.push_back("task");
        // Posted while draining: next frame.
        d()->getTaskQueue()->post([&] { order.push_back("next task"); });
    });
    // Queued, not tapped through the harness, so that the touch is delivered inside the step under
    // test.
    d()->queueTouchBegan(0, Vec2(1, 1));
    // Something autoreleased during the frame is gone after it.
    Node* temp = Node::create();
    EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(temp));
    h.step();
    EXPECT_FALSE(PoolManager::getInstance()->isObjectInPools(temp));
    EXPECT_EQ(order, (std::vector<std::string>{"task", "input", "action", "draw new"}));
    // The touch is used up and the instant action is done, so the second frame adds just the task
    // posted during the first drain and a draw.
    h.step();
    EXPECT_EQ(order.back(), "draw new");
    EXPECT_EQ(order[order.size() - 2], "next task");
}

TEST_F(DirectorFixture, StoppedLoopAdvancesNothingAndRestartsWithAZeroDt) {
    h.run(Scene::create());
    Node* n = Node::create();
    d()->getRunningScene()->addChild(n);
    n->setPosition(0, 0);
    n->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    // This first step starts the move with no time elapsed, so x is still 0 when the loop stops.
    h.step();
    d()->stopAnimation();
    h.advance(5.0);
    EXPECT_EQ(n->getPositionX(), 0);
    d()->startAnimation();
    // A large gap is offered on restart, and the first frame must report zero instead of taking
    // it.
    h.step(10.0f);
    EXPECT_EQ(d()->getDeltaTime(), 0.0f);
    EXPECT_EQ(n->getPositionX(), 0) << "background time must not be added";
    h.advance(0.5);
    // Half of a one second move to 100 is 50. One frame at 60 per second covers about 1.7, which
    // the tolerance of 2 allows for.
    EXPECT_NEAR(n->getPositionX(), 50, 2);
}

TEST(DirectorSizes, ShowAllKeepsTheDesignCanvasAndScalesTouches) {
    struct Case {
        Size frame;
        Size design;
        float scale;
        Vec2 frameCorner;  // frame pixel (y down) of the design origin
    };
    // The smaller of the two ratios wins. For 1280x720 and 960x640 they are 1.333 and 1.125, so
    // the canvas is 1080 wide with 100 pixel side bars. For 1024x768 and 960x540 the width ratio
    // 1.0667 wins, the canvas is 576 high, and the 96 pixel bars put the origin at y = 672.
    const Case cases[] = {
        {Size(2160, 1080), Size(1280, 640), 2160.0f / 1280, Vec2(0, 1080)},
        {Size(1280, 720), Size(960, 640), 720.0f / 640, Vec2((1280 - 960 * 1.125f) / 2, 720)},
        {Size(1024, 768), Size(960, 540), 1024.0f / 960,
         Vec2(0, 768 - (768 - 540 * 1024.0f / 960) / 2)},
    };
    for (const Case& c : cases) {
        headless::Harness h(c.frame);
        Director* d = h.director();
        EXPECT_EQ(d->getWinSize(), c.frame) << "before a design size, the window is the frame";
        d->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(d->getWinSize(), c.design);
        EXPECT_EQ(d->getVisibleSize(), c.design);
        EXPECT_EQ(d->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_FLOAT_EQ(d->getContentScale(), c.scale);
        Vec2 origin = d->convertFrameToDesign(c.frameCorner);
        EXPECT_NEAR(origin.x, 0, 1e-2);
        EXPECT_NEAR(origin.y, 0, 1e-2);
        EXPECT_EQ(Scene::create()->getContentSize(), c.design);
    }
}

TEST(DirectorSizes, DesignAspectOfTheFrameGivesNoBars) {
    headless::Harness h(Size(2160, 1080));
    Director* d = h.director();
    // The game picks W = 1280 and H from the frame aspect.
    Size win = d->getWinSize();
    // Gives 1280 * 1080 / 2160 = 640, so both ratios are 1.6875 and nothing is left over for bars.
    d->setDesignResolutionSize(1280, 1280 * win.height / win.width, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(d->getWinSize(), Size(1280, 640));
    Rect viewport = d->getViewport();
    EXPECT_FLOAT_EQ(viewport.origin.x, 0);
    EXPECT_FLOAT_EQ(viewport.origin.y, 0);
    // Frame y runs down and design y runs up, so the top right pixel maps to the full design width
    // and height.
    Vec2 topRight = d->convertFrameToDesign(Vec2(2160, 0));
    EXPECT_NEAR(topRight.x, 1280, 1e-2);
    EXPECT_NEAR(topRight.y, 640, 1e-2);
}

TEST_F(DirectorFixture, HarnessAdvancesVirtualTimeExactly) {
    h.run(Scene::create());
    uint64_t startMs = Clock::nowMilliseconds();
    unsigned long long frames = d()->getTotalFrames();
    h.advance(0.2);
    // Twelve frames of 1/60 second are not whole milliseconds each, yet they must add up to
    // exactly 200.
    EXPECT_EQ(Clock::nowMilliseconds() - startMs, 200u);
    EXPECT_EQ(d()->getTotalFrames() - frames, 12u);
    // 0.205 seconds is 12 frames plus 5 ms, and the remainder gets a frame of its own: 12 + 13 =
    // 25.
    h.advance(0.205);
    EXPECT_EQ(Clock::nowMilliseconds() - startMs, 405u);
    EXPECT_EQ(d()->getTotalFrames() - frames, 25u) << "12 whole frames and a short one";
    Clock::setWallSeconds(1700000000);
    h.advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::wallSeconds(), 1700000001.5);
}

TEST_F(DirectorFixture, HarnessFindsTapsAndMeasuresNodesByName) {
    h.run(Scene::create());
    Node* button = Node::create();
    button->setName("Btn_Next");
    button->setContentSize(Size(100, 40));
    button->setPosition(300, 200);
    Node* panel = Node::create();
    panel->setPosition(10, 10);
    panel->addChild(button);
    d()->getRunningScene()->addChild(panel);
    Rect rect = h.worldRect("Btn_Next");
    // The position is summed through the parent: 10 + 300 and 10 + 200.
    EXPECT_EQ(rect, Rect(310, 210, 100, 40));
    Vec2 tapped;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        tapped = t->getLocation();
        return true;
    };
    d()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    EXPECT_TRUE(h.tap("Btn_Next"));
    // A tap by name lands in the middle of the node: 310 + 50 and 210 + 20.
    EXPECT_EQ(tapped, Vec2(360, 230));
    // Hiding the parent is enough to hide the button. The tap is then refused, and the log names
    // the node.
    panel->setVisible(false);
    EXPECT_FALSE(h.isVisible("Btn_Next"));
    EXPECT_FALSE(h.tap("Btn_Next"));
    EXPECT_TRUE(h.logs().containsFragment("Btn_Next"));
    EXPECT_FALSE(h.tap("Btn_Missing"));
    EXPECT_EQ(h.find("Btn_Missing"), nullptr);
}
