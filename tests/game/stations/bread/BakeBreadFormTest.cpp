// The oven played by hand: the lid swipes, both bakes along the bar, the sesame shakes,
// the baked bun and the way on to the knife.
#include "BakeBreadPlay.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/PaintProbe.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "game/stations/StationFixture.h"

namespace {

// Takes the oven through its steps with simulated swipes, presses and drags: close the lid, bake
// to 80 percent, shake the sesame, close the lid again, bake to 100 and press once more for the
// finished bun. Each test starts from a freshly opened form. The helpers firstBake and sesame
// bring it to a later step and have to run in that order, since the shaker is used after the first
// bake. Progress is read from the form's step value as well as from what the screen shows.
class BakeBreadFormTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        form_ = openScreen<BakeBreadForm>(WINDOW_ID_BAKE_BREAD);
        ASSERT_NE(form_, nullptr);
    }

    // The cast is unchecked: the layout has to hold a node of this name that really is a loading
    // bar. The same goes for the button and the tip picture below.
    float barPercent() const {
        return static_cast<engine::ui::LoadingBar*>(form_->findNodeByName("Loading_Bar"))
            ->getPercent();
    }
    engine::ui::Widget* start() const {
        return static_cast<engine::ui::Widget*>(form_->findNodeByName("Btn_Start"));
    }
    std::string tip() const {
        return static_cast<engine::ui::ImageView*>(form_->findNodeByName("Img_Tip"))
            ->getTextureFile();
    }
    // A negative dy swipes downward. The helper's result is dropped on purpose of use here,
    // because some tests swipe in ways that must not close the lid; the step is checked afterwards
    // instead.
    void swipeLid(float dy) { BakeBreadPlay::swipeLid(hands(), form_, dy); }
    void pressStart() { BakeBreadPlay::pressStart(hands(), form_); }
    // Lid closed and the first bake run to its end.
    void firstBake() {
        ASSERT_TRUE(BakeBreadPlay::swipeLid(hands(), form_));
        ASSERT_TRUE(BakeBreadPlay::bakeFirst(hands(), form_));
    }
    // The shaker in, dropped on the bun and shaken three times, `gapSeconds` apart; the
    // last shake has played out at the end.
    void sesame(double gapSeconds = 1.0) {
        ASSERT_TRUE(BakeBreadPlay::bringShaker(hands(), form_));
        ASSERT_TRUE(BakeBreadPlay::sesame(hands(), form_, gapSeconds));
    }

    // Whether the marker is shown together with the track it runs along: the track
    // paints (not merely flagged visible) at its middle and at the marker's foot.
    void expectMarkerOnItsTrack(const char* when) {
        engine::Node* tag = form_->findNodeByName("Img_Tag");
        engine::Node* track = form_->findNodeByName("Img_Bar");
        ASSERT_NE(tag, nullptr);
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(tag->isVisible()) << when;
        const engine::Rect box = engine::headless::Harness::worldRectOf(track);
        // The marker's position is given in its parent's coordinates, so it is the parent that has
        // to convert it to world space.
        const engine::Vec2 foot = tag->getParent()->convertToWorldSpace(tag->getPosition());
        // The second point takes its x from the marker and its y from the middle of the track. A
        // marker that ran past either end of the track would therefore give a point where the
        // track does not paint.
        for (const engine::Vec2& point :
             {engine::Vec2(box.getMidX(), box.getMidY()), engine::Vec2(foot.x, box.getMidY())}) {
            // Several nodes can paint at one point, so the whole list is searched. It is enough
            // that the track is among them with at least OPAQUE_ALPHA.
            bool painted = false;
            for (const auto& paint : engine::PaintProbe::paintsAt(
                     engine::Director::getInstance()->getRunningScene(), point))
                painted |= paint.node == track && paint.alpha >= engine::PaintProbe::OPAQUE_ALPHA;
            EXPECT_TRUE(painted) << when << ": the track at " << point.x << "," << point.y;
        }
    }

    BakeBreadForm* form_ = nullptr;
};

}  // namespace

TEST_F(BakeBreadFormTest, TheMarkerIsShownOnlyOnItsTrack) {
    EXPECT_EQ(engine::PaintProbe::sightOf(form_->findNodeByName("Img_Tag")).state,
              engine::PaintProbe::Sight::DRAWN);
    expectMarkerOnItsTrack("before baking");
    firstBake();
    expectMarkerOnItsTrack("after the first bake");
}

TEST_F(BakeBreadFormTest, ShortOrUpwardSwipesLeaveTheLidOpen) {
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_LID_OPEN);
    EXPECT_FALSE(start()->isTouchEnabled());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
    // 25 units down is too short and 80 units up is the wrong way, while the 60 units down further
    // on are accepted.
    swipeLid(-25);
    swipeLid(80);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_LID_OPEN);
    EXPECT_TRUE(harness().isVisible("Img_Part4"));
    // The hint is re-armed: a short downward slide on the lid two seconds later.
    harness().advance(2.1);
    EXPECT_TRUE(slideHintShown());
    clearSounds();
    swipeLid(-60);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_FIRST_BAKE_READY);
    // Closing swaps two pictures: Img_Part4 disappears and Img_Part5 takes its place.
    EXPECT_FALSE(harness().isVisible("Img_Part4"));
    EXPECT_TRUE(harness().isVisible("Img_Part5"));
    EXPECT_TRUE(start()->isTouchEnabled());
    EXPECT_EQ(countSound(252), 1);
    // With the lid closed the awaited gesture is a press on the start button, so the idle hint
    // changes from a slide to a click.
    harness().advance(2.1);
    EXPECT_TRUE(clickHintShown());
}

// Leaving the oven while it bakes stops its loop for good: switching sound off and on in
// the hall later must not bring the oven's sound back.
TEST_F(BakeBreadFormTest, LeavingTheStationForgetsItsLoopingSound) {
    swipeLid(-60);
    pressStart();
    // Makes sure the loop really started; without this, the checks for silence below would pass
    // for the wrong reason.
    ASSERT_TRUE(isSoundActive(253));
    scene_->showWinForm(WINDOW_ID_HALL);
    harness().step();
    EXPECT_FALSE(isSoundActive(253));

    engine::Node* nav = scene_->getNavForm();
    // The buttons are looked up at the time of the tap. An ASSERT that fails in here ends the
    // lambda, not the test.
    auto tapNav = [&](const char* name) {
        engine::Node* button = nav->findNodeByName(name);
        ASSERT_NE(button, nullptr) << name;
        harness().tap(worldCenter(button));
        harness().advance(1.1);
    };
    tapNav("Btn_Open");
    // Cleared once the menu is open, so the count of 253 covers just the switching off and on.
    clearSounds();
    // The button names run against their effect: a tap on Btn_SoundOn turns sound off and a tap on
    // Btn_SoundOff turns it on again, as the assertions confirm.
    tapNav("Btn_SoundOn");
    ASSERT_FALSE(SoundManage::instance()->isSoundOn());
    tapNav("Btn_SoundOff");
    ASSERT_TRUE(SoundManage::instance()->isSoundOn());
    EXPECT_EQ(countSound(253), 0);
    EXPECT_FALSE(isSoundActive(253));
}

TEST_F(BakeBreadFormTest, TheFirstBakeRunsTheBarToExactlyEightyPercent) {
    swipeLid(-60);
    clearSounds();
    pressStart();
    EXPECT_EQ(countSound(250), 1);
    EXPECT_TRUE(isSoundActive(253));
    EXPECT_FALSE(start()->isBright());
    EXPECT_EQ(tip(), BakeBreadForm::PICTURE_TIP_BAKING);
    // No second start while the bake runs.
    EXPECT_FALSE(start()->isTouchEnabled());
    // Half of the 80 percent is reached after about 1.6 s, so the bar gains some 25 percent a
    // second and is due at its end after about 3.2 s.
    harness().advance(1.6);
    EXPECT_NEAR(barPercent(), 40, 2);
    // A press in the middle of the bake must be ignored, which shows in the start sound staying at
    // one.
    pressStart();
    EXPECT_EQ(countSound(250), 1);
    // 3.3 s in total, just past the end of the bake. The bar has to stand at 80 exactly and not a
    // frame's worth beyond it.
    harness().advance(1.7);
    EXPECT_FLOAT_EQ(barPercent(), 80);
    EXPECT_FALSE(isSoundActive(253));
    EXPECT_EQ(countSound(503), 1);
    EXPECT_EQ(particlesOn(form_->findNodeByName("Loading_Bar"), "animation/effect_jindu.plist"), 1);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_FIRST_BAKE_DONE);
    EXPECT_TRUE(start()->isTouchEnabled());
    EXPECT_TRUE(start()->isBright());
    EXPECT_FALSE(harness().isVisible("Img_Part1"));
}

TEST_F(BakeBreadFormTest, ThreeShakesScatterEverySeed) {
    firstBake();
    clearSounds();
    sesame();
    EXPECT_EQ(form_->getShakeCount(), 3);
    EXPECT_EQ(countSound(254), 3);
    engine::Node* seeds = form_->findNodeByName("Panel_Sesames");
    // Without this, an empty panel would let the loop below pass with nothing checked.
    ASSERT_GE(seeds->getChildrenCount(), 3u);
    for (engine::Node* seed : seeds->getChildren())
        EXPECT_TRUE(seed->isVisible()) << seed->getName();
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_SESAME_DONE);
    EXPECT_TRUE(form_->getSesameWidget()->isFinished);
    EXPECT_TRUE(form_->getSesameWidget()->isLocked);
    // The open lid is back, so the second bake needs another closing swipe first.
    EXPECT_TRUE(form_->findNodeByName("Img_Part4")->isVisible());
}

// A child shakes as fast as it likes: three taps 0.4 s apart are three shakes.
TEST_F(BakeBreadFormTest, QuickTapsAreAllShakes) {
    firstBake();
    clearSounds();
    sesame(0.4);
    EXPECT_EQ(form_->getShakeCount(), 3);
    EXPECT_EQ(countSound(254), 3);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_SESAME_DONE);
}

TEST_F(BakeBreadFormTest, EachShakeShowsItsOwnThirdOfTheSeeds) {
    firstBake();
    // The steps of sesame are made one at a time here, because the test has to stop after a single
    // shake.
    ASSERT_TRUE(BakeBreadPlay::bringShaker(hands(), form_));
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_SHAKER_READY);
    ASSERT_TRUE(BakeBreadPlay::dropShaker(hands(), form_));
    BakeBreadPlay::shakeOnce(hands(), form_);
    ASSERT_EQ(form_->getShakeCount(), 1);
    engine::Node* seeds = form_->findNodeByName("Panel_Sesames");
    for (size_t i = 0; i < seeds->getChildrenCount(); ++i) {
        // Seeds are found by the number in their name and not by their place among the children.
        // After one shake 0, 3, 6 and so on are visible, while 1, 2, 4 and 5 stay hidden.
        engine::Node* seed = seeds->findNodeByName("Img_Sesame" + std::to_string(i));
        EXPECT_EQ(seed->isVisible(), i % 3 == 0) << i;
    }
}

TEST_F(BakeBreadFormTest, TheSecondBakeEndsAtOneHundredAndTheLastStartShowsTheBunAndNext) {
    firstBake();
    sesame();
    swipeLid(BakeBreadPlay::LID_CLOSING_SWIPE);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_SECOND_BAKE_READY);
    ASSERT_TRUE(BakeBreadPlay::bakeSecond(hands(), form_));
    EXPECT_FLOAT_EQ(barPercent(), 100);
    EXPECT_EQ(form_->getStep(), BakeBreadForm::STEP_SECOND_BAKE_DONE);
    // The end of the bake does not reveal the bun by itself; that takes one more press on start.
    EXPECT_FALSE(harness().isVisible("Img_Part6"));
    EXPECT_FALSE(harness().isVisible("Panel_Button"));

    clearSounds();
    // This press starts no bake. It shows the bun, and with it the panel that holds the next
    // button.
    pressStart();
    EXPECT_TRUE(harness().isVisible("Img_Part6"));
    EXPECT_EQ(
        static_cast<engine::ui::ImageView*>(form_->findNodeByName("Img_Part6"))->getTextureFile(),
        BakeBreadForm::PICTURE_BAKED_BUN);
    EXPECT_TRUE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form_, "animation/effect_quanbuwancheng.plist"), 1);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    EXPECT_EQ(particlesOn(form_, "animation/effect_wancheng_quanbu.plist"), 1);
    harness().advance(0.9);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_BAKE_BREAD);
    harness().advance(0.2);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_CUT_BREAD);
}
