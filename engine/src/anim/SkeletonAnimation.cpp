// Track logic of skeleton nodes: entries becoming current, queued take-overs at the end of
// the previous entry, keyed events and completions crossed by each frame's time, and the
// listeners called after the state has changed.
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/FigureDebug.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"
#include "render/DrawnImageCache.h"

namespace engine {

namespace {

// A very long frame on a very short looping animation must not spin for ever.
constexpr int SKELETON_MAX_PASSES_PER_UPDATE = 1000;
// Bounds how many queued entries one track may go through in a single update, since a chain of
// entries that start at 0 uses up no time. When the bound is reached, the rest of that frame's
// time is dropped.
constexpr int SKELETON_MAX_TAKEOVERS_PER_UPDATE = 64;

}  // namespace

// Maps the entry's clock onto the animation: 0 while a delay still runs on a negative clock, held
// at the end for a one-shot, wrapped for a loop. In a 2 s loop a clock of 5 gives 1, and a clock
// of exactly 4 gives 0, the start and not the end.
float TrackEntry::getAnimationTime() const {
    float duration = animation_->durationSeconds;
    if (trackTimeSeconds_ <= 0 || duration <= 0)
        return 0;
    if (!loop_)
        return std::min(trackTimeSeconds_, duration);
    return std::fmod(trackTimeSeconds_, duration);
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                         const std::string& atlasPath,
                                                         float scale) {
    auto* node = new SkeletonAnimation();
    // A node that failed to load is deleted directly; only a complete one is handed to the
    // autorelease pool.
    if (!node->initWithJsonFile(jsonPath, atlasPath, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    // Entries may outlive the node in a caller's hands: mark them finished without
    // calling listeners, which could reach back into a node being destroyed.
    for (auto& [index, track] : tracks_) {
        if (track.current)
            track.current->current_ = false;
    }
}

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                         float scale) {
    if (!Node::init())
        return false;
    // The loaded data is shared and read-only. What differs between nodes showing the same figure,
    // such as pose, skin, textures and image caches, is kept in the node.
    data_ = SkeletonData::load(jsonPath, atlasPath);
    if (!data_)
        return false;
    scale_ = scale;
    skinName_ = data_->getDefaultSkinName();
    // The index is -1 when the data has no such skin; findAttachment skips a negative index and
    // tries the default skin.
    skinIndex_ = data_->findSkinIndex(skinName_);
    pose_ = std::make_unique<SkeletonPose>(data_);
    pages_.assign(data_->getAtlasPages().size(), RefPtr<Texture2D>());
    pagesTried_.assign(pages_.size(), false);
    slotCaches_.clear();
    // One image cache per slot, in slot order; draw picks the cache by slot index.
    for (size_t i = 0; i < data_->getSlots().size(); ++i)
        slotCaches_.push_back(std::make_unique<DrawnImageCache>());
    // The figure animates itself; the scheduler holds this until the node enters.
    scheduleUpdate();
    return true;
}

const SkeletonData::Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return data_ ? data_->findAnimation(name) : nullptr;
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const SkeletonData::Animation* animation = findAnimation(name);
    if (!animation) {
        // An unknown name is reported and gives 0, the same answer as a zero-length animation.
        // findAnimation tells the two apart and reports nothing.
        StrictContent::reportMissing("animation", data_ ? data_->getJsonPath() : "", name);
        return 0;
    }
    return animation->durationSeconds;
}

// Builds an entry without touching a track, so a bad name or index leaves what is playing as it
// was. The caller places the entry on its track.
TrackEntry* SkeletonAnimation::makeEntry(int trackIndex, const std::string& name, bool loop) {
    const SkeletonData::Animation* animation = findAnimation(name);
    if (!animation) {
        StrictContent::reportMissing("animation", data_ ? data_->getJsonPath() : "", name);
        return nullptr;
    }
    if (trackIndex < 0) {
        log("skeleton \"%s\": track %d does not exist", data_->getJsonPath().c_str(), trackIndex);
        return nullptr;
    }
    auto* entry = new TrackEntry();
    // animation_ points into this data, so the entry takes its own hold on it; a caller may keep
    // the entry after the node is gone.
    entry->data_ = data_;
    entry->animation_ = animation;
    entry->trackIndex_ = trackIndex;
    entry->loop_ = loop;
    entry->autorelease();
    return entry;
}

// Only records what happened, so that the track state is complete before a listener sees it; drain
// makes the calls, in the order of posting. The record refers to the entry by a counted pointer,
// which keeps it alive after its track has let go.
void SkeletonAnimation::post(Happening happening, TrackEntry* entry,
                             const SkeletonData::Event* event) {
    pending_.push_back(Pending{happening, entry, event});
}

// The caller must clear or replace track.current afterwards, not before: until the END is posted,
// the track's reference may be the last one to the entry.
void SkeletonAnimation::endEntry(TrackEntry* entry) {
    entry->current_ = false;
    entry->ended_ = true;
    post(Happening::END, entry);
}

void SkeletonAnimation::makeCurrent(Track& track, TrackEntry* entry) {
    // The old entry's END is posted before the new entry's START, and listeners hear them in that
    // order.
    if (track.current)
        endEntry(track.current.get());
    track.current = entry;
    if (!entry)
        return;
    entry->current_ = true;
    // shown is left in place when current is cleared, so updatePose can go on holding the last
    // pose of an entry that has ended.
    track.shown = entry;
    poseDirty_ = true;
    // Only the first track in the map names the animation for the placeholder figure. begin() is
    // valid because the callers have already put the entry's track in the map.
    if (entry->trackIndex_ == tracks_.begin()->first) {
        shownAnimation_ = entry->getAnimationName();
    }
    post(Happening::START, entry);
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    TrackEntry* entry = makeEntry(trackIndex, name, loop);
    if (!entry)
        return nullptr;
    Track& track = tracks_[trackIndex];
    // Entries still waiting never started, so they leave without an end.
    track.queue.clear();
    makeCurrent(track, entry);
    // Outside a listener, START is delivered here, before the caller has the entry, so a start
    // listener set on the returned entry comes too late for it; the node's own start listener
    // hears it. Inside a listener this call returns at once and the outer drain delivers START
    // later.
    drain();
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                            float delaySeconds) {
    TrackEntry* entry = makeEntry(trackIndex, name, loop);
    if (!entry)
        return nullptr;
    Track& track = tracks_[trackIndex];
    // The new entry follows the last one waiting, or the current one when none waits. That
    // predecessor's clock is the one its start time is measured on.
    TrackEntry* last = !track.queue.empty() ? track.queue.back().get() : track.current.get();
    if (!last) {
        // Nothing plays on the track: start now, the delay running on the entry's own clock.
        entry->trackTimeSeconds_ = delaySeconds > 0 ? -delaySeconds : 0;
        makeCurrent(track, entry);
        drain();
        return entry;
    }
    // A positive delay counts from the predecessor's own start. Zero or less counts from its end:
    // the end of the running pass for a loop, the later of end and present for a one-shot. A 2 s
    // loop at clock 5 ends its pass at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5.
    if (delaySeconds <= 0) {
        float duration = last->getAnimationDuration();
        float elapsed = std::max(0.0f, last->trackTimeSeconds_);
        float endAt = elapsed;
        if (duration > 0) {
            endAt = last->loop_ ? duration * (1 + std::floor(elapsed / duration))
                                : std::max(duration, elapsed);
        }
        delaySeconds += endAt;
    }
    // A delay reaching back before the predecessor's start becomes 0, so the entry takes over as
    // soon as the predecessor is advanced.
    entry->startAtSeconds_ = std::max(0.0f, delaySeconds);
    track.queue.push_back(entry);
    return entry;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    // Looked up with find, because operator[] would create an empty track for each index asked
    // about.
    auto found = tracks_.find(trackIndex);
    return found == tracks_.end() ? nullptr : found->second.current.get();
}

// Waiting entries leave silently and the current one gets an END. The track itself stays in the
// map with its shown entry, so the figure keeps its last pose.
void SkeletonAnimation::clearTrack(int trackIndex) {
    auto found = tracks_.find(trackIndex);
    if (found == tracks_.end())
        return;
    found->second.queue.clear();
    if (found->second.current)
        endEntry(found->second.current.get());
    found->second.current.reset();
    drain();
}

void SkeletonAnimation::clearTracks() {
    for (auto& [index, track] : tracks_) {
        track.queue.clear();
        if (track.current)
            endEntry(track.current.get());
        track.current.reset();
    }
    // Drained once after the loop: a listener may start animations, which can add to tracks_, and
    // must not do so while the loop walks it.
    drain();
}

// A null entry is ignored here and in the three setters below, so the result of a failed
// setAnimation can be passed straight in.
void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, Listener listener) {
    if (entry)
        entry->setStartListener(std::move(listener));
}

void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, Listener listener) {
    if (entry)
        entry->setEndListener(std::move(listener));
}

void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, Listener listener) {
    if (entry)
        entry->setCompleteListener(std::move(listener));
}

void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, EventListener listener) {
    if (entry)
        entry->setEventListener(std::move(listener));
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!data_ || !data_->findSkin(skinName)) {
        StrictContent::reportMissing("skin", data_ ? data_->getJsonPath() : "", skinName);
        return false;
    }
    // Name and index must change together: the placeholder looks the skin up by name, the parts by
    // index. The pose needs no update, since attachments are resolved against the skin at each
    // draw.
    skinName_ = skinName;
    skinIndex_ = data_->findSkinIndex(skinName);
    return true;
}

// Posts the events and completions the clock crosses from the last scanned time up to toSeconds,
// then remembers toSeconds so that nothing is posted twice. A last scanned time below 0 means that
// events at 0 are still to come.
void SkeletonAnimation::scanEntry(TrackEntry* entry, float toSeconds) {
    float from = entry->scannedSeconds_;
    if (toSeconds <= from)
        return;
    entry->scannedSeconds_ = toSeconds;
    if (toSeconds < 0)
        return;
    const SkeletonData::Animation& animation = *entry->animation_;
    float duration = animation.durationSeconds;

    // Events at time t fire when the clock moves from before t to t or later; an event at 0
    // fires on the entry's first frame.
    auto fireEvents = [&](float low, float high, bool includeLow) {
        for (const SkeletonData::Event& event : animation.events) {
            bool after = includeLow ? event.timeSeconds >= low : event.timeSeconds > low;
            if (after && event.timeSeconds <= high)
                post(Happening::EVENT, entry, &event);
        }
    };

    // Handled first because the looping part divides by the duration. A looping entry of zero
    // length also completes just once.
    if (duration <= 0) {
        // A zero-length animation is over as soon as it starts: its events and one completion.
        if (entry->completeCount_ == 0) {
            fireEvents(0, 0, true);
            entry->completeCount_ = 1;
            post(Happening::COMPLETE, entry);
        }
        return;
    }
    if (!entry->loop_) {
        // Having scanned up to the end means the completion is already posted; without this return
        // it would be posted again on each later frame.
        if (from >= duration)
            return;
        fireEvents(std::max(from, 0.0f), std::min(toSeconds, duration), from < 0);
        if (toSeconds >= duration) {
            entry->completeCount_ = 1;
            post(Happening::COMPLETE, entry);
        }
        return;
    }
    // For a 2 s loop moving from 3.5 to 6.5 the passes are 1 to 3: pass 1 is scanned from 1.5 to
    // 2, pass 2 in full and pass 3 from 0 to 0.5, with two completions.
    long firstPass = from < 0 ? 0 : static_cast<long>(std::floor(from / duration));
    long lastPass = static_cast<long>(std::floor(toSeconds / duration));
    if (lastPass - firstPass > SKELETON_MAX_PASSES_PER_UPDATE) {
        firstPass = lastPass - SKELETON_MAX_PASSES_PER_UPDATE;
        // A negative from makes the first pass kept count in full, events at 0 included. The
        // passes skipped before it post no events and do not raise completeCount_.
        from = -1;
    }
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        float passStart = static_cast<float>(pass) * duration;
        bool first = pass == firstPass;
        float low = first ? std::max(0.0f, from - passStart) : 0;
        float high = pass == lastPass ? toSeconds - passStart : duration;
        // A clock that stopped exactly on a boundary has already fired the new pass's events at 0,
        // so the next scan leaves its lower end out. Passes entered during this scan include
        // theirs.
        fireEvents(low, high, !first || from < 0);
        if (pass < lastPass) {
            ++entry->completeCount_;
            post(Happening::COMPLETE, entry);
        }
    }
}

// Spends dt on the track, dividing it between entries when a queued one takes over. With the
// current clock at 1.9, a start time of 2 and dt 0.3, the old entry stops at 2 and the new one
// gets the remaining 0.2.
void SkeletonAnimation::advanceTrack(Track& track, float dt) {
    float remaining = dt;
    for (int takeovers = 0; track.current && takeovers < SKELETON_MAX_TAKEOVERS_PER_UPDATE;
         ++takeovers) {
        TrackEntry* entry = track.current.get();
        float before = entry->trackTimeSeconds_;
        float after = before + remaining;
        TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        if (next && after >= next->startAtSeconds_) {
            // The queued entry takes over exactly at its start time; the rest of the frame
            // is its own.
            float switchAt = std::max(next->startAtSeconds_, before);
            entry->trackTimeSeconds_ = switchAt;
            // Scanned before makeCurrent, so the old entry's last events and completion are heard
            // before its END.
            scanEntry(entry, switchAt);
            remaining = after - switchAt;
            // The queue may hold the only reference, and pop_front would then destroy the entry
            // before the track takes it.
            RefPtr<TrackEntry> keep(next);
            track.queue.pop_front();
            next->trackTimeSeconds_ = 0;
            makeCurrent(track, next);
            continue;
        }
        // No take-over is due in the time left. A finished one-shot with another entry waiting
        // stays current and holds its last frame until the start time.
        entry->trackTimeSeconds_ = after;
        scanEntry(entry, after);
        // A finished one-shot with nothing after it ends, so that waiting callers go on.
        if (!entry->loop_ && track.queue.empty() && entry->completeCount_ > 0) {
            endEntry(entry);
            track.current.reset();
        }
        break;
    }
}

void SkeletonAnimation::update(float dt) {
    if (!data_ || dt <= 0)
        return;
    float scaled = dt * timeScale_;
    // A time scale of zero or below pauses the tracks; they do not run backwards.
    if (scaled <= 0)
        return;
    for (auto& [index, track] : tracks_) {
        // Marked before advancing, because advanceTrack may end the entry and clear current while
        // its last frame still has to be posed.
        if (track.current)
            poseDirty_ = true;
        advanceTrack(track, scaled);
    }
    // Listeners run only after all tracks have advanced, so they may change tracks_ without
    // disturbing the loop above.
    drain();
}

// Delivers the posted happenings, oldest first. A listener may start or clear tracks: the nested
// call returns at the flag and its happenings join the end of the queue, which keeps the order and
// avoids recursion.
void SkeletonAnimation::drain() {
    if (draining_)
        return;
    draining_ = true;
    // A listener may remove (and release) this node: hold it until the queue is empty.
    RefPtr<SkeletonAnimation> self(this);
    while (!pending_.empty()) {
        // Moved out before the calls, since a listener can append to the queue; the local also
        // keeps the entry alive while they run.
        Pending pending = std::move(pending_.front());
        pending_.pop_front();
        TrackEntry* entry = pending.entry.get();
        switch (pending.happening) {
            case Happening::START: {
                // Both listeners are copied first, here and in the cases below. A listener may
                // replace itself, which would destroy the function being run, and a change it
                // makes applies from the next happening on.
                Listener own = entry->startListener_, node = startListener_;
                if (own)
                    own(entry);
                if (node)
                    node(entry);
                break;
            }
            case Happening::END: {
                Listener own = entry->endListener_, node = endListener_;
                if (own)
                    own(entry);
                if (node)
                    node(entry);
                break;
            }
            case Happening::COMPLETE: {
                Listener own = entry->completeListener_, node = completeListener_;
                if (own)
                    own(entry);
                if (node)
                    node(entry);
                break;
            }
            case Happening::EVENT: {
                EventListener own = entry->eventListener_, node = eventListener_;
                // scanEntry is the one place that posts EVENT, with a pointer to an event in the
                // animation data, so the pointer is set here.
                if (own)
                    own(entry, *pending.event);
                if (node)
                    node(entry, *pending.event);
                break;
            }
        }
    }
    // self is still in scope, so the node exists for this write even if a listener dropped the
    // last other reference.
    draining_ = false;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Removal with cleanup cancels the per-frame update; entering again re-arms it.
    scheduleUpdate();
}

// Resets the pose at once but does not mark it dirty. While a track plays, the next update marks
// it and updatePose writes the animation over the reset; the two methods below behave alike.
void SkeletonAnimation::setToSetupPose() {
    if (pose_)
        pose_->setToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    if (pose_)
        pose_->setBonesToSetupPose();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    if (pose_)
        pose_->setSlotsToSetupPose();
}

// Brings the pose up to date first, so bones can be read between an update and the next draw.
// Needs a node whose initialisation succeeded, as pose_ is dereferenced.
const SkeletonPose& SkeletonAnimation::getPose() {
    updatePose();
    return *pose_;
}

// Rebuilds the pose when time or tracks have changed since the last call, so several reads in one
// frame cost one evaluation. Tracks are applied in map order, and a later one overrides the bones
// and slots it has keys for.
void SkeletonAnimation::updatePose() {
    if (!poseDirty_ || !pose_)
        return;
    poseDirty_ = false;
    bool posed = false;
    for (auto& [index, track] : tracks_) {
        // After its end an entry is still posed from shown, at the time where its clock stopped.
        TrackEntry* entry = track.current ? track.current.get() : track.shown.get();
        // A delayed start on an empty track has not begun yet.
        if (!entry || entry->trackTimeSeconds_ < 0)
            continue;
        // The reset waits for the first entry to apply; with nothing to show, the pose stays as it
        // is.
        if (!posed) {
            pose_->setToSetupPose();
            posed = true;
        }
        pose_->apply(*entry->animation_, entry->getAnimationTime());
    }
    // World transforms depend on the final local values, so they are computed once, after the last
    // track.
    if (posed)
        pose_->updateWorldTransforms();
}

Texture2D* SkeletonAnimation::pageTexture(size_t page) {
    if (page >= pages_.size())
        return nullptr;
    // The attempt is recorded before its result is known, so a page that fails to load stays null
    // and is not requested again at each draw.
    if (!pagesTried_[page]) {
        pagesTried_[page] = true;
        pages_[page] = TextureCache::getInstance()->addImage(data_->getAtlasPages()[page]);
    }
    return pages_[page].get();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!data_)
        return;
    // A figure without parts is drawn as a box of its scaled bounds, in the skin's colour if the
    // skin is found and otherwise the node's. No pose is computed for it.
    if (!data_->hasParts()) {
        const SkeletonData::Skin* skin = data_->findSkin(skinName_);
        Rect bounds = data_->getBounds();
        Rect scaled(bounds.origin.x * scale_, bounds.origin.y * scale_, bounds.size.width * scale_,
                    bounds.size.height * scale_);
        renderer.drawPlaceholderFigure(
            transform, scaled, FigureDebug::isEnabled() ? shownAnimation_ : std::string(),
            skin ? skin->color : getDisplayedColor(), getDisplayedOpacity());
        return;
    }
    updatePose();
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    const Color3B& color = getDisplayedColor();
    // Only a to d are scaled: the figure grows about the node's origin while the node's own
    // translation stays put.
    AffineTransform skeletonToWorld = transform;
    skeletonToWorld.a *= scale_;
    skeletonToWorld.b *= scale_;
    skeletonToWorld.c *= scale_;
    skeletonToWorld.d *= scale_;
    const auto& bones = pose_->getBones();
    const auto& slots = pose_->getSlots();
    const auto& slotData = data_->getSlots();
    for (int slotIndex : pose_->getDrawOrder()) {
        const SkeletonPose::SlotState& slot = slots[size_t(slotIndex)];
        const SkeletonData::Attachment* attachment =
            data_->findAttachment(skinIndex_, slotIndex, slot.attachment);
        // Slots showing nothing, attachments without a region and fully transparent slots are
        // skipped before a texture is requested, so a page is loaded only once something on it is
        // drawn.
        if (!attachment || !attachment->region || !(slot.color.a > 0))
            continue;
        Texture2D* texture = pageTexture(attachment->region->page);
        if (!texture)
            continue;
        const SkeletonPose::BoneState& bone = bones[size_t(slotData[size_t(slotIndex)].bone)];
        ImageDrawParams params;
        params.sourcePixels = attachment->region->pixels;
        params.rotated = attachment->region->rotated;
        params.destination = attachment->destination;
        // Easing can carry a keyed colour outside 0..1. Without the clamp, 255 * 1.2 = 306 would
        // not fit the 8-bit channel.
        auto tint = [](uint8_t channel, float factor) {
            return static_cast<uint8_t>(std::lround(channel * std::clamp(factor, 0.0f, 1.0f)));
        };
        params.color = Color3B(tint(color.r, slot.color.r), tint(color.g, slot.color.g),
                               tint(color.b, slot.color.b));
        params.opacity = tint(opacity, slot.color.a);
        params.cache = slotCaches_[size_t(slotIndex)].get();
        // concat applies its right-hand side first: a point goes from the attachment to its bone,
        // then to the skeleton, then through the node's transform.
        renderer.drawImage(skeletonToWorld.concat(bone.world).concat(attachment->local), texture,
                           params);
    }
}

}  // namespace engine
