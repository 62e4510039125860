// The game scene: the hall at once, the 4-second loading form between stage forms, the
// ids that change nothing, the kept hall's paused actions and the delayed notifications.
#include "FrameFixture.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/GameSceneLoadingForm.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"

namespace {

// Starts each test inside the running game scene, so scene_ is set and the hall is already on the
// stage.
class GameSceneTest : public FrameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return FrameFixture::gameOptions().from(bdtest::Start::GAME_SCENE);
    }
};

}  // namespace

TEST_F(GameSceneTest, EnteringShowsTheHallAtOnceWithItsOverlays) {
    HallForm* hall = scene_->getHallForm();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(scene_->getStageForm(), hall);
    EXPECT_EQ(hall->getParent(), scene_);
    EXPECT_EQ(hall->getLocalZOrder(), GameScene::Z_STAGE);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    // Entering is the one case besides returning to the hall where no loading form comes between;
    // no time has been advanced by the test at this point.
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_HALL), hall);
    ASSERT_NE(scene_->getGuideForm(), nullptr);
    ASSERT_NE(scene_->getNavForm(), nullptr);
    EXPECT_EQ(scene_->getGuideForm()->getLocalZOrder(), GameScene::Z_GUIDE);
    EXPECT_EQ(scene_->getNavForm()->getLocalZOrder(), GameScene::Z_NAV_MENU);
    EXPECT_TRUE(scene_->getGuideForm()->isVisible());
    EXPECT_TRUE(scene_->getNavForm()->isVisible());
    // The colour background sits below everything.
    auto* background = dynamic_cast<engine::LayerColor*>(scene_->getChildrenInDrawOrder().front());
    // The cast gives null if the first node drawn is not a colour layer, so this also checks that
    // nothing else is drawn beneath the background.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), GameScene::Z_BACKGROUND);
    EXPECT_EQ(background->getColor(), engine::Color3B(120, 230, 240));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(GameSceneTest, AStationIdShowsTheLoadingFormForFourSecondsWithOverlaysHidden) {
    HallForm* hall = scene_->getHallForm();
    scene_->showWinForm(WINDOW_ID_GET_MATERIAL);
    Form* loading = UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(scene_->getStageForm(), loading);
    EXPECT_EQ(loading->getParent(), scene_);
    // The hall is only detached, not destroyed: the scene keeps it, which is why this pointer can
    // still be used.
    EXPECT_EQ(hall->getParent(), nullptr);
    // The current id names the station asked for from the moment of the call, while the stage
    // still holds the loading form. The two agree only once loading is over.
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_GET_MATERIAL);
    EXPECT_FALSE(scene_->getGuideForm()->isVisible());
    EXPECT_FALSE(scene_->getNavForm()->isVisible());
    // The loading skeleton plays its animation once.
    auto* loadingForm = static_cast<GameSceneLoadingForm*>(loading);
    ASSERT_NE(loadingForm->getTrackEntry(), nullptr);
    EXPECT_EQ(loadingForm->getTrackEntry()->getAnimationName(), "animation");
    EXPECT_FALSE(loadingForm->getTrackEntry()->getLoop());

    // The checks at 3.9 s and 4.1 s bracket the four-second wait.
    harness().advance(3.9);
    EXPECT_NE(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    EXPECT_FALSE(scene_->getNavForm()->isVisible());

    // The loading form leaves through the scene (never under its feet) and the station
    // of id 7 takes the stage, with the overlays back.
    harness().advance(0.2);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    Form* station = UIManager::findForm(WINDOW_ID_GET_MATERIAL);
    ASSERT_NE(station, nullptr);
    // The stage and the registry must name the same form after the swap; the station is looked up
    // by id because it did not exist before loading ended.
    EXPECT_EQ(scene_->getStageForm(), station);
    EXPECT_TRUE(scene_->getGuideForm()->isVisible());
    EXPECT_TRUE(scene_->getNavForm()->isVisible());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(GameSceneTest, IdsWithoutAStageFormChangeNothing) {
    HallForm* hall = scene_->getHallForm();
    // The list mixes negative ids, ids past the registry's range and ids inside it that the scene
    // builds no stage form for. All of them must be ignored alike, without even changing the
    // current id.
    for (int id : {-1, -2, 0, 1, 3, 4, 6, 17, 30, 42, 53, 54, 55}) {
        SCOPED_TRACE(id);
        scene_->showWinForm(id);
        // Waits longer than the four seconds of loading, so a swap that was wrongly started would
        // have finished and would show up in the checks.
        harness().advance(4.5);
        EXPECT_EQ(scene_->getStageForm(), hall);
        EXPECT_EQ(hall->getParent(), scene_);
        EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    }
}

TEST_F(GameSceneTest, BackToTheHallIsImmediateAndTheKeptHallsActionsResume) {
    HallForm* hall = scene_->getHallForm();
    // A pending step of the hall, like a customer's wait before walking out.
    int walkedOut = 0;
    // The wait is 2 s, of which 1 s runs before the hall leaves. The ten seconds away must not
    // count, so 1 s remains on return: nothing at 0.9 s, and the step fires by 1.1 s.
    hall->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::CallFunc::create([&] { ++walkedOut; })}));
    harness().advance(1.0);

    scene_->showWinForm(WINDOW_ID_CUT_BREAD);
    harness().advance(10);
    EXPECT_EQ(walkedOut, 0) << "the hall's actions pause while it is off the stage";

    scene_->showWinForm(WINDOW_ID_HALL);
    // Checked before any time passes: the very same hall object is back on the stage, not a new
    // one, so its pending actions are still there to resume.
    EXPECT_EQ(scene_->getStageForm(), hall);
    EXPECT_EQ(hall->getParent(), scene_);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    harness().advance(0.9);
    EXPECT_EQ(walkedOut, 0);
    harness().advance(0.2);
    EXPECT_EQ(walkedOut, 1);
}

TEST_F(GameSceneTest, LeavingDuringTheLoadingScreenDropsTheLoadingForm) {
    scene_->showWinForm(WINDOW_ID_BAKE_BREAD);
    harness().advance(2);
    // Leaves at 2 s, halfway through loading. The further 3 s go past the moment when the wait
    // would have ended and the bread form would have taken the stage.
    scene_->showWinForm(WINDOW_ID_HALL);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    // The dropped loading form's wait died with it: nothing replaces the hall later.
    harness().advance(3);
    EXPECT_EQ(scene_->getStageForm(), scene_->getHallForm());
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
}

TEST_F(GameSceneTest, AGameLoadingFormOutsideTheGameSceneOnlyWaits) {
    engine::Scene* alone = GameSceneLoadingForm::scene();
    harness().run(alone);
    // Past the four seconds the form finds no game scene to hand over to, so it must stay where it
    // is and leave the running scene alone.
    harness().advance(4.5);
    EXPECT_NE(UIManager::findForm(WINDOW_ID_GAME_SCENE_LOADING), nullptr);
    EXPECT_EQ(harness().runningScene(), alone);
}

TEST_F(GameSceneTest, EachDelayedNotificationPostsItsOwnName) {
    struct Observer : engine::Ref {};
    Observer observer;
    std::vector<std::string> posted;
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name : {"ENotify_A", "ENotify_B"}) {
        // The name is captured by value because the loop variable changes, while posted is shared
        // by both callbacks so that the order of arrival is kept.
        centre->addObserver(
            &observer, [&posted, name](engine::Ref*) { posted.push_back(name); }, name);
    }
    scene_->delaySendNotification("ENotify_A");
    harness().step();
    // The second request is made while the first is still pending. If the scene held a single
    // pending name, the later call would overwrite it and "ENotify_B" would be posted twice.
    scene_->delaySendNotification("ENotify_B");
    harness().advance(0.05);
    EXPECT_TRUE(posted.empty());
    harness().advance(0.1);
    // Both callbacks refer to locals of this test, so they are unregistered before those go out of
    // scope.
    centre->removeAllObservers(&observer);
    EXPECT_EQ(posted, (std::vector<std::string>{"ENotify_A", "ENotify_B"}));
}

TEST_F(GameSceneTest, PopLayersGoAboveTheStageAndLockFormOnlyClears) {
    auto* pop = engine::Node::create();
    // The second argument becomes the layer's local z-order within the scene.
    scene_->addPopLayer(pop, 10);
    EXPECT_EQ(pop->getParent(), scene_);
    EXPECT_EQ(pop->getLocalZOrder(), 10);
    scene_->addLockForm();
    // Neither the lock call nor its removal may take away a pop layer that is already open.
    scene_->removeLockForm();
    EXPECT_EQ(pop->getParent(), scene_);
}
