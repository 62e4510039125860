// The recording audio back end: a log of requests and the state they leave, on the
// engine clock (virtual under the headless harness).
#include "engine/headless/RecordingAudioBackend.h"

#include "audio/Mixer.h"
#include "engine/Clock.h"

namespace engine {

namespace {
double now() {
    return double(Clock::nowMilliseconds()) / 1000.0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction below would wrap for a suffix longer than
    // the text. An empty suffix matches every path.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

RecordingAudioBackend::RecordingAudioBackend() : mixer_(std::make_unique<Mixer>(44100)) {}

RecordingAudioBackend::~RecordingAudioBackend() = default;

// Clips are looked up when a sound is played, so a clip has to be set before the play request that
// should use it.
void RecordingAudioBackend::setClip(const std::string& fullPath,
                                    std::shared_ptr<const AudioClip> clip) {
    clips_[fullPath] = std::move(clip);
}

// Two 16-bit samples per frame, so 100 frames give 200 values. Whether an effect has finished goes
// by the engine clock, not by how much was rendered here.
std::vector<int16_t> RecordingAudioBackend::renderMix(size_t frames) {
    std::vector<int16_t> out(frames * 2);
    mixer_->mix(out.data(), frames, 2);
    return out;
}

// A path without a clip gives null, and the play methods pass that on to the mixer while still
// recording the request.
std::shared_ptr<const AudioClip> RecordingAudioBackend::clipOf(const std::string& fullPath) const {
    auto found = clips_.find(fullPath);
    return found == clips_.end() ? nullptr : found->second;
}

void RecordingAudioBackend::record(Kind kind, const std::string& path, unsigned handle, bool loop,
                                   float pitch, float pan, float volume) {
    // Only the latest EVENT_WINDOW events are kept. The totals in counts_ are not reduced when an
    // old event drops out, so countOf covers everything since clearEvents while eventsOf sees just
    // the window.
    if (events_.size() >= EVENT_WINDOW) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(Event{kind, now(), path, handle, loop, pitch, pan, volume});
    ++counts_[{kind, path}];
}

void RecordingAudioBackend::clearEvents() {
    events_.clear();
    counts_.clear();
    dropped_ = 0;
}

// Adds up every path that ends in the suffix, so files of the same name in different folders are
// counted together.
size_t RecordingAudioBackend::countOf(Kind kind, const std::string& pathSuffix) const {
    size_t count = 0;
    for (const auto& entry : counts_) {
        if (entry.first.first == kind && endsWith(entry.first.second, pathSuffix))
            count += entry.second;
    }
    return count;
}

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::eventsOf(
    Kind kind, const std::string& pathSuffix) const {
    std::vector<Event> found;
    for (const Event& event : events_) {
        if (event.kind == kind && endsWith(event.path, pathSuffix))
            found.push_back(event);
    }
    return found;
}

// One duration serves all effects, whatever their clip or pitch. With a duration of 1 s, an effect
// started at 10.0, paused at 10.4 and resumed at 12.0 has 0.4 s banked and finishes at 12.6.
// Looping and paused effects never finish.
bool RecordingAudioBackend::hasFinished(const Effect& effect) const {
    if (effect.loop || effect.paused)
        return false;
    return effect.playedSeconds + (now() - effect.startSeconds) >= effectDurationSeconds_;
}

std::vector<unsigned> RecordingAudioBackend::activeEffects() const {
    std::vector<unsigned> handles;
    for (const auto& entry : effects_) {
        if (!hasFinished(entry.second))
            handles.push_back(entry.first);
    }
    return handles;
}

// Returns -1 for a handle that is unknown or whose effect has finished, even if its entry is still
// in the map.
float RecordingAudioBackend::getEffectVolume(unsigned handle) const {
    auto found = effects_.find(handle);
    return found == effects_.end() || hasFinished(found->second) ? -1 : found->second.volume;
}

bool RecordingAudioBackend::isEffectLooping(unsigned handle) const {
    auto found = effects_.find(handle);
    return found != effects_.end() && found->second.loop;
}

bool RecordingAudioBackend::preloadMusic(const std::string& fullPath) {
    record(Kind::MUSIC_PRELOAD, fullPath);
    return true;
}

// Replaces the current music's state outright and clears a pause left from it. Reports success
// even when no clip is set for the path.
bool RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop, float volume) {
    musicPath_ = fullPath;
    musicLoop_ = loop;
    musicPaused_ = false;
    musicVolume_ = volume;
    mixer_->playMusic(clipOf(fullPath), loop, volume);
    record(Kind::MUSIC_PLAY, fullPath, 0, loop, 1, 0, volume);
    return true;
}

void RecordingAudioBackend::stopMusic() {
    mixer_->stopMusic();
    // Recorded before the path is cleared, so that the event names the music that was stopped.
    // With no music the event is still logged, with an empty path.
    record(Kind::MUSIC_STOP, musicPath_);
    musicPath_.clear();
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    if (musicPath_.empty())
        return;
    musicPaused_ = true;
    mixer_->pauseMusic();
    record(Kind::MUSIC_PAUSE, musicPath_);
}

// Resuming music that is not paused leaves no event, whereas pausing twice logs two.
void RecordingAudioBackend::resumeMusic() {
    if (musicPath_.empty() || !musicPaused_)
        return;
    musicPaused_ = false;
    mixer_->resumeMusic();
    record(Kind::MUSIC_RESUME, musicPath_);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    mixer_->setMusicVolume(volume);
    record(Kind::MUSIC_VOLUME, musicPath_, 0, false, 1, 0, volume);
}

bool RecordingAudioBackend::isMusicPlaying() const {
    // Non-looping music has no known length here: it counts as playing until stopped.
    return !musicPath_.empty() && !musicPaused_;
}

bool RecordingAudioBackend::preloadEffect(const std::string& fullPath) {
    record(Kind::EFFECT_PRELOAD, fullPath);
    return true;
}

void RecordingAudioBackend::unloadEffect(const std::string& fullPath) {
    auto clip = clipOf(fullPath);
    // The mixer finds what to stop by the clip's address. The clip stays in clips_, so a later
    // play of the path finds it again.
    if (clip)
        mixer_->stopClip(clip.get());
    record(Kind::EFFECT_UNLOAD, fullPath);
}

bool RecordingAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop,
                                       float pitch, float pan, float volume) {
    // Finished effects are forgotten so long runs do not accumulate them.
    for (auto it = effects_.begin(); it != effects_.end();) {
        // erase already returns the next entry, so the loop header has no increment. This is the
        // only place finished effects are purged; until the next play they stay in the map, which
        // is why the queries test hasFinished.
        it = hasFinished(it->second) ? effects_.erase(it) : std::next(it);
    }
    // The caller chooses the handle, and reusing one overwrites its previous entry.
    effects_[handle] = Effect{fullPath, loop, volume, now(), 0, false};
    mixer_->playEffect(handle, clipOf(fullPath), loop, pitch, pan, volume);
    record(Kind::EFFECT_PLAY, fullPath, handle, loop, pitch, pan, volume);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned handle) {
    auto found = effects_.find(handle);
    if (found == effects_.end())
        return;
    mixer_->stopEffect(handle);
    // The event copies its path from the entry, so it has to be recorded before the erase.
    record(Kind::EFFECT_STOP, found->second.path, handle);
    effects_.erase(found);
}

void RecordingAudioBackend::pauseEffect(unsigned handle) {
    auto found = effects_.find(handle);
    if (found == effects_.end() || found->second.paused || hasFinished(found->second))
        return;
    Effect& effect = found->second;
    // Banks the time played so far, because startSeconds is set anew on resume and the paused
    // stretch must not count.
    effect.playedSeconds += now() - effect.startSeconds;
    effect.paused = true;
    mixer_->pauseEffect(handle);
    record(Kind::EFFECT_PAUSE, effect.path, handle);
}

void RecordingAudioBackend::resumeEffect(unsigned handle) {
    auto found = effects_.find(handle);
    if (found == effects_.end() || !found->second.paused)
        return;
    found->second.paused = false;
    found->second.startSeconds = now();
    mixer_->resumeEffect(handle);
    record(Kind::EFFECT_RESUME, found->second.path, handle);
}

void RecordingAudioBackend::setEffectVolume(unsigned handle, float volume) {
    auto found = effects_.find(handle);
    if (found == effects_.end())
        return;
    found->second.volume = volume;
    mixer_->setEffectVolume(handle, volume);
    // The 1 and 0 fill the event's pitch and pan and are not the values the effect was played
    // with, which are not kept in its entry.
    record(Kind::EFFECT_VOLUME, found->second.path, handle, found->second.loop, 1, 0, volume);
}

// A paused effect still counts as active, since hasFinished is false for it.
bool RecordingAudioBackend::isEffectActive(unsigned handle) const {
    auto found = effects_.find(handle);
    return found != effects_.end() && !hasFinished(found->second);
}

std::unique_ptr<AudioBackend> makeDefaultAudioBackend() {
    return std::make_unique<RecordingAudioBackend>();
}

}  // namespace engine
