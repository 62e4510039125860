// The audio engine: file lookup, handles, volumes, and the calls into the back end.
#include "engine/AudioEngine.h"

#include <algorithm>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {
// NaN fails the comparison and becomes 0, so a broken volume is silent.
float clampUnit(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

// Made on first use, so a back end set before that means the default one is never created.
AudioBackend* AudioEngine::getBackend() {
    if (!backend_)
        backend_ = makeDefaultAudioBackend();
    return backend_.get();
}

// Silences the old back end while its handles are still known, then forgets them. Null selects the
// default. Music is not restarted on the new one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        backend_->stopMusic();
        for (const auto& entry : effects_)
            backend_->stopEffect(entry.first);
    }
    effects_.clear();
    musicPath_.clear();
    backend_ = backend ? std::move(backend) : makeDefaultAudioBackend();
    // The new back end has not been told the music volume yet. Effects need no such step, as each
    // playEffect call passes its own volume.
    backend_->setMusicVolume(musicVolume_);
}

// Volumes are set before the swap because setBackend hands musicVolume_ to the new back end.
void AudioEngine::reset() {
    musicVolume_ = 1;
    effectsVolume_ = 1;
    setBackend(nullptr);
}

// An empty result means nothing to play. An empty path gives it quietly, a file that cannot be
// found is reported first.
std::string AudioEngine::resolve(const std::string& path) {
    if (path.empty())
        return std::string();
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        StrictContent::reportMissing("file", path, "");
    return fullPath;
}

// Effects that end by themselves send no notice here, so their entries stay until this asks the
// back end about each one.
void AudioEngine::prune() {
    AudioBackend* backend = getBackend();
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = backend->isEffectActive(it->first) ? std::next(it) : effects_.erase(it);
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty())
        getBackend()->preloadMusic(fullPath);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty())
        return;
    // musicPath_ keeps the path as the caller gave it, not the resolved one, and changes only if
    // the back end accepts the music.
    if (getBackend()->playMusic(fullPath, loop, musicVolume_))
        musicPath_ = path;
}

void AudioEngine::stopBackgroundMusic() {
    getBackend()->stopMusic();
    musicPath_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    getBackend()->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    getBackend()->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return getBackend()->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    getBackend()->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    if (!fullPath.empty())
        getBackend()->preloadEffect(fullPath);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty())
        return INVALID_HANDLE;
    prune();
    // The number is used up only on success; after a refused play the next call tries the same
    // handle.
    const unsigned handle = nextHandle_;
    gain = clampUnit(gain);
    if (!getBackend()->playEffect(handle, fullPath, loop, pitch, std::clamp(pan, -1.0f, 1.0f),
                                  gain * effectsVolume_)) {
        return INVALID_HANDLE;
    }
    // Handles are never reused (0 stays "none" after a wrap).
    nextHandle_ = nextHandle_ == 0xFFFFFFFFu ? 1 : nextHandle_ + 1;
    // The gain is kept without the effects volume so that setEffectsVolume can apply a new one. A
    // gain of 0.5 at volume 0.4 plays at 0.2, and at volume 1 it returns to 0.5.
    effects_[handle] = Effect{fullPath, gain};
    return handle;
}

// Handles that are unknown, already stopped or INVALID_HANDLE after a failed play are ignored.
void AudioEngine::stopEffect(unsigned handle) {
    auto found = effects_.find(handle);
    if (found == effects_.end())
        return;
    getBackend()->stopEffect(handle);
    effects_.erase(found);
}

void AudioEngine::stopAllEffects() {
    AudioBackend* backend = getBackend();
    for (const auto& entry : effects_)
        backend->stopEffect(entry.first);
    effects_.clear();
}

void AudioEngine::pauseEffect(unsigned handle) {
    if (effects_.count(handle))
        getBackend()->pauseEffect(handle);
}

void AudioEngine::resumeEffect(unsigned handle) {
    if (effects_.count(handle))
        getBackend()->resumeEffect(handle);
}

void AudioEngine::pauseAllEffects() {
    AudioBackend* backend = getBackend();
    for (const auto& entry : effects_)
        backend->pauseEffect(entry.first);
}

void AudioEngine::resumeAllEffects() {
    AudioBackend* backend = getBackend();
    for (const auto& entry : effects_)
        backend->resumeEffect(entry.first);
}

// Rescales the running effects from their stored gains; later ones pick up the new volume in
// playEffect.
void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    prune();
    AudioBackend* backend = getBackend();
    for (const auto& entry : effects_) {
        backend->setEffectVolume(entry.first, entry.second.gain * effectsVolume_);
    }
}

void AudioEngine::unloadEffect(const std::string& path) {
    // Looked up directly instead of through resolve(), so unloading a file that is not there
    // reports nothing.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        return;
    // Gathered first because stopEffect erases from effects_, which would invalidate the iterator
    // of a loop over it. The effects stop before their sound is unloaded.
    std::vector<unsigned> playing;
    for (const auto& entry : effects_) {
        if (entry.second.fullPath == fullPath)
            playing.push_back(entry.first);
    }
    for (unsigned handle : playing)
        stopEffect(handle);
    getBackend()->unloadEffect(fullPath);
}

bool AudioEngine::isEffectPlaying(unsigned handle) {
    prune();
    return effects_.count(handle) > 0;
}

size_t AudioEngine::getActiveEffectCount() {
    prune();
    return effects_.size();
}

}  // namespace engine
