// One animation placed on a track of a skeleton node: current or queued, with listeners
// that concern this entry only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/SkeletonData.h"

namespace engine {

class TrackEntry : public Ref {
  public:
    using Listener = std::function<void(TrackEntry* entry)>;
    using EventListener = std::function<void(TrackEntry* entry, const SkeletonData::Event& event)>;

    int getTrackIndex() const { return trackIndex_; }
    const std::string& getAnimationName() const { return animation_->name; }
    float getAnimationDuration() const { return animation_->durationSeconds; }
    bool getLoop() const { return loop_; }
    // Seconds on the previous entry's clock at which a queued entry takes over.
    float getDelay() const { return startAtSeconds_; }
    // Seconds since the entry became current (negative while a delay on an empty track runs).
    float getTrackTime() const { return trackTimeSeconds_; }
    // Position inside the animation: wraps for looping entries, holds at the end otherwise.
    float getAnimationTime() const;
    // Completed passes (1 at most for a non-looping entry).
    int getCompleteCount() const { return completeCount_; }
    bool isCurrent() const { return current_; }
    bool hasEnded() const { return ended_; }

    // Replacing a listener from inside any callback is safe: the new one serves the next event.
    void setStartListener(Listener listener) { startListener_ = std::move(listener); }
    void setEndListener(Listener listener) { endListener_ = std::move(listener); }
    void setCompleteListener(Listener listener) { completeListener_ = std::move(listener); }
    void setEventListener(EventListener listener) { eventListener_ = std::move(listener); }

  private:
    friend class SkeletonAnimation;
    TrackEntry() = default;

    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive with the entry
    const SkeletonData::Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    bool loop_ = false;
    float startAtSeconds_ = 0;
    float trackTimeSeconds_ = 0;
    // Track time already scanned for events; below zero until the first update.
    float scannedSeconds_ = -1;
    int completeCount_ = 0;
    bool current_ = false;
    bool ended_ = false;

    Listener startListener_;
    Listener endListener_;
    Listener completeListener_;
    EventListener eventListener_;
};

}  // namespace engine
