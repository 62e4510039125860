// The arcade frame through its own input: entering from the restaurant, the list, the
// preview, the pause and game-over panels, and what the restaurant pays when it is left.
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "MiniGames/Mouse.h"
#include "engine/UserDefault.h"

namespace {

// Drives the arcade through taps, the back key and the virtual clock, then checks the screen
// shown, the result reported and the coins paid. Apart from the last two, the tests begin with
// enterArcade(), which puts a recorder in front of the form's result callback; toList(), toGame()
// and toRunningGame() then go one stage deeper each. A result is reported on leaving the arcade,
// not on going back to the list, so an empty results_ means the player is still inside. The last
// two tests call MiniGTools directly and open no screen.
class ArcadeFlowTest : public ArcadeFixture {};

// The form with this id is found after a win has been paid and is absent when nothing was paid.
constexpr int BUY_SUCCESS_ID = 36;

}  // namespace

TEST_F(ArcadeFlowTest, LoadingScreenCountsItsDotsThenShowsTheList) {
    enterArcade();
    ASSERT_NE(findLayer<MiniLoadingLayer>(), nullptr);
    // Asked with a fallback of true, so a false answer shows that entering the arcade stored it.
    // Starting a game later turns it to true.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(MiniGame::HAS_RUN_KEY, true));
    auto shownDots = [this] {
        int shown = 0;
        for (const char* name : {"Image_Loading_Dot1", "Image_Loading_Dot2", "Image_Loading_Dot3"})
            shown += harness().isVisible(name) ? 1 : 0;
        return shown;
    };
    // Ticks every 0.2 s show 0, 1, 2, 3, 0, ... dots.
    std::vector<int> seen;
    // This offset puts the samples midway between ticks: at about 0.3, 0.5, 0.7, 0.9 and 1.1 s,
    // after one to five ticks.
    harness().advance(0.1);
    for (int tick = 0; tick < 5; ++tick) {
        harness().advance(0.2);
        seen.push_back(shownDots());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
    // The samples ended at about 1.1 s, so this reaches 2.95 s, just short of the 3 s limit, and
    // the next advance passes it.
    harness().advance(1.85);
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
    harness().advance(0.1);
    EXPECT_NE(findLayer<MiniGame>(), nullptr);
}

TEST_F(ArcadeFlowTest, ClosingTheListAtOnceReportsTwoAndPaysNothing) {
    enterArcade();
    toList();
    ASSERT_TRUE(harness().tap("Button_Close"));
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_NOT_PLAYED});
    EXPECT_EQ(harness().runningScene(), restaurant_);
    // The restaurant scene is back at once, but the form's own callback is given time to run
    // before it is counted.
    harness().advance(0.5);
    EXPECT_EQ(returned_, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(UIManager::findForm(BUY_SUCCESS_ID), nullptr);
}

TEST_F(ArcadeFlowTest, BackKeyOnTheListLeavesLikeTheCloseButton) {
    enterArcade();
    toList();
    harness().backKey();
    // The first press already leaves the arcade. The second reaches the restaurant, and the single
    // entry in results_ shows that it reports nothing more.
    harness().backKey();
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_NOT_PLAYED});
    EXPECT_EQ(harness().runningScene(), restaurant_);
}

TEST_F(ArcadeFlowTest, EveryListedGameOpensItsPreviewAndBackReturnsToTheList) {
    enterArcade();
    toList();
    // The list's rows in order: hit the mouse, find the cat, fishing.
    for (int index = MINI_GAME_INDEX_HITMOUSE; index < MINI_GAME_INDEX_COUNT; ++index) {
        // Rows are named from 1 and games indexed from 0, so index 0 is Item_1.
        std::string item = "Item_" + std::to_string(index + 1);
        SCOPED_TRACE(item);
        ASSERT_TRUE(harness().tap(item));
        auto* preview = findLayer<MiniGamePreview>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->getGameIndex(), index);
        // Back from the preview goes through the loading screen to the list.
        harness().backKey();
        EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
        // Outlasts the 3 s loading screen, so the next round starts on the list again.
        harness().advance(3.1);
        ASSERT_NE(findLayer<MiniGame>(), nullptr);
    }
}

TEST_F(ArcadeFlowTest, LosingThenClosingTheListReportsZeroAndPaysNothing) {
    enterArcade();
    toRunningGame();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MiniGame::HAS_RUN_KEY, false));
    // One point below the target of 40, the highest score that still loses.
    endGameWithScore(39);
    EXPECT_TRUE(harness().isVisible("Img_Fail_Title"));
    EXPECT_FALSE(harness().isVisible("Img_Success_Title"));
    EXPECT_TRUE(harness().isVisible("Button_Retry"));
    harness().advance(1.5);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    // Quitting a lost game only returns to the list. The result waits until the list is closed,
    // and is then PLAYED where an untouched list would give NOT_PLAYED.
    EXPECT_TRUE(results_.empty());
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
    toList();
    ASSERT_TRUE(harness().tap("Button_Close"));
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_PLAYED});
    harness().advance(0.5);
    EXPECT_EQ(returned_, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(UIManager::findForm(BUY_SUCCESS_ID), nullptr);
}

TEST_F(ArcadeFlowTest, AWinPaysFiftyCoinsOnceWhenThePlayerLeavesThroughTheGameOverPanel) {
    enterArcade();
    toRunningGame();
    // Exactly the target, so reaching it is enough to win.
    endGameWithScore(40);
    EXPECT_TRUE(harness().isVisible("Img_Success_Title"));
    EXPECT_FALSE(harness().isVisible("Img_Fail_Title"));
    // The only way out of a won game is Quit, moved to the board's middle.
    EXPECT_FALSE(harness().isVisible("Button_Retry"));
    engine::Node* board = harness().find("Panel_Board");
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(harness().find("Button_Quit")->getPositionX(),
                    board->getContentSize().width / 2);
    harness().advance(1.5);
    // Showing the panel pays nothing; the coins come with the result, when Quit is pressed.
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_WON});
    EXPECT_EQ(harness().runningScene(), restaurant_);
    // Checked before the clock moves on, so the payment is part of the tap itself, while the
    // form's callback is looked for 0.2 s later.
    EXPECT_EQ(coins(), 50);
    harness().advance(0.2);
    EXPECT_EQ(returned_, 1);
    EXPECT_NE(UIManager::findForm(BUY_SUCCESS_ID), nullptr);
    // Nothing more is paid later, whatever the player presses.
    harness().backKey();
    harness().advance(2.0);
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(results_.size(), 1u);
}

TEST_F(ArcadeFlowTest, RetryingAWonGameIsNotOfferedAndRetryingALostOneGivesNothing) {
    enterArcade();
    toRunningGame();
    endGameWithScore(10);
    harness().advance(1.5);
    // Kept only to compare addresses. It must not be followed after the retry, which replaces the
    // layer.
    MiniHitMouseScene* before = game();
    ASSERT_TRUE(harness().tap("Button_Retry"));
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game(), before);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_EQ(game()->getTimeLeft(), MiniHitMouseScene::START_SECONDS);
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(coins(), 0);
}

TEST_F(ArcadeFlowTest, QuittingFromThePausePanelAtTheTargetCountsAsAWin) {
    enterArcade();
    toRunningGame();
    // Only the score is set and time is left on the clock, so the win is judged by the score at
    // the moment of quitting.
    game()->setScore(40);
    harness().backKey();
    ASSERT_EQ(game()->getState(), MiniBaseLayer::STATE_PAUSED);
    harness().advance(1.0);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_WON});
    EXPECT_EQ(coins(), 50);
}

TEST_F(ArcadeFlowTest, QuittingFromThePausePanelBelowTheTargetGoesBackToTheList) {
    enterArcade();
    toRunningGame();
    game()->setScore(39);
    harness().backKey();
    harness().advance(1.0);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    // No result goes to the form yet, because the player is still in the arcade.
    EXPECT_TRUE(results_.empty());
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
}

TEST_F(ArcadeFlowTest, BackKeyOnTheGameOverPanelActsAsItsQuitButton) {
    struct Case {
        int score;
        bool leavesArcade;
    };
    // The win comes first, so the coin check after the loop also shows that the lost round added
    // nothing to its 50.
    for (Case c : {Case{40, true}, Case{3, false}}) {
        SCOPED_TRACE(c.score);
        // The fixture lives through both rounds, and the first one's result would otherwise still
        // be in the list.
        results_.clear();
        enterArcade();
        toRunningGame();
        endGameWithScore(c.score);
        ASSERT_EQ(game()->getState(), MiniBaseLayer::STATE_OVER);
        harness().backKey();
        if (c.leavesArcade) {
            EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_WON});
            EXPECT_EQ(harness().runningScene(), restaurant_);
        } else {
            EXPECT_TRUE(results_.empty());
            EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
        }
        // Drops the scenes of this round so that enterArcade() can run a new restaurant. The saved
        // coins stay.
        harness().director()->reset();
    }
    EXPECT_EQ(coins(), 50);
}

TEST_F(ArcadeFlowTest, PausingMutesMusicAndEffectsAndResumingRestoresBoth) {
    engine::AudioEngine* engineAudio = engine::AudioEngine::getInstance();
    // Two different volumes, neither of them full, so that swapping them or restoring a default
    // would be noticed.
    engineAudio->setBackgroundMusicVolume(0.7f);
    engineAudio->setEffectsVolume(0.4f);
    enterArcade();
    toRunningGame();
    int timeLeft = game()->getTimeLeft();
    harness().backKey();
    EXPECT_TRUE(game()->isAudioMuted());
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.0f);
    // The silence has to reach the audio back end, not only the engine's own record of the volume.
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.0f);
    // The clock and the mice stand still while paused.
    std::vector<float> miceX;
    for (Mouse* mouse : game()->getMice())
        miceX.push_back(mouse->getPositionX());
    // Long enough for three ticks of the game clock if it were still running.
    harness().advance(3.0);
    EXPECT_EQ(game()->getTimeLeft(), timeLeft);
    std::vector<float> miceLater;
    for (Mouse* mouse : game()->getMice())
        miceLater.push_back(mouse->getPositionX());
    EXPECT_EQ(miceLater, miceX);

    ASSERT_TRUE(harness().tap("Button_Close"));
    EXPECT_EQ(game()->getState(), MiniBaseLayer::STATE_PLAYING);
    EXPECT_FALSE(game()->isAudioMuted());
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.4f);
    EXPECT_EQ(harness().find(MiniBaseLayer::PAUSE_PANEL_NAME), nullptr);
    harness().advance(1.0);
    // One second after resuming costs one second, so the time spent paused is not caught up.
    EXPECT_EQ(game()->getTimeLeft(), timeLeft - 1);

    // A restart from the pause panel gives the volumes back too.
    harness().backKey();
    harness().advance(1.0);
    ASSERT_TRUE(harness().tap("Button_Restart"));
    EXPECT_FLOAT_EQ(engineAudio->getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engineAudio->getEffectsVolume(), 0.4f);
    EXPECT_EQ(game()->getState(), MiniBaseLayer::STATE_PLAYING);
}

TEST_F(ArcadeFlowTest, ThePausePanelSwallowsTapsMeantForTheGame) {
    enterArcade();
    toRunningGame();
    harness().backKey();
    harness().advance(1.0);
    for (int lane = 0; lane < MiniHitMouseScene::LANE_COUNT; ++lane)
        tapLane(lane);
    // A tap on the far right, past the 960-point layout, is swallowed as well.
    harness().tap(engine::Vec2(DESIGN_W - 5, game()->getLaneCentres()[1]));
    // No lane holds the hammer, so none of the taps got through. The last one was at about x 1133,
    // as the canvas is 640 * 16 / 9, or about 1138 points wide.
    EXPECT_EQ(game()->getHammerLane(), -1);
    harness().backKey();
    EXPECT_EQ(game()->getState(), MiniBaseLayer::STATE_PLAYING);
    // The same kind of tap works once the panel is gone, which shows that the panel stopped the
    // earlier ones and not their position.
    tapLane(2);
    EXPECT_EQ(game()->getHammerLane(), 2);
}

TEST_F(ArcadeFlowTest, WithTheSoundSwitchOffNothingPlays) {
    struct Case {
        bool soundOn;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.soundOn);
        // Set before the arcade is entered, so the loading screen and the list are covered as well
        // as the game.
        SoundManage::instance()->setSoundOn(c.soundOn);
        engine::AudioEngine::getInstance()->reset();
        enterArcade();
        toRunningGame();
        tapLane(0);
        harness().advance(1.0);
        // playEffect() returns 0 when nothing was played. The call comes before the events are
        // counted, so a sound it plays is in the count.
        EXPECT_EQ(MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN1) != 0, c.soundOn);
        size_t effects = audio()->eventsOf(Kind::EFFECT_PLAY).size();
        size_t music = audio()->eventsOf(Kind::MUSIC_PLAY).size();
        if (c.soundOn) {
            EXPECT_GT(effects, 0u);
            EXPECT_EQ(audio()->getMusicPath(),
                      std::string(BD_SOURCE_DIR) + "/res/Minigames/Sound/mousebg.ogg");
        } else {
            EXPECT_EQ(effects, 0u);
            EXPECT_EQ(music, 0u);
        }
        harness().director()->reset();
    }
}

TEST_F(ArcadeFlowTest, EmptyHooksLeaveTheArcadeRunningWithoutSoundOrResult) {
    MiniGTools* tools = MiniGTools::getInstance();
    // A default Hooks has no function set, and each question asked of it must then get the answer
    // for off: false, or 0 for a sound.
    tools->setHooks(MiniGTools::Hooks());
    EXPECT_FALSE(tools->isSoundEnabled());
    EXPECT_FALSE(tools->isNativeAdLoaded());
    EXPECT_EQ(tools->playEffect(EFFECT_MUSIC_BUTTON), 0u);
    // These two give nothing to check; coming back from them is the test.
    tools->showPop2AndConfirm();
    tools->showPopAd(0.1f);
    // Ids outside the sound table play nothing.
    MiniGTools::Hooks soundOnly;
    soundOnly.isSoundEnabled = [] { return true; };
    // Sound has to be on here, or the zeros below would only repeat the disabled case above.
    tools->setHooks(soundOnly);
    EXPECT_EQ(tools->playEffect(-1), 0u);
    // The count is the first id past the end of the table, as -1 is the last one before its start.
    EXPECT_EQ(tools->playEffect(EFFECT_MUSIC_COUNT), 0u);
    EXPECT_NE(tools->playEffect(EFFECT_MUSIC_BUTTON), 0u);
}

TEST_F(ArcadeFlowTest, TimeTextIsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Seconds are padded and minutes are not: 61 is 1 minute and 1 second, so 1:01. Minutes start
    // again at 60 and hours are not shown, so 3600 gives 0:00.
    for (Case c : {Case{120, "2:00"}, Case{119, "1:59"}, Case{9, "0:09"}, Case{0, "0:00"},
                   Case{61, "1:01"}, Case{3600, "0:00"}}) {
        EXPECT_EQ(MiniGTools::intToTime(c.seconds), c.text) << c.seconds;
    }
}
