// The sound manager against the recording audio back end: the switch and its persistence,
// the music chosen when sound comes back, the remembered looping effect, and silence while
// sound is off or a sound has no file.
#include "Entity/Sound.h"
#include "Entity/SoundList.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/FileUtils.h"
#include "game/home/HomeFixture.h"

namespace {

// Calls the sound manager directly, with no screen launched, and reads the result from the
// recording back end. Turning sound off and on again is the common thread: the manager remembers a
// scene for its music and one last effect, and the tests check which of these come back. Several
// tests clear the recorded events between the two switches, so that only what switching on plays
// is counted.
class SoundManageTest : public HomeFixture {
  protected:
    SoundManage* sound() { return SoundManage::instance(); }
    // A looping ambience of the sound table (the cleaner of the morning chores).
    static constexpr int LOOP_ID = 62;
    // Matched as the end of the recorded path when events are looked up.
    static constexpr const char* LOOP_FILE = "sounds/sfx_62.ogg";
};

TEST_F(SoundManageTest, FreshInstallIsOnAndEveryToggleIsStored) {
    EXPECT_TRUE(sound()->isSoundOn());
    sound()->setSoundOn(false);
    // The fallback true is the opposite of what is expected, so the toggle must really have been
    // stored.
    EXPECT_FALSE(SaveManage::instance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
    sound()->restoreFromSave();
    EXPECT_FALSE(sound()->isSoundOn());
    sound()->setSoundOn(true);
    sound()->restoreFromSave();
    EXPECT_TRUE(sound()->isSoundOn());
}

TEST_F(SoundManageTest, SwitchingOnPlaysTheMusicOfTheDefaultScene) {
    struct Case {
        int scene;
        const char* music;
        const char* never;
    };
    for (Case c : {Case{SoundManage::SCENE_HOME, "music_1.ogg", "music_2.ogg"},
                   Case{1, "music_2.ogg", "music_1.ogg"}}) {
        SCOPED_TRACE(c.scene);
        // Off first, so that each round has a real change from off to on; the scene is chosen
        // while nothing plays.
        sound()->setSoundOn(false);
        audio()->clearEvents();
        sound()->setDefaultScene(c.scene);
        sound()->setSoundOn(true);
        EXPECT_EQ(plays(Kind::MUSIC_PLAY, c.music), 1u);
        // Checks the other scene's music too: scene 1 must bring music_2 and must not touch
        // music_1.
        EXPECT_EQ(plays(Kind::MUSIC_PLAY, c.never), 0u);
        EXPECT_TRUE(audio()->isMusicLooping());
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
    }
}

TEST_F(SoundManageTest, RememberedLoopStopsWhenOffAndStartsAgainWhenOn) {
    unsigned first = sound()->playSound(LOOP_ID, true, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio()->isEffectLooping(first));

    sound()->setSoundOn(false);
    // Switching off really stops the loop in the back end and does not just mute it.
    EXPECT_TRUE(audio()->activeEffects().empty());

    audio()->clearEvents();
    sound()->setSoundOn(true);
    auto restarted = audio()->eventsOf(Kind::EFFECT_PLAY, LOOP_FILE);
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_TRUE(restarted[0].loop);
    // The loop is played anew under a new handle, so a handle kept from before the switch no
    // longer names the running effect.
    EXPECT_NE(restarted[0].handle, first);
    EXPECT_EQ(audio()->activeEffects(), std::vector<unsigned>{restarted[0].handle});
    EXPECT_EQ(sound()->getLastEffectHandle(), restarted[0].handle);
    // The first handle of an id stays in the map of looping effects.
    EXPECT_EQ(sound()->getLoopingEffects().at(LOOP_ID), first);
}

TEST_F(SoundManageTest, OneShotsAreNotRestartedAndStopSoundForgetsTheLoop) {
    // Played without looping, so there is nothing to resume when sound comes back.
    sound()->playSound(50, true, false);
    sound()->setSoundOn(false);
    audio()->clearEvents();
    sound()->setSoundOn(true);
    EXPECT_TRUE(audio()->eventsOf(Kind::EFFECT_PLAY).empty());

    sound()->playSound(LOOP_ID, true, true);
    // The only difference from the test of the remembered loop: an explicit stop before switching
    // off clears the memory, so the loop does not come back.
    sound()->stopSound();
    sound()->setSoundOn(false);
    audio()->clearEvents();
    sound()->setSoundOn(true);
    EXPECT_TRUE(audio()->eventsOf(Kind::EFFECT_PLAY).empty());
}

TEST_F(SoundManageTest, StopSoundSilencesEveryEffect) {
    sound()->playSound(LOOP_ID, true, true);
    sound()->playSound(63, false, true);
    sound()->playSound(50);
    // Confirms that two loops and a one-shot run side by side, so the empty list below means that
    // all three were stopped and not only the last.
    ASSERT_EQ(audio()->activeEffects().size(), 3u);
    sound()->stopSound();
    EXPECT_TRUE(audio()->activeEffects().empty());
    EXPECT_EQ(sound()->getLastEffectHandle(), 0u);
}

TEST_F(SoundManageTest, NothingPlaysWhileSoundIsOff) {
    sound()->setSoundOn(false);
    audio()->clearEvents();
    sound()->playMusic(1);
    sound()->playMusic(2);
    // The handle 0 stands for nothing played, here and for unknown ids.
    EXPECT_EQ(sound()->playSound(50), 0u);
    EXPECT_EQ(sound()->playSound(LOOP_ID, true, true), 0u);
    EXPECT_TRUE(audio()->eventsOf(Kind::MUSIC_PLAY).empty());
    EXPECT_TRUE(audio()->eventsOf(Kind::EFFECT_PLAY).empty());
    // The wish is kept, but without a handle it is not resumed.
    EXPECT_EQ(sound()->getLastEffectId(), LOOP_ID);
    EXPECT_TRUE(sound()->isLastEffectLooping());
    EXPECT_EQ(sound()->getLastEffectHandle(), 0u);
}

TEST_F(SoundManageTest, UnknownIdsPlayAndRecordNothing) {
    audio()->clearEvents();
    EXPECT_EQ(sound()->playSound(9999, true, true), 0u);
    sound()->playMusic(9999);
    EXPECT_TRUE(audio()->events().empty());
    // An unknown id is not even remembered, unlike a known one asked for while sound is off, which
    // stays as the last effect.
    EXPECT_EQ(sound()->getLastEffectId(), 0);
    EXPECT_TRUE(sound()->getLoopingEffects().empty());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(SoundManageTest, FileOfARecord) {
    Sound record;
    record.AndroidFile = "sounds/";
    record.MusicFile = "sfx_7";
    // The path is the folder, the name and ".ogg" joined: "sounds/" and "sfx_7" give
    // "sounds/sfx_7.ogg".
    EXPECT_EQ(SoundManage::soundFile(&record), "sounds/sfx_7.ogg");
    // The word "null" in the table means that the sound has no file; it gives an empty path, as a
    // null record does.
    record.MusicFile = "null";
    EXPECT_EQ(SoundManage::soundFile(&record), "");
    EXPECT_EQ(SoundManage::soundFile(nullptr), "");
}

// Every row of the sound table names a file of the pack.
TEST_F(SoundManageTest, EverySoundOfTheTableHasItsFile) {
    for (Sound* record : SoundList::getInstance()->getAllSounds()) {
        std::string file = SoundManage::soundFile(record);
        // A row without a name ends the test at once, while a file that is not found only fails
        // its own row, so one run lists every missing file.
        ASSERT_FALSE(file.empty()) << record->SoundID;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file)) << file;
    }
}

}  // namespace
