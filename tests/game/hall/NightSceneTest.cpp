// The night: it needs no input, fades from black to white and back, and then starts
// exactly one new game scene through a fade.
#include "GUI/Game/Forms/NightScene.h"
#include "GUI/Game/Forms/NightSceneForm.h"
#include "HallFixture.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"

namespace {

class NightSceneTest : public HallFixture {
  protected:
    NightSceneForm* runNight() {
        engine::Scene* night = NightScene::scene();
        if (!night)
            return nullptr;
        harness_->run(night);
        harness_->step();
        return static_cast<NightSceneForm*>(UIManager::findForm(WINDOW_ID_NIGHT_SCENE));
    }
};

}  // namespace

TEST_F(NightSceneTest, TheNightLeadsToANewDayWithoutATap) {
    NightSceneForm* form = runNight();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->getSkeleton(), nullptr);
    EXPECT_EQ(form->getSkeleton()->getShownAnimationName(), NightSceneForm::ANIMATION_TO_WHITE);
    // A tap changes nothing.
    harness_->tap(engine::Vec2(400, 300));
    harness_->advance(2.0);
    EXPECT_EQ(form->getSkeleton()->getShownAnimationName(), NightSceneForm::ANIMATION_TO_BLACK);
    EXPECT_FALSE(form->isNextDayStarted());
    EXPECT_EQ(dynamic_cast<GameScene*>(harness_->runningScene()), nullptr);
    // Both fades last 1.5 s; then the 1 s fade into the game scene.
    harness_->advance(1.1);
    EXPECT_TRUE(form->isNextDayStarted());
    harness_->advance(1.2);
    auto* game = dynamic_cast<GameScene*>(harness_->runningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_HALL), game->getHallForm());
    EXPECT_EQ(missingContent(), "");
}

TEST_F(NightSceneTest, ASecondEndOfTheNightStartsNoSecondDay) {
    NightSceneForm* form = runNight();
    ASSERT_NE(form, nullptr);
    form->onNightEnded();
    form->onNightEnded();
    harness_->advance(1.5);
    auto* game = dynamic_cast<GameScene*>(harness_->runningScene());
    ASSERT_NE(game, nullptr);
    // A second game scene built and dropped would have emptied the hall's registry slot.
    ASSERT_NE(game->getHallForm(), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_HALL), game->getHallForm());
    // The night's own end, later, changes nothing either.
    harness_->advance(4.0);
    EXPECT_EQ(harness_->runningScene(), game);
}
