// The home screen through the launched game and the player's own input: its content, the
// timed start button, the sound switch and its music, the mini-game hand, the host's
// switches and advert slot, and the more-games entry.
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HomeForm.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "Services/SaveManage.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextureCache.h"
#include "engine/TrackEntry.h"
#include "engine/UserDefault.h"
#include "engine/ui/Widget.h"
#include "game/home/HomeFixture.h"

namespace {

// Launches the game with scripted host answers and then plays the home screen by tapping nodes by
// name and advancing time. Most checks compare what is shown, which sounds the recording back end
// heard and which calls reached the host. Answers and stored switches are set before the launch,
// so that they are in place when the screen is built. Recorded sounds and host calls pile up until
// they are cleared or taken, so a test drops the old ones before the action it wants to count.
class HomeFormTest : public HomeFixture {
  protected:
    // Null when no home form is registered, which the tests also use as the sign that the home
    // screen is gone.
    HomeForm* home() { return dynamic_cast<HomeForm*>(UIManager::findForm(WINDOW_ID_HOME)); }
    GameScene* gameScene() { return dynamic_cast<GameScene*>(harness().runningScene()); }
    // Looks at track 0 only and gives an empty string for a null animation or an idle track, so a
    // comparison fails cleanly instead of crashing.
    static std::string playing(engine::SkeletonAnimation* animation) {
        engine::TrackEntry* entry = animation ? animation->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    // The node's own flag, whatever its parents show.
    bool shown(const std::string& name) {
        // A missing node counts as not shown.
        engine::Node* node = harness().find(name);
        return node && node->isVisible();
    }
    // Launches with the entry offered and taps it: through the arcade's loading screen to
    // its list.
    void openArcadeList() {
        // Scripted before the launch so the answer is ready whenever the home screen asks for it.
        answerHost("isLittlegameTip", true);
        launchToHome();
        harness().advance(1.0);
        // Kept to show that the arcade runs in another scene, and for the test that comes back to
        // compare with.
        homeScene_ = harness().runningScene();
        // A failed ASSERT leaves only this helper, so callers have to check HasFatalFailure()
        // before they go on.
        ASSERT_TRUE(harness().tap("Img_MiniGame"));
        // The entry waits 0.2 s before it opens the arcade, so at 0.25 s the loading screen is up.
        harness().advance(0.25);
        ASSERT_NE(harness().find("Image_Loading"), nullptr) << missingContent();
        EXPECT_NE(harness().runningScene(), homeScene_);
        harness().advance(3.1);
        ASSERT_NE(harness().find("ListView_Items"), nullptr) << missingContent();
        EXPECT_EQ(harness().find("Image_Loading"), nullptr);
    }
    // Writes the save first and then has the sound manager read it back, so the stored switch and
    // the live one agree before the launch.
    static void storeSoundSwitch(bool on) {
        SaveManage::instance()->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, on);
        SoundManage::instance()->restoreFromSave();
    }
    engine::Scene* homeScene_ = nullptr;
};

TEST_F(HomeFormTest, BuildsEveryPartWithNothingMissing) {
    launchToHome();
    HomeForm* form = home();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getParent(), harness().runningScene());
    EXPECT_EQ(playing(form->getCoverAnimation()), "animation");
    EXPECT_EQ(playing(form->getLogoAnimation()), "chuxian");
    EXPECT_EQ(playing(form->getStartAnimation()), "chuxian");
    auto* start = dynamic_cast<engine::ui::Widget*>(harness().find("Panel_2"));
    ASSERT_NE(start, nullptr);
    // The start button takes no touch until its opening animation is over, 1 s after the launch.
    EXPECT_FALSE(start->isTouchEnabled());
    EXPECT_EQ(plays(Kind::MUSIC_PLAY, "sounds/music_1.ogg"), 1u);
    EXPECT_EQ(plays(Kind::EFFECT_PLAY, "sounds/sfx_100.ogg"), 1u);

    harness().advance(0.5);
    // The logo changes to its second animation by 0.5 s while the start button is still in its
    // first; the button follows by 1.0 s and only then takes touches.
    EXPECT_EQ(playing(form->getLogoAnimation()), "xunhuan");
    EXPECT_EQ(playing(form->getStartAnimation()), "chuxian");
    EXPECT_EQ(plays(Kind::EFFECT_PLAY, "sounds/sfx_1000.ogg"), 1u);
    harness().advance(0.5);
    EXPECT_EQ(playing(form->getStartAnimation()), "xunhuan");
    EXPECT_TRUE(start->isTouchEnabled());

    // The effect circles the more-games entry with its sparks left where they were born.
    engine::Node* more = harness().find("Img_MoreGame");
    auto* particle = dynamic_cast<engine::ParticleSystem*>(harness().find("Particle_1"));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPositionType(), engine::ParticleSystem::PositionType::FREE);
    // The effect hangs one level below the entry, on a node in between.
    EXPECT_EQ(particle->getParent()->getParent(), more);
    engine::Vec2 before = particle->getPosition();
    harness().advance(0.25);
    // The position is relative to the parent, so a change of more than 10 units in 0.25 s is the
    // effect's own movement, not that of the entry.
    EXPECT_GT(before.distance(particle->getPosition()), 10.0f);

    // The mini-game entry belongs in this list because the test scripts no yes to
    // "isLittlegameTip".
    for (const char* hidden : {"Btn_Rate", "Btn_Share", "Btn_Parent", "Btn_Shop", "Img_Giftbox",
                               "Img_Shoping", "Btn_MoreGame", "Text_tip", "Img_MiniGame"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(harness().isVisible("Img_MoreGame"));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(HomeFormTest, StartIgnoresTapsDuringItsFirstSecond) {
    launchToHome();
    engine::Scene* homeScene = harness().runningScene();
    // tap() reports true because the node is there to be hit; whether the button reacts is shown
    // only by the checks at the end.
    EXPECT_TRUE(harness().tap("Panel_2"));
    harness().advance(0.5);
    EXPECT_TRUE(harness().tap("Panel_2"));
    // Longer than a real start needs: the next test has its game scene after 1.15 s, so a tap that
    // had counted would show by now.
    harness().advance(2.0);
    ASSERT_EQ(harness().runningScene(), homeScene);
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(playing(home()->getStartAnimation()), "xunhuan");
    EXPECT_EQ(plays(Kind::EFFECT_PLAY, "sounds/sfx_101.ogg"), 0u);
}

TEST_F(HomeFormTest, ASecondStartTapBeforeTheChangeMakesExactlyOneGameScene) {
    launchToHome();
    harness().advance(1.0);
    // Drops the calls made during the launch, so the count at the end covers the start alone.
    takeHostCalls();
    ASSERT_TRUE(harness().tap("Panel_2"));
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(playing(home()->getStartAnimation()), "dianji");
    harness().advance(0.5);
    // The taps fall at 0, 0.5 and 0.95 s and the game scene is checked at 1.15 s. The results of
    // the later taps are not asserted, since only their lack of effect matters.
    harness().tap("Panel_2");
    harness().advance(0.45);
    harness().tap("Panel_2");
    harness().advance(0.2);
    GameScene* game = gameScene();
    ASSERT_NE(game, nullptr);
    harness().advance(2.0);
    // The same pointer 2 s later shows that no second game scene has replaced the first.
    EXPECT_EQ(gameScene(), game);
    EXPECT_EQ(plays(Kind::EFFECT_PLAY, "sounds/sfx_101.ogg"), 1u);
    EXPECT_EQ(countCalls(takeHostCalls(), "showPopAD (Ljava/lang/String;)V home"), 1);
}

TEST_F(HomeFormTest, OneSoundButtonShowsAndMatchesTheStoredSwitchAlsoAfterARestart) {
    for (bool storedOn : {true, false}) {
        SCOPED_TRACE(storedOn);
        storeSoundSwitch(storedOn);
        // A new harness after the switch is stored, so the launch starts from the saved value and
        // not from the previous round's screen.
        makeHarness();
        launchToHome();
        // Each button shows the present state and not the action: Btn_SoundOn is visible while
        // sound is on, and tapping it turns sound off.
        EXPECT_EQ(shown("Btn_SoundOn"), storedOn);
        EXPECT_EQ(shown("Btn_SoundOff"), !storedOn);

        ASSERT_TRUE(harness().tap(storedOn ? "Btn_SoundOn" : "Btn_SoundOff"));
        EXPECT_EQ(shown("Btn_SoundOn"), !storedOn);
        EXPECT_EQ(shown("Btn_SoundOff"), storedOn);
        // The fallback is the old value, so a switch that was never stored fails: with storedOn
        // true a missing entry reads true, and false is expected.
        EXPECT_EQ(SaveManage::instance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, storedOn),
                  !storedOn);

        restartGame();
        EXPECT_EQ(shown("Btn_SoundOn"), !storedOn);
        EXPECT_EQ(shown("Btn_SoundOff"), storedOn);
    }
}

TEST_F(HomeFormTest, SwitchingSoundOnAtHomeStartsTheHomeMusicNeverTheRestaurants) {
    storeSoundSwitch(false);
    // As if the navigation menu had chosen the restaurant earlier in this run.
    SoundManage::instance()->setDefaultScene(1);
    launchToHome();
    EXPECT_TRUE(audio()->eventsOf(Kind::MUSIC_PLAY).empty());
    ASSERT_TRUE(harness().tap("Btn_SoundOff"));
    // Default scene 1 alone would bring music_2, so music_1 shows that the home screen's choice
    // has replaced the earlier one.
    EXPECT_EQ(plays(Kind::MUSIC_PLAY, "sounds/music_1.ogg"), 1u);
    EXPECT_EQ(plays(Kind::MUSIC_PLAY, "sounds/music_2.ogg"), 0u);
    EXPECT_EQ(audio()->getMusicPath(), resDir() + "/sounds/music_1.ogg");

    ASSERT_TRUE(harness().tap("Btn_SoundOn"));
    // Switching off leaves no current music at all, hence the empty path.
    EXPECT_EQ(audio()->getMusicPath(), "");
}

TEST_F(HomeFormTest, WithSoundOffTheHomeScreenPlaysNothing) {
    storeSoundSwitch(false);
    answerHost("isLittlegameTip", true);
    launchToHome();
    // Past the first second, so the start button would take the tap below.
    harness().advance(1.5);
    // The results of the three taps are left unchecked; the test only asks that none of them makes
    // a sound.
    harness().tap("Img_MoreGame");
    harness().tap("Img_MiniGame");
    harness().tap("Panel_2");
    harness().advance(1.5);
    // Nothing is cleared after the launch, so these two checks cover the whole visit and not just
    // the taps.
    EXPECT_TRUE(audio()->eventsOf(Kind::MUSIC_PLAY).empty());
    EXPECT_TRUE(audio()->eventsOf(Kind::EFFECT_PLAY).empty());
}

TEST_F(HomeFormTest, ThePointingHandShowsOncePerLaunchUntilTheEntryIsTapped) {
    answerHost("isLittlegameTip", true);
    launchToHome();
    EXPECT_TRUE(harness().isVisible("Img_MiniGame"));
    EXPECT_TRUE(harness().isVisible("Img_Shou"));
    EXPECT_FLOAT_EQ(harness().find("Img_MiniGame")->getPosition().x, 80.0f);

    ASSERT_TRUE(harness().tap("Img_MiniGame"));
    EXPECT_FALSE(harness().isVisible("Img_Shou"));
    // The fallback true is the opposite of what is expected, so false can only come from a stored
    // value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(HomeForm::HAND_KEY, true));
    // Lets the entry's 0.2 s wait run out, so that the arcade opens before home is run again and
    // not after it.
    harness().advance(0.5);

    // Back at home in the same run (the menu's home button): still hidden.
    harness().run(HomeForm::scene());
    harness().step();
    // The entry is visible again, so the hidden hand below is not just the effect of a hidden
    // entry.
    ASSERT_TRUE(harness().isVisible("Img_MiniGame"));
    EXPECT_FALSE(harness().isVisible("Img_Shou"));

    // The next launch shows it again.
    restartGame();
    EXPECT_TRUE(harness().isVisible("Img_Shou"));
}

// The arcade's loading screen has its pictures read (and, in a drawing run, decoded) in the
// moment between the tap and its opening, not on its first frame.
TEST_F(HomeFormTest, TheArcadesLoadingPicturesAreReadBetweenTheTapAndItsOpening) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Emptied before the launch so that pictures loaded earlier cannot pass for ones read after
    // the tap.
    cache->removeAllTextures();
    answerHost("isLittlegameTip", true);
    launchToHome();
    const std::vector<std::string> pictures =
        engine::LayoutLoader::picturesOf(MiniLoadingLayer::LAYOUT);
    // An empty list would let both loops below pass without checking anything.
    ASSERT_FALSE(pictures.empty());
    auto ready = [cache](const std::string& path) {
        // Kept by the cache or already a texture, either will do, so the test holds whether or not
        // the run decodes pictures.
        return cache->isKept(path) || cache->getTextureForKey(path) != nullptr;
    };
    // The launch itself must not read them, otherwise the check after the tap would prove nothing.
    for (const std::string& path : pictures)
        ASSERT_FALSE(ready(path)) << path;
    // The home screen's own pictures ahead (the hall's) are read in its first second.
    harness().advance(1.0);

    ASSERT_TRUE(harness().tap("Img_MiniGame"));
    // Most of the 0.2 s the entry waits before it opens the arcade.
    harness().advance(0.15);
    // At 0.15 s the loading screen is not yet there, so it cannot have read the pictures itself.
    ASSERT_EQ(harness().find("Image_Loading"), nullptr);
    for (const std::string& path : pictures)
        EXPECT_TRUE(ready(path)) << path;
}

// The entry opens the arcade for real, and a game of its list starts through its preview.
TEST_F(HomeFormTest, TheEntryOpensTheArcadeWhoseGamesStart) {
    openArcadeList();
    // The helper's fatal failure does not end this test, and without the list the taps below would
    // have nothing to hit.
    if (HasFatalFailure())
        return;
    // The first tap opens the preview of the item, and the start button there runs the game.
    ASSERT_TRUE(harness().tap("Item_1"));
    harness().step();
    ASSERT_TRUE(harness().tap("Button_Start"));
    harness().step();
    // The fallback false makes this pass only if the game stored the key when it started.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MiniGame::HAS_RUN_KEY, false));
    EXPECT_EQ(harness().find("ListView_Items"), nullptr);
    bool hitMouse = false;
    // The mini-game is a child of the running scene and not the running scene itself, hence the
    // search.
    for (engine::Node* child : harness().runningScene()->getChildren())
        hitMouse = hitMouse || dynamic_cast<MiniHitMouseScene*>(child) != nullptr;
    EXPECT_TRUE(hitMouse);
}

// The list's close button and the back key both lead back to the home screen it was opened
// from, with the home screen's music.
TEST_F(HomeFormTest, LeavingTheArcadeComesBackToTheHomeScreen) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        // Each way in a run of the game of its own.
        if (byBackKey)
            makeHarness();
        openArcadeList();
        if (HasFatalFailure())
            return;
        // The launch has already played the home music once; clearing it makes the count of 1
        // below belong to the return.
        clearSounds();
        if (byBackKey)
            backKey();
        else
            ASSERT_TRUE(harness().tap("Button_Close"));
        harness().advance(1.0);
        // The very scene that was left comes back, not a newly built one, so it has to stay alive
        // while the arcade runs.
        EXPECT_EQ(harness().runningScene(), homeScene_);
        EXPECT_NE(home(), nullptr);
        EXPECT_EQ(plays(Kind::MUSIC_PLAY, "sounds/music_1.ogg"), 1u);
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
    }
}

TEST_F(HomeFormTest, NoMiniGameTipFromTheHostHidesTheEntry) {
    answerHost("isLittlegameTip", false);
    launchToHome();
    EXPECT_FALSE(harness().isVisible("Img_MiniGame"));
    EXPECT_FALSE(harness().isVisible("Img_Shou"));
    // A hidden entry cannot be hit, and tap() reports that with false.
    EXPECT_FALSE(harness().tap("Img_MiniGame"));
    // With the fallback false, true must have been stored: the launch resets the hand's key even
    // when the entry is hidden.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(HomeForm::HAND_KEY, false));
}

TEST_F(HomeFormTest, TheAdvertSlotIsNeverShownAndLeavingHomeHidesTheHostsAdvert) {
    for (bool hostHasAdvert : {true, false}) {
        SCOPED_TRACE(hostHasAdvert);
        // Set before the new harness and its launch, so each round's home screen is built with its
        // own answer.
        answerHost("canShowOptAD", hostHasAdvert);
        makeHarness();
        // Drops what was recorded while the harness was made; each later take then covers only the
        // stretch since the one before.
        takeHostCalls();
        launchToHome();
        std::vector<std::string> calls = takeHostCalls();
        // The host's advert is asked for once if the host has one and not at all otherwise, while
        // the game's own slot stays hidden in both rounds.
        EXPECT_EQ(countCalls(calls, "showOptAD (IIII)V"), hostHasAdvert ? 1 : 0);
        EXPECT_EQ(countCalls(calls, "hideOptAD"), 0);
        EXPECT_FALSE(shown("Btn_MoreGame"));
        // The banner and native advert are hidden 0.2 s after the screen is built.
        harness().advance(0.2);
        calls = takeHostCalls();
        EXPECT_EQ(countCalls(calls, "hideNativeAd"), 1);
        EXPECT_EQ(countCalls(calls, "hideBannerAD"), 1);

        // With the 0.2 s above this passes the first second, so the start button takes the tap.
        harness().advance(1.0);
        ASSERT_TRUE(harness().tap("Panel_2"));
        harness().advance(1.2);
        ASSERT_NE(gameScene(), nullptr);
        EXPECT_EQ(home(), nullptr);
        // Leaving home hides the advert once in both rounds, even when none was shown.
        EXPECT_EQ(countCalls(takeHostCalls(), "hideOptAD"), 1);
    }
}

TEST_F(HomeFormTest, MoreGamesOpensTheHostPageAndTheRedDotComesBack) {
    launchToHome();
    takeHostCalls();
    ASSERT_TRUE(harness().tap("Img_MoreGame"));
    // The dot goes with the tap itself, the host page follows within 0.25 s, and the dot is back
    // when 5.25 s have passed.
    EXPECT_FALSE(shown("Img_RedDot"));
    harness().advance(0.25);
    EXPECT_EQ(countCalls(takeHostCalls(), "More ()V"), 1);
    harness().advance(5.0);
    EXPECT_TRUE(shown("Img_RedDot"));
}

TEST_F(HomeFormTest, BackKeyAsksTheHostForItsExitPrompt) {
    launchToHome();
    takeHostCalls();
    harness().backKey();
    EXPECT_EQ(countCalls(takeHostCalls(), "exitAD"), 1);
    // The key only passes the question to the host; the game stays on the home screen.
    EXPECT_NE(home(), nullptr);
}

}  // namespace
