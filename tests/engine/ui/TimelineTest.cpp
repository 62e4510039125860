// Layout timelines: frame events and last-frame callbacks at their frames and in order,
// looping and non-looping ranges, callbacks replaced from inside callbacks, binding by name.
#include "engine/ActionTimeline.h"

#include "UiTestSupport.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

using engine::ActionTimeline;
using engine::EventFrame;
using engine::Frame;
using engine::LayoutLoader;
using engine::Node;
using engine::StrictContent;

namespace {

struct Happening {
    std::string what;
    int step;
    bool operator==(const Happening& o) const { return what == o.what && step == o.step; }
};

std::ostream& operator<<(std::ostream& out, const Happening& h) {
    return out << h.what << "@" << h.step;
}

class TimelineTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        item_ = load("item_hit.csb");
        ASSERT_NE(item_, nullptr);
        image_ = engine::ui::Helper::seekWidgetByName(item_, "Img_Item");
        ASSERT_NE(image_, nullptr);
        timeline_ = LayoutLoader::createTimeline("item_hit.csb");
        ASSERT_NE(timeline_, nullptr);
    }

    // Records every frame event and last-frame call with the number of the step it came in.
    void record() {
        timeline_->setFrameEventCallFunc([this](Frame* frame) {
            auto* event = dynamic_cast<EventFrame*>(frame);
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->getNode(), image_);
            log_.push_back({event->getEvent(), step_});
        });
        timeline_->setLastFrameCallFunc([this] { log_.push_back({"last", step_}); });
    }

    void stepTo(int step) {
        while (step_ < step) {
            ++step_;
            harness_->step();
        }
    }

    Node* item_ = nullptr;
    engine::ui::Widget* image_ = nullptr;
    ActionTimeline* timeline_ = nullptr;
    std::vector<Happening> log_;
    int step_ = 0;
};

// The frame an action starts on shows its first frame; each step then moves one frame at
// 60 fps, so frame f of "aniHit" (10..40) is reached at step f - 9, and a pass lasts the 31
// frames of its range.
TEST_F(TimelineTest, LoopingHitFiresOnHitThenLastFrameOnEveryPass) {
    record();
    timeline_->play("aniHit", true);
    item_->runAction(timeline_);
    stepTo(93);
    std::vector<Happening> expected = {
        {"OnHit", 11}, {"OnHit", 31}, {"last", 31},  // pass 1: frames 20 and 40
        {"OnHit", 42}, {"OnHit", 62}, {"last", 62},  // pass 2
        {"OnHit", 73}, {"OnHit", 93}, {"last", 93},  // pass 3
    };
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(TimelineTest, NonLoopingRangeStopsPlayingOnItsEndFrame) {
    record();
    timeline_->play("aniHit", false);
    item_->runAction(timeline_);
    stepTo(30);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 39);
    stepTo(31);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getCurrentFrame(), 40);
    stepTo(120);
    std::vector<Happening> expected = {{"OnHit", 11}, {"OnHit", 31}, {"last", 31}};
    EXPECT_EQ(log_, expected);
    // The action stays on the node: a later play still works.
    EXPECT_EQ(item_->getNumberOfRunningActions(), 1u);
    timeline_->play("aniStand", false);
    EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(TimelineTest, KeyframesInterpolatePositionAndJumpVisibility) {
    timeline_->gotoFrameAndPause(25);
    item_->runAction(timeline_);
    stepTo(1);
    // Position 0 -> 60 over frames 10..40; opacity 255 -> 0 over 0..25.
    EXPECT_FLOAT_EQ(image_->getPositionX(), 30);
    EXPECT_EQ(image_->getOpacity(), 0);
    EXPECT_TRUE(image_->isVisible());
    // Once bound, going to a frame shows it at once, without a step.
    timeline_->gotoFrameAndPause(32);
    EXPECT_FALSE(image_->isVisible());
    EXPECT_FLOAT_EQ(image_->getPositionX(), 44);
    timeline_->gotoFrameAndPause(35);
    EXPECT_TRUE(image_->isVisible());
    // Going back finds the earlier keys again; before its first key a track shows that key.
    timeline_->gotoFrameAndPause(12);
    EXPECT_FLOAT_EQ(image_->getPositionX(), 4);
    EXPECT_EQ(image_->getOpacity(), 133);
    timeline_->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(image_->getPositionX(), 0);
    timeline_->gotoFrameAndPause(35);
    stepTo(10);
    EXPECT_EQ(timeline_->getCurrentFrame(), 35) << "a paused timeline holds its frame";
}

// The item's chain: the last frame of "aniHit" replaces the callbacks and plays "aniStand".
TEST_F(TimelineTest, CallbacksReplacedAndPlayStartedFromInsideACallback) {
    int hits = 0;
    int standEnds = 0;
    timeline_->setFrameEventCallFunc([&](Frame* frame) {
        ++hits;
        // Clearing itself from inside: later events go nowhere.
        timeline_->clearFrameEventCallFunc();
    });
    timeline_->setLastFrameCallFunc([&] {
        timeline_->setLastFrameCallFunc([&] { ++standEnds; });
        timeline_->play("aniStand", true);
    });
    timeline_->play("aniHit", false);
    item_->runAction(timeline_);
    stepTo(31);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(standEnds, 0);
    EXPECT_TRUE(timeline_->isPlaying());
    EXPECT_EQ(timeline_->getStartFrame(), 0);
    EXPECT_EQ(timeline_->getEndFrame(), 9);
    // aniStand started at step 31 on frame 0; frame 9 comes 9 steps later, then every 10.
    stepTo(40);
    EXPECT_EQ(standEnds, 1);
    stepTo(50);
    EXPECT_EQ(standEnds, 2);
}

TEST_F(TimelineTest, AnimationEndCallbackAndSpeed) {
    int ends = 0;
    timeline_->setAnimationEndCallFunc("aniHit", [&] { ++ends; });
    record();
    timeline_->setTimeSpeed(2);
    timeline_->play("aniHit", false);
    item_->runAction(timeline_);
    // Two frames per step; the frames in between still fire their events.
    stepTo(6);
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
    stepTo(16);
    std::vector<Happening> expected = {{"OnHit", 6}, {"OnHit", 16}, {"last", 16}};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline_->isPlaying());
}

TEST_F(TimelineTest, UnknownAnimationIsReportedOnceAndChangesNothing) {
    engine::LogCapture logs;
    EXPECT_TRUE(timeline_->IsAnimationInfoExists("aniHit"));
    EXPECT_FALSE(timeline_->IsAnimationInfoExists("aniJump"));
    timeline_->play("aniJump", true);
    timeline_->play("aniJump", true);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(StrictContent::missingCount(), 1u);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("aniJump"), std::string::npos);
    EXPECT_NE(logs.lines()[0].find("item_hit.csb"), std::string::npos);
}

TEST_F(TimelineTest, RunOnASubtreeDrivesOnlyNodesInsideIt) {
    // Bound to the image itself: its own track still applies (the target is searched first).
    timeline_->gotoFrameAndPause(40);
    image_->runAction(timeline_);
    stepTo(1);
    EXPECT_FLOAT_EQ(image_->getPositionX(), 60);

    // A fresh timeline on an unrelated node drives nothing and does not fail.
    Node* other = Node::create();
    scene_->addChild(other);
    ActionTimeline* second = LayoutLoader::createTimeline("item_hit.csb");
    second->gotoFrameAndPause(10);
    other->runAction(second);
    stepTo(2);
    EXPECT_FLOAT_EQ(image_->getPositionX(), 60);
}

TEST_F(TimelineTest, RemovingTheNodeFromInsideACallbackIsSafe) {
    engine::RefPtr<Node> keep(item_);
    timeline_->setLastFrameCallFunc([this] { item_->removeFromParent(); });
    timeline_->play("aniStand", true);
    item_->runAction(timeline_);
    stepTo(30);
    EXPECT_EQ(item_->getParent(), nullptr);
}

}  // namespace
