// SDL_mixer as decoder and device behind the engine's audio back-end interface; the
// engine's mixer fills the device's buffer through SDL_mixer's music hook.
#include "SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "audio/Mixer.h"
#include "engine/Log.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend() = default;

// Nothing needs undoing when open_ is false, because open() takes back its own steps on failure.
SdlAudioBackend::~SdlAudioBackend() {
    if (!open_)
        return;
    // Closing the device stops its thread before the mixer goes.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// open_ is set last, once the mixer exists and the hook is in place, so the other methods can take
// it as proof that mixer_ is valid.
bool SdlAudioBackend::open() {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The order of the tests matters: the query needs an open device, and format is only filled in
    // by the query. Rate and channel count are read back rather than assumed, but another sample
    // format is refused because feed() and clip() treat samples as int16_t.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0 ||
        Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        log("audio: cannot open the mixer (%s); playing silently", Mix_GetError());
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = channels;
    mixer_ = std::make_unique<Mixer>(rate);
    // Installed after channels_ and mixer_ are set, because the audio thread may call feed() at
    // once.
    Mix_HookMusic(&SdlAudioBackend::feed, this);
    open_ = true;
    return true;
}

// Runs on SDL's audio thread, with self being the pointer given to the hook. The length is in
// bytes: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
void SdlAudioBackend::feed(void* self, unsigned char* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const size_t frameBytes = sizeof(int16_t) * size_t(backend->channels_);
    // The mixer is handed silence rather than whatever the buffer held before.
    std::memset(stream, 0, size_t(length));
    backend->mixer_->mix(reinterpret_cast<int16_t*>(stream), size_t(length) / frameBytes,
                         backend->channels_);
}

// Decodes a file on first use and then serves it from clips_. The path alone is the key, so music
// and effects share an entry and what only words the log line. A failed load is not remembered, so
// the next request tries the file again.
std::shared_ptr<const AudioClip> SdlAudioBackend::clip(const std::string& fullPath,
                                                       const char* what) {
    auto found = clips_.find(fullPath);
    if (found != clips_.end())
        return found->second;
    // SDL_mixer decodes the whole file into the device's format.
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        log("audio: cannot load %s \"%s\": %s", what, fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    auto decoded = std::make_shared<AudioClip>();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // The chunk is in the device's layout: 4000 bytes give 1000 stereo frames or 2000 mono ones.
    const size_t frames = chunk->alen / (sizeof(int16_t) * size_t(channels_));
    decoded->samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const int16_t* in = samples + f * size_t(channels_);
        decoded->samples[2 * f] = in[0];
        // Clips are stored as interleaved stereo whatever the device has. A mono sample goes to
        // both sides, and channels beyond the second are dropped.
        decoded->samples[2 * f + 1] = channels_ > 1 ? in[1] : in[0];
    }
    Mix_FreeChunk(chunk);
    clips_[fullPath] = decoded;
    return decoded;
}

// Only fills the cache; playMusic() also works without it but then decodes the file during the
// call.
bool SdlAudioBackend::preloadMusic(const std::string& fullPath) {
    return open_ && clip(fullPath, "music") != nullptr;
}

bool SdlAudioBackend::playMusic(const std::string& fullPath, bool loop, float volume) {
    if (!open_)
        return false;
    auto track = clip(fullPath, "music");
    if (!track)
        return false;
    mixer_->playMusic(std::move(track), loop, volume);
    return true;
}

// Before a successful open() there is no mixer, so this and the similar calls below do nothing.
void SdlAudioBackend::stopMusic() {
    if (open_)
        mixer_->stopMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (open_)
        mixer_->pauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_)
        mixer_->resumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_)
        mixer_->setMusicVolume(volume);
}

bool SdlAudioBackend::isMusicPlaying() const {
    return open_ && mixer_->isMusicPlaying();
}

bool SdlAudioBackend::preloadEffect(const std::string& fullPath) {
    return open_ && clip(fullPath, "effect") != nullptr;
}

// Removes the entry for the path, including one that was loaded as music. An unknown path is
// ignored.
void SdlAudioBackend::unloadEffect(const std::string& fullPath) {
    auto found = clips_.find(fullPath);
    if (!open_ || found == clips_.end())
        return;
    // The mixer is told to stop the clip while the cache entry still holds it; erasing first would
    // invalidate found.
    mixer_->stopClip(found->second.get());
    clips_.erase(found);
}

// The handle is the caller's and is passed on as given; the later calls for one effect name it by
// the same number. False means that the backend is not open or the file did not load.
bool SdlAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop,
                                 float pitch, float pan, float volume) {
    if (!open_)
        return false;
    auto sound = clip(fullPath, "effect");
    if (!sound)
        return false;
    mixer_->playEffect(handle, std::move(sound), loop, pitch, pan, volume);
    return true;
}

void SdlAudioBackend::stopEffect(unsigned handle) {
    if (open_)
        mixer_->stopEffect(handle);
}

void SdlAudioBackend::pauseEffect(unsigned handle) {
    if (open_)
        mixer_->pauseEffect(handle);
}

void SdlAudioBackend::resumeEffect(unsigned handle) {
    if (open_)
        mixer_->resumeEffect(handle);
}

void SdlAudioBackend::setEffectVolume(unsigned handle, float volume) {
    if (open_)
        mixer_->setEffectVolume(handle, volume);
}

bool SdlAudioBackend::isEffectActive(unsigned handle) const {
    return open_ && mixer_->isEffectActive(handle);
}

}  // namespace engine
