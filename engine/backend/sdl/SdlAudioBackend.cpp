// SDL_mixer playback behind the engine's audio back-end interface.
#include "SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    for (auto& entry : music_)
        Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    open_ = true;
    return true;
}

Mix_Music* SdlAudioBackend::music(const std::string& fullPath) {
    auto found = music_.find(fullPath);
    if (found != music_.end())
        return found->second;
    Mix_Music* loaded = Mix_LoadMUS(fullPath.c_str());
    if (!loaded) {
        log("audio: cannot load music \"%s\": %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[fullPath] = loaded;
    return loaded;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(fullPath.c_str());
    if (!loaded) {
        log("audio: cannot load effect \"%s\": %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[fullPath] = loaded;
    return loaded;
}

bool SdlAudioBackend::preloadMusic(const std::string& fullPath) {
    return open_ && music(fullPath) != nullptr;
}

bool SdlAudioBackend::playMusic(const std::string& fullPath, bool loop, float volume) {
    if (!open_)
        return false;
    Mix_Music* track = music(fullPath);
    if (!track)
        return false;
    Mix_VolumeMusic(mixerVolume(volume));
    return Mix_PlayMusic(track, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::stopMusic() {
    if (open_)
        Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (open_)
        Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_)
        Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (open_)
        Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlAudioBackend::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool SdlAudioBackend::preloadEffect(const std::string& fullPath) {
    return open_ && chunk(fullPath) != nullptr;
}

void SdlAudioBackend::unloadEffect(const std::string& fullPath) {
    auto found = chunks_.find(fullPath);
    if (!open_ || found == chunks_.end())
        return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (Mix_GetChunk(channel) == found->second)
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

bool SdlAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop,
                                 float pitch, float pan, float volume) {
    if (!open_)
        return false;
    Mix_Chunk* sound = chunk(fullPath);
    if (!sound)
        return false;
    if (pitch != 1.0f && !pitchWarned_) {
        pitchWarned_ = true;
        log("audio: pitch changes are not supported by the desktop mixer; playing at pitch 1");
    }
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return false;
    // Forget handles finished on their own so the map stays small.
    for (auto it = channels_.begin(); it != channels_.end();) {
        it = channelOf(it->first) < 0 ? channels_.erase(it) : std::next(it);
    }
    const unsigned previous = channelOwner_[size_t(channel)];
    if (previous != 0)
        channels_.erase(previous);
    channelOwner_[size_t(channel)] = handle;
    channels_[handle] = channel;
    Mix_Volume(channel, mixerVolume(volume));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, Uint8(std::lround(255 * (p > 0 ? 1 - p : 1))),
                   Uint8(std::lround(255 * (p < 0 ? 1 + p : 1))));
    return true;
}

int SdlAudioBackend::channelOf(unsigned handle) const {
    auto found = channels_.find(handle);
    if (found == channels_.end())
        return -1;
    const int channel = found->second;
    if (channelOwner_[size_t(channel)] != handle)
        return -1;
    return Mix_Playing(channel) || Mix_Paused(channel) ? channel : -1;
}

void SdlAudioBackend::stopEffect(unsigned handle) {
    const int channel = channelOf(handle);
    if (channel >= 0)
        Mix_HaltChannel(channel);
    channels_.erase(handle);
}

void SdlAudioBackend::pauseEffect(unsigned handle) {
    const int channel = channelOf(handle);
    if (channel >= 0)
        Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned handle) {
    const int channel = channelOf(handle);
    if (channel >= 0)
        Mix_Resume(channel);
}

void SdlAudioBackend::setEffectVolume(unsigned handle, float volume) {
    const int channel = channelOf(handle);
    if (channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudioBackend::isEffectActive(unsigned handle) const {
    return open_ && channelOf(handle) >= 0;
}

}  // namespace engine
