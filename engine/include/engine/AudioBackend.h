// What the audio engine asks of a sound back end (the recording one of tests and headless
// runs, SDL_mixer on the desktop). Paths arrive resolved; volumes arrive final (0..1,
// the engine's channel volume times the effect's gain).
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // --- Background music: one channel ---------------------------------------------------
    virtual bool preloadMusic(const std::string& fullPath) = 0;
    // Replaces whatever plays. False when the file cannot be played.
    virtual bool playMusic(const std::string& fullPath, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // True while music plays (not paused, not finished).
    virtual bool isMusicPlaying() const = 0;

    // --- Effects: many at once, named by the engine's handles ----------------------------
    virtual bool preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    // Starts an effect under `handle` (never 0, never reused). Pitch 1 is the recorded
    // speed; pan -1 (left) .. 1 (right). False when it cannot be played.
    virtual bool playEffect(unsigned handle, const std::string& fullPath, bool loop, float pitch,
                            float pan, float volume) = 0;
    // These ignore handles that are unknown or already finished.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void setEffectVolume(unsigned handle, float volume) = 0;
    // True while the effect plays or is paused; false once it finished or was stopped.
    virtual bool isEffectActive(unsigned handle) const = 0;
};

// The back end the audio engine starts with and falls back to: the recording one, which
// plays nothing (the desktop installs its own). Built by the headless back end.
std::unique_ptr<AudioBackend> makeDefaultAudioBackend();

}  // namespace engine
