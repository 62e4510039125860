// The software mixer of the sound back ends: music and effects summed in floating point,
// each bus at its own gain, then a peak limiter so that overlapping sounds never clip.
// The desktop back end feeds the device from it; the recording back end renders it for
// tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Decoded sound: 16-bit stereo frames (left, right) at the mixer's rate.
struct AudioClip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

class Mixer {
  public:
    // Bus gains: music sits under the effects, and neither bus alone reaches full scale.
    static constexpr float MUSIC_GAIN = 0.7f;
    static constexpr float EFFECTS_GAIN = 0.9f;
    // The limiter keeps every output sample at or below this (about -1 dB of full scale).
    static constexpr float CEILING = 0.89f;
    // How fast the limiter lets go after a peak.
    static constexpr double RELEASE_SECONDS = 0.15;

    explicit Mixer(int sampleRate);

    int getSampleRate() const { return sampleRate_; }

    // Volumes are 0..1 (clamped); pan -1 (left) .. 1 (right); pitch scales the speed.
    void playMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    // True while music plays (not paused, not finished).
    bool isMusicPlaying() const;

    void playEffect(unsigned handle, std::shared_ptr<const AudioClip> clip, bool loop, float pitch,
                    float pan, float volume);
    void stopEffect(unsigned handle);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void setEffectVolume(unsigned handle, float volume);
    // True while the effect plays or is paused.
    bool isEffectActive(unsigned handle) const;
    // Stops every sound playing the clip (before it is freed).
    void stopClip(const AudioClip* clip);
    void stopAll();

    // Mixes the next `frames` frames into `out` as interleaved 16-bit samples with
    // `channels` channels (1: the two sides averaged; more than 2: the rest silent).
    void mix(int16_t* out, size_t frames, int channels);
    // The limiter's gain now (1 when it is not holding anything down).
    float getLimiterGain() const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        double position = 0;
        double step = 1;
        float volume = 1;
        float left = 1;
        float right = 1;
    };
    // Adds one frame of the voice at `gain` and moves it on; false once it has finished.
    static bool addFrame(Voice& voice, float gain, float& left, float& right);
    static bool finished(const Voice& voice);

    const int sampleRate_;
    const float release_;
    mutable std::mutex mutex_;
    std::unique_ptr<Voice> music_;
    std::map<unsigned, Voice> effects_;
    float limiterGain_ = 1;
};

}  // namespace engine
