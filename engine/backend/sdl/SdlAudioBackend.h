// The desktop sound back end: SDL_mixer decodes the files (.ogg, .wav, whatever it reads)
// and owns the device; the engine's own mixer sums music and effects with headroom and a
// limiter, so that overlapping sounds never clip.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

struct AudioClip;
class Mixer;

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the audio device. False (one log line) when there is none; every call then
    // plays nothing, so the game runs silent rather than failing.
    bool open();
    bool isOpen() const { return open_; }
    // The mixer feeding the device (null before open).
    Mixer* getMixer() const { return mixer_.get(); }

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
    // The decoded file (cached), or null (logged) when it cannot be read.
    std::shared_ptr<const AudioClip> clip(const std::string& fullPath, const char* what);
    static void feed(void* self, unsigned char* stream, int length);

    bool open_ = false;
    int channels_ = 2;
    std::unique_ptr<Mixer> mixer_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
