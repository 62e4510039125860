// The cake station played by hand: biting the treat away against the clock (its pixels
// are counted), the candle game won and lost, and the way on to the till.
#include "Characters/BurgerRender.h"
#include "EnjoyCakePlay.h"
#include "GUI/Game/Forms/EnjoyCakeForm.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/SkGirl.h"
#include "JobFixture.h"
#include "engine/ui/Widget.h"

namespace {

class EnjoyCakeFormTest : public JobFixture {
  protected:
    EnjoyCakeForm* open() {
        startJob(1, 2, 2);
        EnjoyCakeForm* form = openScreen<EnjoyCakeForm>(WINDOW_ID_ENJOY_CAKE);
        // The menu mode the scene gives this window.
        scene_->getNavForm()->showNoneMenu();
        harness().step();
        return form;
    }
    void startEat(EnjoyCakeForm* form) { ASSERT_TRUE(EnjoyCakePlay::startEating(hands(), form)); }
    std::vector<engine::Vec2> bitePoints(EnjoyCakeForm* form,
                                         float step = EnjoyCakePlay::BITE_STEP_POINTS) {
        return EnjoyCakePlay::bitePoints(form, step);
    }
    void eatAll(EnjoyCakeForm* form) { EnjoyCakePlay::eatAll(hands(), form); }
    bool nextShown() { return harness().isVisible("Btn_Next"); }
    // Taps a candle whose flame is up each frame, until the game ends or the time is over.
    void blowCandles(EnjoyCakeForm* form, double seconds) {
        for (double t = 0; t < seconds && !form->isGameOver(); t += 1.0 / 60) {
            EnjoyCakePlay::blowOneCandle(hands(), form);
            harness().step();
        }
    }
};

}  // namespace

TEST_F(EnjoyCakeFormTest, OpensWithBothChoicesTheWaitingGirlAndTheWholeTreat) {
    EnjoyCakeForm* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(harness().isVisible("Btn_Eat"));
    EXPECT_TRUE(harness().isVisible("Btn_Play"));
    EXPECT_FALSE(nextShown());
    ASSERT_NE(form->getTreat(), nullptr);
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_WAIT);
    // The treat is drawn from pictures with transparent surroundings.
    float share = form->visibleShare();
    EXPECT_GT(share, 0.3f);
    EXPECT_LT(share, 0.99f);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(EnjoyCakeFormTest, ABiteCutsARoundHoleOnlyWhenTheTouchBegins) {
    EnjoyCakeForm* form = open();
    startEat(form);
    float whole = form->visibleShare();
    engine::Vec2 centre = worldCenter(form->getTreat());
    harness().press(centre);
    float bitten = form->visibleShare();
    EXPECT_LT(bitten, whole);
    // At most one circle of radius 50 has gone.
    engine::Size size = form->getTreat()->getSize();
    EXPECT_LE((whole - bitten) * size.width * size.height, 3.1416f * 50 * 50 * 1.05f);
    harness().move(engine::Vec2(centre.x + 80, centre.y));
    harness().move(engine::Vec2(centre.x + 120, centre.y));
    EXPECT_FLOAT_EQ(form->visibleShare(), bitten);
    harness().release(engine::Vec2(centre.x + 120, centre.y));
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_EAT);
}

TEST_F(EnjoyCakeFormTest, EatingTheTreatInTimeMakesTheGirlHappyAndNextLeadsToTheTill) {
    EnjoyCakeForm* form = open();
    startEat(form);
    clearSounds();
    eatAll(form);
    EXPECT_LT(form->visibleShare(), EnjoyCakeForm::EATEN_SHARE);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_HAPPY);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form, EnjoyCakeForm::PARTICLE_DONE), 1);
    float left = form->getTimeLeft();
    harness().advance(1.0);
    // The clock stopped with the win.
    EXPECT_FLOAT_EQ(form->getTimeLeft(), left);

    ASSERT_TRUE(StationPlay::tapNext(hands(), form));
    harness().advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_CHECKOUT);
}

TEST_F(EnjoyCakeFormTest, TheClockCountsDownFromNineAndTimeOutMakesTheGirlSad) {
    EnjoyCakeForm* form = open();
    startEat(form);
    EXPECT_TRUE(harness().isVisible("Img_Number_Back"));
    clearSounds();
    harness().advance(10.0);
    // One tick for each of 8 down to 0; none for the change from 10 to 9.
    EXPECT_EQ(countSound(457), 9);
    EXPECT_FALSE(harness().isVisible("Img_Number_Back"));
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_SAD);
    EXPECT_EQ(countSound(64), 1);
}

TEST_F(EnjoyCakeFormTest, TheTreatEatenDuringTheLastSecondCountsAsEatenWhenTheClockStops) {
    EnjoyCakeForm* form = open();
    startEat(form);
    // Bites 70 apart still leave no gap, and the one skipped leaves a spot a bite can take.
    std::vector<engine::Vec2> points = bitePoints(form, 70);
    int middle = static_cast<int>(points.size()) / 2;
    for (size_t i = 0; i < points.size(); ++i) {
        if (static_cast<int>(i) != middle)
            harness().tap(points[i]);
    }
    ASSERT_GT(form->visibleShare(), EnjoyCakeForm::EATEN_SHARE);
    ASSERT_FALSE(nextShown());
    harness().advance(form->getTimeLeft() - 0.5);
    ASSERT_LT(form->getTimeLeft(), 1.0f);
    // The last bite during the last second: no outcome yet, the clock still runs.
    harness().tap(points[middle]);
    ASSERT_LT(form->visibleShare(), EnjoyCakeForm::EATEN_SHARE);
    EXPECT_FALSE(nextShown());
    harness().advance(1.0);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_HAPPY);
    // The girl's bite reaction ends without covering her mood.
    harness().advance(2.0);
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_HAPPY);
}

TEST_F(EnjoyCakeFormTest, BlowingOutTenCandlesWins) {
    EnjoyCakeForm* form = open();
    ASSERT_TRUE(harness().tap("Btn_Play"));
    EXPECT_TRUE(harness().isVisible("Panel_Cake"));
    EXPECT_FALSE(harness().isVisible("Panel_Eat"));
    clearSounds();
    blowCandles(form, 120);
    ASSERT_TRUE(form->isGameOver());
    EXPECT_EQ(form->getBlownCount(), 10);
    EXPECT_EQ(countSound(57), 10);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_HAPPY);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(EnjoyCakeFormTest, ThirtyUnblownRisesLose) {
    EnjoyCakeForm* form = open();
    ASSERT_TRUE(harness().tap("Btn_Play"));
    harness().advance(200);
    ASSERT_TRUE(form->isGameOver());
    EXPECT_EQ(form->getBlownCount(), 0);
    EXPECT_GE(form->getRiseCount(), 30);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(form->getGirl()->getCurAniType(), ESKGIRL_ANI_TYPE_SAD);
}

TEST_F(EnjoyCakeFormTest, WithoutAJobTheStationGoesBackToTheHall) {
    Player::getInstance()->setCurrentCustomer(nullptr);
    EnjoyCakeForm* form = openScreen<EnjoyCakeForm>(WINDOW_ID_ENJOY_CAKE);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWithoutJob());
    EXPECT_EQ(BurgerRender::create(), nullptr);
    harness().advance(0.5);
    EXPECT_EQ(scene_->getStageForm(), scene_->getHallForm());
}
