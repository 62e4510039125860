// Background music and sound effects for the game, played through the installed back
// end: the recording one by default (tests, headless runs), SDL_mixer in the desktop game.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    // Returned by playEffect when nothing started.
    static constexpr unsigned INVALID_HANDLE = 0;

    static AudioEngine* getInstance();

    // Installs a back end (null: a fresh recording one); stops and forgets every sound.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();
    // Stops everything, restores full volumes and installs a fresh recording back end.
    void reset();

    // --- Music -----------------------------------------------------------------------------
    // Paths are found through FileUtils; a missing file plays nothing and is reported once
    // through StrictContent.
    void preloadBackgroundMusic(const std::string& path);
    // Replaces what plays.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops; the file stays loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    // 0..1 (clamped); applies at once to the music playing.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // --- Effects ---------------------------------------------------------------------------
    void preloadEffect(const std::string& path);
    // Starts an effect and returns its handle (never 0 for a started effect; 0 when the
    // file is missing or cannot play). Gain 0..1 scales the effects volume.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // A stale or unknown handle is ignored.
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    // 0..1 (clamped); applies at once to every effect playing, looping ones included.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Stops the effects playing that file and frees it.
    void unloadEffect(const std::string& path);
    // True while the effect plays or is paused.
    bool isEffectPlaying(unsigned handle);
    // Effects started and not yet finished or stopped.
    size_t getActiveEffectCount();

  private:
    struct Effect {
        std::string fullPath;
        float gain;
    };

    AudioEngine() = default;
    // The full path of a sound file, or "" (reported once) when it is missing.
    std::string resolve(const std::string& path);
    // Forgets effects that finished on their own.
    void prune();

    std::unique_ptr<AudioBackend> backend_;
    std::map<unsigned, Effect> effects_;
    unsigned nextHandle_ = 1;
    std::string musicPath_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine
