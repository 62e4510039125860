// The audio engine over the recording back end: handles, volumes applied to sounds
// already playing, missing files, the virtual time of every request, and the bounded
// record of a long run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/StrictContent.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/UniqueTestDir.h"

using namespace engine;
using Kind = RecordingAudioBackend::Kind;

namespace {

// Drives the shared audio engine through plays, stops, pauses and volume changes, then checks both
// what the engine answers and what the recording back end logged. SetUp makes the clock virtual,
// resets the engine and writes four tiny files, so that a play call finds its path on disk. Time
// moves when a test calls Clock::advance, which makes effect endings and event times exact. The
// engine and the count of missing files outlive a single test, so both are reset before and after
// each one.
class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::setVirtual(true);
        StrictContent::reset();
        audio_ = AudioEngine::getInstance();
        audio_->reset();
        recording_ = dynamic_cast<RecordingAudioBackend*>(audio_->getBackend());
        // The cast gives null if another back end is installed. A fatal failure in SetUp makes the
        // framework skip the test body, so no test dereferences the null.
        ASSERT_NE(recording_, nullptr);
        // The recording back end never decodes: any existing file will do.
        for (const char* name : {"music_day.ogg", "music_night.ogg", "fry.ogg", "coin.ogg"}) {
            const std::string path = dir() + name;
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before a test asks for the file.
            std::ofstream(path) << "OggS";
        }
    }
    void TearDown() override {
        audio_->reset();
        StrictContent::reset();
    }
    // The result is joined to a file name with no separator, so it acts as a path prefix. It has
    // to be the same on each call within a test, since the tests rebuild paths with it and compare
    // them.
    static std::string dir() { return bdtest::uniqueTempPath("pixels_audio_"); }

    AudioEngine* audio_ = nullptr;
    RecordingAudioBackend* recording_ = nullptr;
};

TEST_F(AudioEngineTest, EffectsGetDistinctNonZeroHandlesAndStaleStopsAreHarmless) {
    const unsigned a = audio_->playEffect(dir() + "fry.ogg", true);
    const unsigned b = audio_->playEffect(dir() + "coin.ogg");
    EXPECT_NE(a, AudioEngine::INVALID_HANDLE);
    EXPECT_NE(b, AudioEngine::INVALID_HANDLE);
    EXPECT_NE(a, b);
    EXPECT_TRUE(recording_->isEffectLooping(a));
    audio_->stopEffect(a);
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    // Neither the second stop of the same handle nor a stop of a number this test was not given
    // may reach the log, so one stop event remains.
    audio_->stopEffect(a);
    audio_->stopEffect(12345);
    EXPECT_EQ(recording_->eventsOf(Kind::EFFECT_STOP).size(), 1u);
    const unsigned c = audio_->playEffect(dir() + "fry.ogg");
    EXPECT_NE(c, a) << "handles are never reused";
    audio_->stopAllEffects();
    EXPECT_EQ(audio_->getActiveEffectCount(), 0u);
    EXPECT_TRUE(recording_->activeEffects().empty());
}

TEST_F(AudioEngineTest, MissingFilesPlayNothingAndAreReportedOnce) {
    EXPECT_EQ(audio_->playEffect("sounds/absent.ogg"), AudioEngine::INVALID_HANDLE);
    EXPECT_EQ(audio_->playEffect("sounds/absent.ogg"), AudioEngine::INVALID_HANDLE);
    audio_->playBackgroundMusic("sounds/absent_music.ogg", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->playEffect(""), AudioEngine::INVALID_HANDLE);
    EXPECT_TRUE(recording_->eventsOf(Kind::EFFECT_PLAY).empty());
    EXPECT_TRUE(recording_->eventsOf(Kind::MUSIC_PLAY).empty());
    // Two distinct paths count as two: absent.ogg is counted once although it was asked for twice,
    // absent_music.ogg adds one, and the empty path adds none.
    EXPECT_EQ(StrictContent::missingCount(), 2u);
}

TEST_F(AudioEngineTest, VolumesApplyAtOnceToSoundsAlreadyPlaying) {
    audio_->playBackgroundMusic(dir() + "music_day.ogg", true);
    // The last argument is the effect's own gain. What the back end reports is gain times channel
    // volume, here 0.5 * 1.
    const unsigned loop = audio_->playEffect(dir() + "fry.ogg", true, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(recording_->getEffectVolume(loop), 0.5f);
    // The mini-game pause mutes both channels, then restores the saved values.
    const float music = audio_->getBackgroundMusicVolume();
    const float effects = audio_->getEffectsVolume();
    audio_->setBackgroundMusicVolume(0);
    audio_->setEffectsVolume(0);
    EXPECT_FLOAT_EQ(recording_->getMusicVolume(), 0);
    EXPECT_FLOAT_EQ(recording_->getEffectVolume(loop), 0);
    audio_->setBackgroundMusicVolume(music);
    audio_->setEffectsVolume(effects);
    // Both channels stand at 1 after the reset in SetUp, so restoring gives 1 for the music and
    // 0.5 * 1 for the loop. The gain of the loop must survive the time spent at zero.
    EXPECT_FLOAT_EQ(recording_->getMusicVolume(), 1);
    EXPECT_FLOAT_EQ(recording_->getEffectVolume(loop), 0.5f);
    // Values above the range are clamped, so 7 becomes 1.
    audio_->setEffectsVolume(7);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 1);
    audio_->setEffectsVolume(0.5f);
    // A sound started after the change takes the channel volume too: default gain 1 * 0.5.
    const unsigned later = audio_->playEffect(dir() + "coin.ogg");
    EXPECT_FLOAT_EQ(recording_->getEffectVolume(later), 0.5f);
}

TEST_F(AudioEngineTest, MusicReplacesPausesAndStopsWithTheVirtualTime) {
    // Read before the first play. Virtual time stands still between the two calls, so the event
    // must carry this same time.
    const double start = double(Clock::nowMilliseconds()) / 1000;
    audio_->playBackgroundMusic(dir() + "music_day.ogg", true);
    Clock::advance(2.5);
    audio_->playBackgroundMusic(dir() + "music_night.ogg", false);
    EXPECT_EQ(recording_->getMusicPath(), dir() + "music_night.ogg");
    EXPECT_FALSE(recording_->isMusicLooping());
    EXPECT_EQ(audio_->getBackgroundMusicPath(), dir() + "music_night.ogg");
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    const auto plays = recording_->eventsOf(Kind::MUSIC_PLAY);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_NEAR(plays[0].timeSeconds, start, 1e-9);
    EXPECT_NEAR(plays[1].timeSeconds - plays[0].timeSeconds, 2.5, 1e-3);
    // Replacing the first track logs no stop of its own; the single event comes from the explicit
    // stop.
    EXPECT_EQ(recording_->eventsOf(Kind::MUSIC_STOP).size(), 1u);
}

TEST_F(AudioEngineTest, ShortEffectsFinishOnVirtualTimeAndPausedOnesWait) {
    recording_->setEffectDurationSeconds(1.0);
    const unsigned shortOne = audio_->playEffect(dir() + "coin.ogg");
    const unsigned paused = audio_->playEffect(dir() + "coin.ogg");
    const unsigned looped = audio_->playEffect(dir() + "fry.ogg", true);
    // Paused before any time passes, so this effect still has its full second left when the others
    // have run for 1.5.
    audio_->pauseEffect(paused);
    Clock::advance(1.5);
    EXPECT_FALSE(audio_->isEffectPlaying(shortOne));
    EXPECT_TRUE(audio_->isEffectPlaying(paused));
    EXPECT_TRUE(audio_->isEffectPlaying(looped));
    audio_->resumeAllEffects();
    // Only time after the resume counts: 0.5 of 1.0 seconds leaves it playing, and the further 0.6
    // makes 1.1 and ends it.
    Clock::advance(0.5);
    EXPECT_TRUE(audio_->isEffectPlaying(paused));
    Clock::advance(0.6);
    EXPECT_FALSE(audio_->isEffectPlaying(paused));
    audio_->unloadEffect(dir() + "fry.ogg");
    EXPECT_FALSE(audio_->isEffectPlaying(looped));
    // The filter takes the bare file name although the effect was unloaded by its full path.
    EXPECT_EQ(recording_->eventsOf(Kind::EFFECT_UNLOAD, "fry.ogg").size(), 1u);
}

// A long run keeps the latest requests only, in order, while the counts cover every one.
TEST_F(AudioEngineTest, ALongRunKeepsTheLatestRequestsAndCountsEveryOne) {
    constexpr size_t WINDOW = RecordingAudioBackend::EVENT_WINDOW;
    // One hundred more than the window holds, so the oldest requests must fall out.
    const size_t coins = WINDOW + 100;
    // Short effects that end before the next one starts, as in a long game.
    recording_->setEffectDurationSeconds(0.001);
    const size_t before = recording_->events().size();
    audio_->playBackgroundMusic(dir() + "music_day.ogg", true);
    for (size_t i = 0; i < coins; ++i) {
        audio_->playEffect(dir() + "coin.ogg");
        Clock::advance(0.01);
    }
    const unsigned last = audio_->playEffect(dir() + "fry.ogg");

    ASSERT_EQ(recording_->events().size(), WINDOW);
    // One music request, the coins and the final fry make coins + 2 on top of what was logged
    // before. With coins at WINDOW + 100, that drops before + 102.
    EXPECT_EQ(recording_->droppedEvents(), before + coins + 2 - WINDOW);
    EXPECT_EQ(recording_->events().back().handle, last);
    EXPECT_EQ(recording_->countOf(Kind::EFFECT_PLAY, "coin.ogg"), coins);
    EXPECT_EQ(recording_->countOf(Kind::EFFECT_PLAY), coins + 1);
    EXPECT_EQ(recording_->countOf(Kind::MUSIC_PLAY, "music_day.ogg"), 1u);
    EXPECT_TRUE(recording_->eventsOf(Kind::MUSIC_PLAY).empty()) << "left the window";
    // The newest slot holds the fry, which leaves WINDOW - 1 slots for coins. Effects that run out
    // add no events, or they would take slots here.
    EXPECT_EQ(recording_->eventsOf(Kind::EFFECT_PLAY, "coin.ogg").size(), WINDOW - 1);
    // The state a listener hears does not depend on the window.
    EXPECT_EQ(recording_->getMusicPath(), dir() + "music_day.ogg");
    // The clock has not moved since this effect began, so even a duration of 0.001 has not run
    // out.
    EXPECT_TRUE(audio_->isEffectPlaying(last));

    // Clearing resets the running counts as well as the window, so the next coin counts as the
    // first.
    recording_->clearEvents();
    EXPECT_TRUE(recording_->events().empty());
    EXPECT_EQ(recording_->countOf(Kind::EFFECT_PLAY), 0u);
    audio_->playEffect(dir() + "coin.ogg");
    EXPECT_EQ(recording_->countOf(Kind::EFFECT_PLAY, "coin.ogg"), 1u);
}

}  // namespace
