// A node playing skeletal animations from a skeleton file: tracks of current and queued
// entries, start / end / complete / event listeners per node and per entry, skins and time
// scale. It animates itself every frame while it runs, poses its bones once per drawn frame
// and draws its slots' pictures from the atlas (a file without parts draws a stand-in).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonPose.h"
#include "engine/Texture2D.h"
#include "engine/TrackEntry.h"

namespace engine {

class DrawnImageCache;

class SkeletonAnimation : public Node {
  public:
    using Listener = TrackEntry::Listener;
    using EventListener = TrackEntry::EventListener;

    // Null when the skeleton file is missing or damaged (reported); `scale` sizes the figure.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath,
                                                 const std::string& atlasPath, float scale = 1);
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    // For subclasses that build themselves in init().
    bool initWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                          float scale = 1);

    // Makes `name` the track's current entry at once: the queued entries of the track are
    // dropped, the replaced entry ends. A missing name is reported and changes nothing
    // (null is returned).
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues `name` after the track's last entry. delaySeconds <= 0: it takes over when that
    // entry reaches its end (of the current pass when it loops), plus the delay; > 0: that
    // many seconds after the previous entry started. On an empty track it starts at once,
    // after a positive delay. A missing name is reported and changes nothing (null).
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop,
                             float delaySeconds = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    // Ends every current entry and drops every queue.
    void clearTracks();
    void clearTrack(int trackIndex = 0);

    // Node-wide listeners, called after the entry's own listener for the same happening.
    // Start: an entry becomes current. Complete: an entry reaches its end (every pass when it
    // loops). End: an entry stops being current (replaced, superseded by the queued entry,
    // cleared), and also a non-looping entry with nothing queued when it finishes, right after
    // its complete. Event: a keyed event is crossed.
    void setStartListener(Listener listener) { startListener_ = std::move(listener); }
    void setEndListener(Listener listener) { endListener_ = std::move(listener); }
    void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }
    void setEventListener(EventListener listener) { eventListener_ = std::move(listener); }
    // The same, for one entry only (null entries are ignored).
    void setTrackStartListener(TrackEntry* entry, Listener listener);
    void setTrackEndListener(TrackEntry* entry, Listener listener);
    void setTrackCompleteListener(TrackEntry* entry, Listener listener);
    void setTrackEventListener(TrackEntry* entry, EventListener listener);

    // False (reported) for a skin the file does not have; the current skin stays.
    bool setSkin(const std::string& skinName);
    const std::string& getSkin() const { return skinName_; }
    // Multiplies the time every track advances by; negative values count as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float getTimeScale() const { return timeScale_; }
    // Resets the pose at once; a running animation poses the figure again on its next frame.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // The current pose (posed first when an animation moved it since).
    const SkeletonPose& getPose();

    // The animation's data, or null (no report: callers probe with it).
    const SkeletonData::Animation* findAnimation(const std::string& name) const;
    // Seconds; 0 and reported when the name is missing.
    float getAnimationDuration(const std::string& name) const;
    const std::shared_ptr<const SkeletonData>& getSkeletonData() const { return data_; }
    float getSkeletonScale() const { return scale_; }
    // The animation the figure shows: the first track's current entry, else the last one
    // that played.
    const std::string& getShownAnimationName() const { return shownAnimation_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    enum class Happening { START, END, COMPLETE, EVENT };
    struct Pending {
        Happening happening;
        RefPtr<TrackEntry> entry;
        const SkeletonData::Event* event;
    };
    struct Track {
        RefPtr<TrackEntry> current;
        std::deque<RefPtr<TrackEntry>> queue;
        // The entry that was current last: an emptied track keeps posing its last frame.
        RefPtr<TrackEntry> shown;
    };

    TrackEntry* makeEntry(int trackIndex, const std::string& name, bool loop);
    void makeCurrent(Track& track, TrackEntry* entry);
    void endEntry(TrackEntry* entry);
    void advanceTrack(Track& track, float dt);
    // Queues the events and completions the entry crosses moving its clock to `toSeconds`.
    void scanEntry(TrackEntry* entry, float toSeconds);
    void post(Happening happening, TrackEntry* entry, const SkeletonData::Event* event = nullptr);
    // Calls the listeners of every pending happening, in order; re-entrant calls only queue.
    void drain();
    // Poses from the setup pose and every track's current entry, when the tracks moved.
    void updatePose();
    Texture2D* pageTexture(size_t page);

    std::shared_ptr<const SkeletonData> data_;
    float scale_ = 1;
    float timeScale_ = 1;
    std::string skinName_;
    int skinIndex_ = -1;
    std::unique_ptr<SkeletonPose> pose_;
    bool poseDirty_ = false;
    // Atlas page textures, loaded on first draw; a page tried and missing stays null.
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<bool> pagesTried_;
    // Per slot: a part drawn the same way on consecutive frames is copied, not resampled.
    std::vector<std::unique_ptr<DrawnImageCache>> slotCaches_;
    std::string shownAnimation_;
    std::map<int, Track> tracks_;
    std::deque<Pending> pending_;
    bool draining_ = false;

    Listener startListener_;
    Listener endListener_;
    Listener completeListener_;
    EventListener eventListener_;
};

}  // namespace engine
