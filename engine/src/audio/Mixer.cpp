// Float mixing with a peak limiter: instant attack (so no sample passes the ceiling) and
// an exponential release (so a burst does not leave the music ducked).
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clampUnit(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}
// Used both ways: 16-bit samples are divided by it on the way in, so -32768 becomes -1.0, and
// multiplied by it on the way out.
constexpr float FULL_SCALE = 32768.0f;
}  // namespace

// release_ is the share of the missing gain won back per frame. After RELEASE_SECONDS about 63% of
// the gap is closed, whatever the sample rate. The floor of 1 avoids a division by zero.
Mixer::Mixer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      release_(float(1 - std::exp(-1.0 / (RELEASE_SECONDS * std::max(1, sampleRate))))) {}

void Mixer::playMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clip) {
        music_.reset();
        return;
    }
    // A new Voice replaces the old one, so neither position nor pause carries over.
    music_ = std::make_unique<Voice>();
    music_->clip = std::move(clip);
    music_->loop = loop;
    music_->volume = clampUnit(volume);
}

void Mixer::stopMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.reset();
}

void Mixer::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_)
        music_->paused = true;
}

void Mixer::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_)
        music_->paused = false;
}

// Without music the volume is not remembered; playMusic brings its own.
void Mixer::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_)
        music_->volume = clampUnit(volume);
}

bool Mixer::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_ && !music_->paused && !finished(*music_);
}

void Mixer::playEffect(unsigned handle, std::shared_ptr<const AudioClip> clip, bool loop,
                       float pitch, float pan, float volume) {
    if (!clip)
        return;
    Voice voice;
    voice.clip = std::move(clip);
    voice.loop = loop;
    // A pitch of 0 or less would never finish; a very high one skips the whole clip.
    voice.step = std::isfinite(pitch) ? std::clamp(double(pitch), 0.125, 8.0) : 1.0;
    voice.volume = clampUnit(volume);
    // Panning only lowers the far side: 0.25 gives left 0.75 and right 1, and the centre leaves
    // both at 1.
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    voice.left = p > 0 ? 1 - p : 1;
    voice.right = p < 0 ? 1 + p : 1;
    std::lock_guard<std::mutex> lock(mutex_);
    // A voice already under this handle is replaced.
    effects_[handle] = std::move(voice);
}

void Mixer::stopEffect(unsigned handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_.erase(handle);
}

void Mixer::pauseEffect(unsigned handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = effects_.find(handle);
    if (found != effects_.end())
        found->second.paused = true;
}

void Mixer::resumeEffect(unsigned handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = effects_.find(handle);
    if (found != effects_.end())
        found->second.paused = false;
}

void Mixer::setEffectVolume(unsigned handle, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = effects_.find(handle);
    if (found != effects_.end())
        found->second.volume = clampUnit(volume);
}

// A paused effect still counts as active, whereas isMusicPlaying is false for paused music.
bool Mixer::isEffectActive(unsigned handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = effects_.find(handle);
    return found != effects_.end() && !finished(found->second);
}

// Compares by address, so it ends every voice that plays this very clip and leaves other clips
// running.
void Mixer::stopClip(const AudioClip* clip) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_ && music_->clip.get() == clip)
        music_.reset();
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.clip.get() == clip ? effects_.erase(it) : std::next(it);
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.reset();
    effects_.clear();
}

float Mixer::getLimiterGain() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limiterGain_;
}

// Takes no lock, so the caller must hold mutex_. A looping voice never finishes.
bool Mixer::finished(const Voice& voice) {
    return !voice.loop && voice.position >= double(voice.clip->frames());
}

// Adds one frame of the voice to left and right and steps it forward. False tells mix() to remove
// the voice.
bool Mixer::addFrame(Voice& voice, float gain, float& left, float& right) {
    const size_t frames = voice.clip->frames();
    // Removes an empty clip even if it loops; otherwise fmod would divide by 0 and the sample
    // reads would have no data.
    if (frames == 0)
        return false;
    if (voice.paused)
        return true;
    if (voice.position >= double(frames)) {
        if (!voice.loop)
            return false;
        // fmod keeps the fraction, so a loop has no timing jump: in 100 frames, position 100.5
        // goes on at 0.5.
        voice.position = std::fmod(voice.position, double(frames));
    }
    // Linear interpolation between the two frames around the position (pitch changes).
    const size_t i = size_t(voice.position);
    // After the last frame a loop blends into frame 0, while a single play holds the last frame
    // instead of reading past the end.
    const size_t j = i + 1 < frames ? i + 1 : (voice.loop ? 0 : i);
    const float t = float(voice.position - double(i));
    const int16_t* s = voice.clip->samples.data();
    // Samples are interleaved, left then right. At position 10.25 the result is three quarters of
    // frame 10 and one quarter of frame 11.
    const float l = float(s[2 * i]) + t * float(s[2 * j] - s[2 * i]);
    const float r = float(s[2 * i + 1]) + t * float(s[2 * j + 1] - s[2 * i + 1]);
    const float g = gain * voice.volume / FULL_SCALE;
    left += l * g * voice.left;
    right += r * g * voice.right;
    voice.position += voice.step;
    return true;
}

// Overwrites `out`, which needs room for frames * channels samples. The lock is held for the whole
// block, so the other calls wait until it is done.
void Mixer::mix(int16_t* out, size_t frames, int channels) {
    std::lock_guard<std::mutex> lock(mutex_);
    channels = std::max(1, channels);
    for (size_t f = 0; f < frames; ++f) {
        float left = 0, right = 0;
        if (music_ && !addFrame(*music_, MUSIC_GAIN, left, right))
            music_.reset();
        for (auto it = effects_.begin(); it != effects_.end();) {
            it = addFrame(it->second, EFFECTS_GAIN, left, right) ? std::next(it)
                                                                 : effects_.erase(it);
        }
        // The gain never lets the louder side past the ceiling; it recovers slowly.
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float needed = peak > CEILING ? CEILING / peak : 1.0f;
        // If the gain is 1 and 0.5 is needed, it drops to 0.5 within this frame. Once 1 is enough
        // again, the next frame gets 0.5 + 0.5 * release_.
        limiterGain_ =
            needed < limiterGain_ ? needed : limiterGain_ + (1 - limiterGain_) * release_;
        // A recovery step can overshoot while the sound is still loud: at 0.5 with 0.5 needed it
        // would rise above 0.5, so it is capped. Both sides share one gain, which keeps the stereo
        // balance.
        limiterGain_ = std::min(limiterGain_, needed);
        left *= limiterGain_;
        right *= limiterGain_;
        int16_t* frame = out + f * size_t(channels);
        auto toS16 = [](float v) {
            // The limit is 32767 on both sides, as +32768 does not fit in int16_t.
            return int16_t(std::lround(std::clamp(v * FULL_SCALE, -32767.0f, 32767.0f)));
        };
        if (channels == 1) {
            // The average is never louder than the louder side, so the ceiling holds for mono too.
            frame[0] = toS16((left + right) / 2);
            continue;
        }
        frame[0] = toS16(left);
        frame[1] = toS16(right);
        // Channels past the first two are written as silence, since the buffer may hold old data.
        for (int c = 2; c < channels; ++c)
            frame[c] = 0;
    }
}

}  // namespace engine
