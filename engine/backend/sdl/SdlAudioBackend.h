// The desktop sound back end on SDL_mixer: one music stream and mixed effect channels
// (.ogg, and whatever else SDL_mixer reads).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    static constexpr int CHANNEL_COUNT = 32;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the audio device. False (one log line) when there is none; every call then
    // plays nothing, so the game runs silent rather than failing.
    bool open();
    bool isOpen() const { return open_; }

    bool preloadMusic(const std::string& fullPath) override;
    bool playMusic(const std::string& fullPath, bool loop, float volume) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    bool preloadEffect(const std::string& fullPath) override;
    void unloadEffect(const std::string& fullPath) override;
    bool playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch, float pan,
                    float volume) override;
    void stopEffect(unsigned handle) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void setEffectVolume(unsigned handle, float volume) override;
    bool isEffectActive(unsigned handle) const override;

  private:
    Mix_Music* music(const std::string& fullPath);
    Mix_Chunk* chunk(const std::string& fullPath);
    // The channel still playing the handle's effect, or -1.
    int channelOf(unsigned handle) const;

    bool open_ = false;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which handle last started on each channel; a channel reused by a later effect no
    // longer answers to the old handle.
    std::vector<unsigned> channelOwner_ = std::vector<unsigned>(CHANNEL_COUNT, 0);
    std::map<unsigned, int> channels_;
    bool pitchWarned_ = false;
};

}  // namespace engine
