// The guide overlay: it never takes a touch, shows one hint at a time, and loops the
// slide hand at 400 points per second with a 1 s pause.
#include "DialogFixture.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Layout.h"

namespace {

// Counts the touches the guide is asked about.
class CountingGuide : public UIGuideForm {
  public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        // Counted before the base class answers, so a touch that the guide declines is counted
        // too.
        ++asked;
        return UIGuideForm::onTouchBegan(touch, event);
    }
    int asked = 0;
};

// Every test works on one guide at order 2 of the plain scene. Forms that a test adds at order 1
// lie below it, so the guide is asked about a touch before they are.
class GuideTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The guide is autoreleased, so the scene has to take it as a child before the next frame.
        // From then on the scene keeps it alive and guide_ is a plain pointer that owns nothing.
        guide_ = engine::createAutoreleased<CountingGuide>();
        ASSERT_NE(guide_, nullptr);
        // Above the stage, as in the game scene.
        plainScene_->addChild(guide_, 2);
        harness().step();
    }

    engine::Vec2 handAt() const { return guide_->getSlideHand()->getPosition(); }

    CountingGuide* guide_ = nullptr;
};

}  // namespace

TEST_F(GuideTest, BuildsItsThreeAnimatedHintsHiddenFromItsContent) {
    // The guide is in the form registry without any call to show it; being added to the scene is
    // enough.
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_GUIDE), guide_);
    EXPECT_FALSE(guide_->isHandleKeys());
    for (engine::Node* hint :
         {guide_->getSlideHand(), guide_->getClickHand(), guide_->getIndicator()}) {
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->isVisible());
        // Its looping timeline runs.
        EXPECT_EQ(hint->getNumberOfRunningActions(), 1u);
    }
    EXPECT_FALSE(guide_->isGuideShowing());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(GuideTest, ATouchUnderAVisibleHandReachesTheFormBelow) {
    auto* below = engine::ui::Layout::create();
    below->setContentSize(engine::Size(200, 200));
    below->setPosition(engine::Vec2(300, 200));
    below->setTouchEnabled(true);
    int ended = 0;
    below->addTouchEventListener([&ended](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // ENDED is counted because it arrives only when the panel has kept the touch from press to
        // release, which is the whole tap.
        if (type == engine::ui::Widget::TouchEventType::ENDED)
            ++ended;
    });
    plainScene_->addChild(below, 1);
    harness().step();

    const engine::Vec2 spot(400, 300);
    guide_->showClick(spot);
    EXPECT_TRUE(guide_->getClickHand()->isVisible());
    EXPECT_EQ(guide_->getClickHand()->getPosition(), spot);
    EXPECT_TRUE(guide_->isGuideShowing());
    harness().tap(spot);
    // Asked first, it answered no, and the swallowing panel below still got the tap.
    EXPECT_EQ(guide_->asked, 1);
    EXPECT_EQ(ended, 1);

    // The slide starts at the tapped spot, so this time the slide hand lies over the panel. The
    // count goes from 1 to 2 and shows that this hand lets the tap through as well.
    guide_->showSlideGuide(spot, engine::Vec2(450, 300));
    harness().tap(spot);
    EXPECT_EQ(ended, 2);
}

TEST_F(GuideTest, EveryShowHidesTheHintBefore) {
    guide_->showClick(engine::Vec2(100, 100));
    guide_->showIndicator(engine::Vec2(200, 150));
    EXPECT_FALSE(guide_->getClickHand()->isVisible());
    EXPECT_TRUE(guide_->getIndicator()->isVisible());
    EXPECT_EQ(guide_->getIndicator()->getPosition(), engine::Vec2(200, 150));
    // The indicator is visible, yet it does not count as a showing guide. Only the click hand and
    // the slide hand make isGuideShowing() true.
    EXPECT_FALSE(guide_->isGuideShowing());

    guide_->showSlideGuide(engine::Vec2(100, 100), engine::Vec2(300, 100));
    EXPECT_FALSE(guide_->getIndicator()->isVisible());
    EXPECT_TRUE(guide_->getSlideHand()->isVisible());
    EXPECT_TRUE(guide_->isGuideShowing());

    guide_->showClick(engine::Vec2(50, 50));
    EXPECT_FALSE(guide_->getSlideHand()->isVisible());
    // Hiding the hand is not enough: the tagged loop must be gone too, or it would go on moving
    // the hidden hand.
    EXPECT_EQ(guide_->getSlideHand()->getActionByTag(UIGuideForm::TAG_SLIDE_LOOP), nullptr);
    EXPECT_TRUE(guide_->getClickHand()->isVisible());

    guide_->autoHideGuide();
    for (engine::Node* hint :
         {guide_->getSlideHand(), guide_->getClickHand(), guide_->getIndicator()})
        EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(guide_->isGuideShowing());
}

TEST_F(GuideTest, TwoPointSlideMovesForHalfASecondPausesOneSecondAndStartsAgain) {
    // The points are 200 apart, so at 400 points per second the move takes 0.5 s, and with the 1 s
    // pause one loop lasts 1.5 s.
    const engine::Vec2 from(100, 100), to(300, 100);
    guide_->showSlideGuide(from, to);
    // The loop starts with the next frame, at the first point.
    harness().step();
    EXPECT_EQ(handAt(), from);
    harness().advance(0.25);
    // After 0.25 s the hand has covered 400 * 0.25 = 100 points, so it is at x = 200.
    EXPECT_NEAR(handAt().x, 200, 2.0f);
    harness().advance(0.25);
    EXPECT_NEAR(handAt().x, 300, 0.01f);
    // The pause at the end point.
    harness().advance(0.95);
    // 1.45 s of the 1.5 s loop are over, so the hand still rests at the end point.
    EXPECT_NEAR(handAt().x, 300, 0.01f);
    // Back at the start, and on the way again.
    harness().advance(0.30);
    // 1.75 s have passed in all, which is 0.25 s into the second loop, so the hand is again near x
    // = 200.
    EXPECT_NEAR(handAt().x, 100 + 400 * 0.25f, 2.0f);
    EXPECT_FLOAT_EQ(handAt().y, 100);

    guide_->hideTrack();
    EXPECT_FALSE(guide_->getSlideHand()->isVisible());
    EXPECT_FALSE(guide_->isGuideShowing());
    EXPECT_EQ(guide_->getSlideHand()->getActionByTag(UIGuideForm::TAG_SLIDE_LOOP), nullptr);
}

TEST_F(GuideTest, SlideLoopLastsTheMovesPlusOneSecond) {
    struct Case {
        std::vector<engine::Vec2> points;
        float loopSeconds;
    };
    // The length of the path divided by 400, plus the 1 s pause. Two equal points leave only the
    // pause. The three-point path is 500 points and then 400, so it lasts 1.25 + 1 + 1 = 3.25 s.
    const Case cases[] = {
        {{{100, 100}, {300, 100}}, 1.5f},
        {{{100, 100}, {100, 100}}, 1.0f},
        {{{0, 0}, {300, 400}, {300, 0}}, 1.0f + 500.0f / 400 + 400.0f / 400},
    };
    for (const Case& c : cases) {
        // All cases run on the same guide without hiding it in between, so each call has to
        // replace the loop of the case before. A leftover under the same tag could be found here
        // with the old duration.
        guide_->startTrack(c.points);
        auto* loop = dynamic_cast<engine::RepeatForever*>(
            guide_->getSlideHand()->getActionByTag(UIGuideForm::TAG_SLIDE_LOOP));
        ASSERT_NE(loop, nullptr);
        // The repeating action has no end of its own, so the length of one round is read from the
        // action inside it.
        EXPECT_FLOAT_EQ(loop->getInnerAction()->getDuration(), c.loopSeconds);
        EXPECT_TRUE(guide_->isGuideShowing());
    }

    // Between two equal points the hand stays put through several loops.
    const engine::Vec2 spot(120, 80);
    // The move has no length and takes 0 s. The exact comparison below would catch a position
    // spoiled by a division by zero.
    guide_->showSlideGuide(spot, spot);
    // Five steps of 0.7 s cover 3.5 s of a 1 s loop, so the hand is looked at in different phases
    // of it.
    for (int i = 0; i < 5; ++i) {
        harness().advance(0.7);
        EXPECT_EQ(handAt(), spot);
    }
}

TEST_F(GuideTest, ListensOnlyWhileInTheScene) {
    // Removing the guide drops the scene's hold on it, so this reference keeps it alive until it
    // is added again.
    engine::RefPtr<CountingGuide> kept(guide_);
    harness().tap(engine::Vec2(10, 10));
    EXPECT_EQ(guide_->asked, 1);
    guide_->removeFromParent();
    harness().step();
    harness().tap(engine::Vec2(10, 10));
    EXPECT_EQ(guide_->asked, 1);
    plainScene_->addChild(guide_, 2);
    harness().step();
    harness().tap(engine::Vec2(10, 10));
    // Exactly one more than before: a listener left over from the first stay in the scene would
    // make it two more.
    EXPECT_EQ(guide_->asked, 2);
}
