// The mix the desktop hears, rendered through the recording back end: the loudest
// effects on top of the music never reach full scale, the limiter lets go afterwards,
// and a lone quiet sound passes through untouched (with its pan and pitch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

constexpr int RATE = 44100;

// A square wave at full scale (the loudest a sound file can be), `frames` long.
std::shared_ptr<AudioClip> square(size_t frames, size_t period, int16_t level = 32767) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const int16_t v = (f % period) < period / 2 ? level : int16_t(-level);
        clip->samples[2 * f] = v;
        clip->samples[2 * f + 1] = v;
    }
    return clip;
}

int peakOf(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

class AudioMixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::setVirtual(true);
        audio_ = AudioEngine::getInstance();
        audio_->reset();
        recording_ = dynamic_cast<RecordingAudioBackend*>(audio_->getBackend());
        ASSERT_NE(recording_, nullptr);
    }
    void TearDown() override {
        audio_->reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A file for the engine to find, standing for `clip` in the mix.
    std::string sound(const std::string& name, std::shared_ptr<AudioClip> clip) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << "OggS";
        recording_->setClip(path, std::move(clip));
        return path;
    }

    const std::filesystem::path dir_ = bdtest::makeUniqueTestDir("audio-mix");
    AudioEngine* audio_ = nullptr;
    RecordingAudioBackend* recording_ = nullptr;
};

TEST_F(AudioMixTest, LoudestEffectsOverTheMusicNeverReachFullScale) {
    audio_->setBackgroundMusicVolume(1);
    audio_->setEffectsVolume(1);
    audio_->playBackgroundMusic(sound("music.ogg", square(RATE, 200)), true);
    // Eight full-scale effects in phase with the music and each other: the raw sum is
    // more than eight times full scale.
    const std::string hit = sound("hit.ogg", square(RATE / 5, 100));
    const std::string coin = sound("coin.ogg", square(RATE / 5, 50));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(audio_->playEffect(hit), AudioEngine::INVALID_HANDLE);
        ASSERT_NE(audio_->playEffect(coin, false, 1, 0, 1), AudioEngine::INVALID_HANDLE);
    }
    const std::vector<int16_t> burst = recording_->renderMix(RATE / 5);
    EXPECT_LT(peakOf(burst), 32767) << "a sample reached full scale";
    // Limited, not silenced.
    EXPECT_GT(peakOf(burst), int(0.85f * 32767));

    // Once the effects are over the music comes back to its own level.
    const std::vector<int16_t> after = recording_->renderMix(RATE);
    const int musicLevel = int(Mixer::MUSIC_GAIN * 32767);
    EXPECT_NEAR(peakOf(after, after.size() / 2), musicLevel, musicLevel / 50);
    EXPECT_LT(peakOf(after), 32767);
}

TEST_F(AudioMixTest, AQuietSoundPassesUntouchedWithItsPanAndPitch) {
    const std::string path = sound("blip.ogg", square(1000, 1000000, 8192));
    ASSERT_NE(audio_->playEffect(path, false, 2.0f, -1.0f, 0.5f), AudioEngine::INVALID_HANDLE);
    const std::vector<int16_t> mix = recording_->renderMix(600);
    const int16_t expected = int16_t(std::lround(8192 * 0.5 * Mixer::EFFECTS_GAIN));
    // Pitch 2 plays the 1000 frames in 500; pan -1 is the left side only.
    for (size_t f = 0; f < 600; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(mix[2 * f], f < 500 ? expected : 0);
        ASSERT_EQ(mix[2 * f + 1], 0);
    }
}

}  // namespace
