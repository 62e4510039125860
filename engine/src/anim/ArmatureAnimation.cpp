// Movement playing of armatures: time, loop passes, frame events and movement callbacks,
// safe against callbacks that play another movement or remove the armature.
#include "engine/ArmatureAnimation.h"

#include <cmath>

#include "engine/Armature.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// Advances the current movement in update() and turns the stretch of time just passed into
// callbacks. The play calls only set state through start(); START, frame events and completion are
// sent by later updates. Each start or stop raises serial_, and update() and scanEvents() compare
// it after a callback to leave once their movement is no longer the current one. The constant
// bounds how many loop passes one update walks, so a large dt over a tiny duration cannot stall
// the frame.
constexpr long ARMATURE_MAX_PASSES_PER_UPDATE = 1000;

}  // namespace

void ArmatureAnimation::start(const ArmatureDataManager::Movement* movement, int index, int loop) {
    movement_ = movement;
    movementIndex_ = index;
    // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
    loop_ = loop < 0 ? movement->loop : loop > 0;
    paused_ = false;
    complete_ = false;
    startPending_ = true;
    elapsedSeconds_ = 0;
    ++serial_;
}

// An unknown name is reported and leaves the movement that is playing untouched.
void ArmatureAnimation::play(const std::string& movementName, int durationToFrames, int loop) {
    const ArmatureDataManager::Movement* movement =
        data_ ? data_->findMovement(movementName) : nullptr;
    if (!movement) {
        StrictContent::reportMissing("movement", data_ ? data_->projectPath : "",
                                     (data_ ? data_->name + "/" : "") + movementName);
        return;
    }
    // findMovement() returns a pointer into data_->movements, so the distance from its first
    // element is the index.
    start(movement, static_cast<int>(movement - data_->movements.data()), loop);
}

void ArmatureAnimation::playWithIndex(int movementIndex, int durationToFrames, int loop) {
    if (!data_ || movementIndex < 0 ||
        static_cast<size_t>(movementIndex) >= data_->movements.size()) {
        StrictContent::reportMissing(
            "movement", data_ ? data_->projectPath : "",
            (data_ ? data_->name + "/" : "") + "#" + std::to_string(movementIndex));
        return;
    }
    start(&data_->movements[static_cast<size_t>(movementIndex)], movementIndex, loop);
}

void ArmatureAnimation::stop() {
    // The time is left as it is; getCurrentTime() gives 0 while there is no movement.
    movement_ = nullptr;
    movementIndex_ = -1;
    startPending_ = false;
    complete_ = false;
    ++serial_;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return movement_ ? movement_->name : none;
}

size_t ArmatureAnimation::getMovementCount() const {
    return data_ ? data_->movements.size() : 0;
}

float ArmatureAnimation::getCurrentTime() const {
    if (!movement_ || movement_->durationSeconds <= 0)
        return 0;
    if (!loop_)
        return std::min(elapsedSeconds_, movement_->durationSeconds);
    return std::fmod(elapsedSeconds_, movement_->durationSeconds);
}

void ArmatureAnimation::scanEvents(float fromSeconds, float toSeconds, bool includeFrom,
                                   unsigned serial) {
    // The movement may change in a callback: walk a copy of the pointer and stop on a change.
    const ArmatureDataManager::Movement* movement = movement_;
    for (const ArmatureDataManager::FrameEvent& event : movement->events) {
        bool after =
            includeFrom ? event.timeSeconds >= fromSeconds : event.timeSeconds > fromSeconds;
        if (!after || event.timeSeconds > toSeconds)
            continue;
        // The local copy stays alive if the callback sets another callback while it runs.
        FrameEventCallback callback = frameCallback_;
        if (callback)
            callback(armature_, event.name, event.timeSeconds);
        if (serial != serial_)
            return;
    }
}

void ArmatureAnimation::update(float dt) {
    if (!movement_ || paused_ || dt < 0)
        return;
    // A callback may remove and release the armature, which owns this player.
    RefPtr<Armature> keep(armature_);
    unsigned serial = serial_;
    // Copied, since movement_ may be null or point elsewhere once a callback has run.
    const std::string name = movement_->name;
    auto notify = [&](MovementEventType type) {
        MovementEventCallback callback = movementCallback_;
        if (callback)
            callback(armature_, type, name);
        return serial == serial_;
    };

    bool firstFrame = startPending_;
    if (startPending_) {
        startPending_ = false;
        if (!notify(MovementEventType::START))
            return;
    }
    if (complete_)
        return;

    float duration = movement_->durationSeconds;
    float from = elapsedSeconds_;
    float to = from + dt * speedScale_;
    if (duration <= 0) {
        // A zero-length movement is over on its first frame, looping or not.
        scanEvents(0, 0, true, serial);
        if (serial != serial_)
            return;
        // Set before the callback: a play() inside it clears the flag again, and setting it
        // afterwards would end the new movement.
        complete_ = true;
        notify(MovementEventType::COMPLETE);
        return;
    }
    if (!loop_) {
        // The time is stored before events are sent, so a callback that restarts does not get its
        // zeroed time overwritten.
        elapsedSeconds_ = std::min(to, duration);
        scanEvents(from, elapsedSeconds_, firstFrame, serial);
        if (serial != serial_)
            return;
        if (to >= duration) {
            complete_ = true;
            notify(MovementEventType::COMPLETE);
        }
        return;
    }
    elapsedSeconds_ = to;
    // With duration 1, going from 0.75 to 1.25 gives passes 0 and 1: events in (0.75, 1],
    // LOOP_COMPLETE, then events in [0, 0.25].
    long firstPass = static_cast<long>(std::floor(from / duration));
    long lastPass = static_cast<long>(std::floor(to / duration));
    // Older passes are dropped and the first one kept is scanned whole, from its time 0 inclusive.
    if (lastPass - firstPass > ARMATURE_MAX_PASSES_PER_UPDATE) {
        firstPass = lastPass - ARMATURE_MAX_PASSES_PER_UPDATE;
        firstFrame = true;
    }
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        float passStart = static_cast<float>(pass) * duration;
        bool first = pass == firstPass;
        float low = first ? from - passStart : 0;
        float high = pass == lastPass ? to - passStart : duration;
        if (first && firstFrame)
            low = 0;
        scanEvents(low, high, !first || firstFrame, serial);
        if (serial != serial_)
            return;
        if (pass < lastPass && !notify(MovementEventType::LOOP_COMPLETE))
            return;
    }
}

}  // namespace engine
