// The audio back end of tests and headless runs: plays nothing, records the latest
// requests with the engine clock's time (and counts every one by kind and path), and keeps
// the state a listener would hear. Given decoded clips for some paths, it also mixes them
// as the desktop would, for tests of the mix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

struct AudioClip;
class Mixer;

class RecordingAudioBackend : public AudioBackend {
  public:
    RecordingAudioBackend();
    ~RecordingAudioBackend() override;
    RecordingAudioBackend(const RecordingAudioBackend&) = delete;
    RecordingAudioBackend& operator=(const RecordingAudioBackend&) = delete;

    enum class Kind {
        MUSIC_PRELOAD,
        MUSIC_PLAY,
        MUSIC_STOP,
        MUSIC_PAUSE,
        MUSIC_RESUME,
        MUSIC_VOLUME,
        EFFECT_PRELOAD,
        EFFECT_UNLOAD,
        EFFECT_PLAY,
        EFFECT_STOP,
        EFFECT_PAUSE,
        EFFECT_RESUME,
        EFFECT_VOLUME,
    };
    struct Event {
        Kind kind;
        double timeSeconds;  // Clock::nowMilliseconds() / 1000 at the request
        std::string path;    // full path (music and effect plays, preloads)
        unsigned handle;     // effects; 0 for music
        bool loop;
        float pitch;
        float pan;
        float volume;
    };

    // A non-looping effect counts as playing for this long (there is no decoder to tell
    // its real length); looping ones play until stopped.
    void setEffectDurationSeconds(double seconds) { effectDurationSeconds_ = seconds; }

    // A long run keeps the latest requests only, so its memory stays flat; the counts
    // below cover every request since the last clearEvents().
    static constexpr size_t EVENT_WINDOW = 4096;

    // The latest requests (up to EVENT_WINDOW), oldest first.
    const std::deque<Event>& events() const { return events_; }
    void clearEvents();
    // Events of one kind in the window whose path ends with `pathSuffix` ("" matches all).
    std::vector<Event> eventsOf(Kind kind, const std::string& pathSuffix = "") const;
    // Requests of one kind whose path ends with `pathSuffix`, the ones that left the
    // window included.
    size_t countOf(Kind kind, const std::string& pathSuffix = "") const;
    // Requests that fell out of the window.
    size_t droppedEvents() const { return dropped_; }
    // Full path of the music playing or paused ("" when none).
    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getMusicVolume() const { return musicVolume_; }
    // Handles of the effects still active, in start order.
    std::vector<unsigned> activeEffects() const;
    // Volume an active effect plays at now (-1 for an unknown handle).
    float getEffectVolume(unsigned handle) const;
    bool isEffectLooping(unsigned handle) const;

    // The sound a path stands for in the mix (paths without one are silent there).
    void setClip(const std::string& fullPath, std::shared_ptr<const AudioClip> clip);
    // The next `frames` stereo frames of what plays, through the desktop's mixer.
    std::vector<int16_t> renderMix(size_t frames);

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
    struct Effect {
        std::string path;
        bool loop;
        float volume;
        double startSeconds;
        // Time already played before the current pause (or resume point).
        double playedSeconds;
        bool paused;
    };
    void record(Kind kind, const std::string& path = "", unsigned handle = 0, bool loop = false,
                float pitch = 1, float pan = 0, float volume = 1);
    bool hasFinished(const Effect& effect) const;
    std::shared_ptr<const AudioClip> clipOf(const std::string& fullPath) const;

    std::deque<Event> events_;
    size_t dropped_ = 0;
    // Requests by kind and full path; bounded by the sounds the content names.
    std::map<std::pair<Kind, std::string>, size_t> counts_;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    std::map<unsigned, Effect> effects_;
    double effectDurationSeconds_ = 1.0;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
