// The knife played by hand: bobbing, the blinking line, putting it back, the one cut and
// the way on to the patties.
#include "CutBreadPlay.h"
#include "Framework/KelUtils.h"
#include "GUI/Game/Forms/CutBreadForm.h"
#include "game/stations/StationFixture.h"

namespace {

// Drags the knife by hand and checks the two ways a drag can end: released beside the bun, it goes
// home; on touching the bun, it starts a cut that runs without the finger. SetUp opens the form
// and looks up the knife and the blinking line, which the tests then watch directly. Passing false
// to dragKnifeTo leaves the finger down, so the state in the middle of a drag can be checked, and
// the test must release it later.
class CutBreadFormTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        form_ = openScreen<CutBreadForm>(WINDOW_ID_CUT_BREAD);
        ASSERT_NE(form_, nullptr);
        knife_ = form_->findNodeByName("Img_Knife");
        line_ = form_->findNodeByName("Img_Line");
    }

    void dragKnifeTo(const engine::Vec2& to, bool release = true) {
        CutBreadPlay::knifeTo(hands(), form_, to, release);
    }
    // A point beside the bun that the knife reaches without touching it.
    engine::Vec2 besideTheBun() const {
        engine::Rect bun =
            engine::headless::Harness::worldRectOf(form_->findNodeByName("Img_BreadBottom"));
        // Measured from the bun's upper right corner: with its right edge at 500 and its top at
        // 300 the point is (700, 450).
        return engine::Vec2(bun.getMaxX() + 200, bun.getMaxY() + 150);
    }

    CutBreadForm* form_ = nullptr;
    engine::Node* knife_ = nullptr;
    engine::Node* line_ = nullptr;
};

}  // namespace

TEST_F(CutBreadFormTest, TheKnifeBobsUntilPickedUpAndNeverAgain) {
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_FALSE(line_->isVisible());
    // Read before time moves on, as the bobbing is measured against it: 10 units higher after half
    // a second.
    float restY = knife_->getPositionY();
    harness().advance(0.5);
    EXPECT_NEAR(knife_->getPositionY(), restY + 10, 0.5);

    clearSounds();
    dragKnifeTo(besideTheBun(), false);
    EXPECT_EQ(countSound(151), 1);
    EXPECT_TRUE(line_->isVisible());
    harness().release(besideTheBun());
    EXPECT_FALSE(line_->isVisible());
    EXPECT_FALSE(form_->isCut());
    // Back home in 0.2 s, and no bobbing after that.
    harness().advance(0.3);
    engine::Vec2 home = knife_->getPosition();
    EXPECT_EQ(home, kel::KelUtils::toPoint(knife_->getUserText()));
    // Half a second was enough for a 10 unit rise at the start, so a knife that bobbed again would
    // be caught here.
    harness().advance(0.5);
    EXPECT_EQ(knife_->getPosition(), home);
    // The drag hint comes back two seconds after the release.
    harness().advance(1.3);
    EXPECT_TRUE(slideHintShown());
}

TEST_F(CutBreadFormTest, TouchingTheBunStartsOneCutThatSawsOnItsOwn) {
    engine::Vec2 bun = worldCenter(form_->findNodeByName("Img_BreadBottom"));
    clearSounds();
    // The finger stays down, which shows that touching the bun starts the cut and not letting go.
    dragKnifeTo(bun, false);
    EXPECT_TRUE(form_->isCut());
    EXPECT_FALSE(line_->isVisible());
    // The finger no longer drives the knife.
    engine::Vec2 sawing = knife_->getPosition();
    harness().move(engine::Vec2(bun.x + 300, bun.y + 200));
    harness().release(engine::Vec2(bun.x + 300, bun.y + 200));
    // The saw may shift the knife a little on its own, hence the 40 units. Following the finger
    // would have taken it about 360 units away.
    EXPECT_LT(knife_->getPosition().distance(sawing), 40);
    harness().advance(0.6);
    EXPECT_TRUE(isSoundActive(300));
    // Sawing from Img_Pos1 towards Img_Pos2.
    EXPECT_LE(knife_->getPositionX(), form_->findNodeByName("Img_Pos1")->getPositionX());
    EXPECT_GT(knife_->getPositionX(), form_->findNodeByName("Img_Pos2")->getPositionX());
    // Another touch on the knife changes nothing.
    harness().tap(worldCenter(knife_));
    // Still the one pick-up from the first drag, so the tap did not take hold of the knife.
    EXPECT_EQ(countSound(151), 1);

    engine::Vec2 topBefore = form_->findNodeByName("Img_BreadTop")->getPosition();
    // 4.6 s after the release the saw is still at work and the top half has not moved. The 1.2 s
    // further on carry the test past the end of the cut.
    harness().advance(4.0);
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(form_->findNodeByName("Img_BreadTop")->getPosition(), topBefore);
    harness().advance(1.2);
    EXPECT_FALSE(isSoundActive(300));
    EXPECT_EQ(form_->findNodeByName("Img_BreadTop")->getPosition(),
              form_->findNodeByName("Img_PosTop")->getPosition());
    EXPECT_TRUE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form_, "animation/effect_wancheng_quanbu.plist"), 1);
    EXPECT_EQ(knife_->getLocalZOrder(), 10);
    harness().advance(0.3);
    EXPECT_EQ(knife_->getPosition(), kel::KelUtils::toPoint(knife_->getUserText()));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    harness().advance(0.9);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_CUT_BREAD);
    harness().advance(0.2);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_COOKING_MEAT);
}
