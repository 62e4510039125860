// Interval timers and per-frame updates, stepped once per frame after the actions.
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"

namespace engine {

namespace {
// Frame times are floats; accumulated sums may land a hair short of a threshold.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

struct Scheduler::Timer {
    void* target;
    std::string key;
    std::shared_ptr<TargetState> state;
    std::shared_ptr<Callback> callback;
    double intervalSeconds = 0;
    double delaySeconds = 0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    double elapsedSeconds = 0;
    double sinceLastCallSeconds = 0;
    // Bumped when the timer is scheduled again, so a callback that reschedules its own
    // key does not have the old bookkeeping applied to the new wait.
    unsigned generation = 0;
    // Like an action, a timer's first update counts from 0: the time before it was
    // scheduled is not its own.
    bool fresh = true;
    bool removed = false;
};

struct Scheduler::Update {
    void* target;
    std::shared_ptr<TargetState> state;
    std::shared_ptr<Callback> callback;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry& Scheduler::entryFor(void* target, bool paused) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        TargetEntry entry;
        entry.state = std::make_shared<TargetState>();
        entry.state->paused = paused;
        it = targets_.emplace(target, std::move(entry)).first;
    }
    return it->second;
}

void Scheduler::schedule(const Callback& callback, void* target, float intervalSeconds,
                         unsigned repeat, float delaySeconds, bool paused, const std::string& key) {
    TargetEntry& entry = entryFor(target, paused);
    std::shared_ptr<Timer>& slot = entry.timers[key];
    if (!slot || slot->removed) {
        slot = std::make_shared<Timer>();
        slot->target = target;
        slot->key = key;
        slot->state = entry.state;
        timers_.push_back(slot);
    }
    // A pending timer of the same key starts its whole wait again.
    Timer& timer = *slot;
    timer.callback = std::make_shared<Callback>(callback);
    timer.intervalSeconds = std::max(0.0f, intervalSeconds);
    timer.delaySeconds = std::max(0.0f, delaySeconds);
    timer.repeat = repeat;
    timer.timesFired = 0;
    timer.elapsedSeconds = 0;
    timer.sinceLastCallSeconds = 0;
    ++timer.generation;
    timer.fresh = true;
}

void Scheduler::schedule(const Callback& callback, void* target, float intervalSeconds, bool paused,
                         const std::string& key) {
    schedule(callback, target, intervalSeconds, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    auto timer = it->second.timers.find(key);
    if (timer == it->second.timers.end())
        return;
    timer->second->removed = true;
    it->second.timers.erase(timer);
    needsPurge_ = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return false;
    auto timer = it->second.timers.find(key);
    return timer != it->second.timers.end() && !timer->second->removed;
}

void Scheduler::scheduleUpdate(void* target, const Callback& callback, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update && !entry.update->removed) {
        entry.update->callback = std::make_shared<Callback>(callback);
        return;
    }
    entry.update = std::make_shared<Update>();
    entry.update->target = target;
    entry.update->state = entry.state;
    entry.update->callback = std::make_shared<Callback>(callback);
    updates_.push_back(entry.update);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update)
        return;
    it->second.update->removed = true;
    it->second.update.reset();
    needsPurge_ = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    for (auto& timer : it->second.timers)
        timer.second->removed = true;
    if (it->second.update)
        it->second.update->removed = true;
    targets_.erase(it);
    needsPurge_ = true;
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_)
        timer->removed = true;
    for (auto& update : updates_)
        update->removed = true;
    targets_.clear();
    needsPurge_ = true;
}

void Scheduler::pauseTarget(void* target) {
    entryFor(target, true).state->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end())
        it->second.state->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.state->paused;
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsedSeconds += dt;
    timer.sinceLastCallSeconds += dt;
    // Leftover time carries over to the next wait, so long-running clocks do not drift.
    while (!timer.removed && !timer.state->paused) {
        double wait = timer.intervalSeconds + (timer.timesFired == 0 ? timer.delaySeconds : 0);
        if (timer.elapsedSeconds + TIME_EPSILON < wait)
            break;
        timer.elapsedSeconds = std::max(0.0, timer.elapsedSeconds - wait);
        float sinceLast = static_cast<float>(timer.sinceLastCallSeconds);
        timer.sinceLastCallSeconds = 0;
        ++timer.timesFired;
        bool last = timer.repeat != REPEAT_FOREVER && timer.timesFired > timer.repeat;
        unsigned generation = timer.generation;
        if (last) {
            // Unschedule before the call, so the callback may schedule the key again.
            unschedule(timer.key, timer.target);
        }
        std::shared_ptr<Callback> callback = timer.callback;
        if (*callback)
            (*callback)(sinceLast);
        if (last || timer.generation != generation)
            break;
        // A zero interval fires at most once per frame.
        if (timer.intervalSeconds <= 0) {
            timer.elapsedSeconds = 0;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    if (actionManager_)
        actionManager_->update(dt);

    // Entries added during this update wait for the next frame. The lists keep every entry
    // until the purge at the end, so an entry outlives its own callback; only the callback
    // is held, since scheduling again replaces it.
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        const Update& update = *updates_[i];
        if (update.removed || update.state->paused)
            continue;
        std::shared_ptr<Callback> callback = update.callback;
        if (*callback)
            (*callback)(dt);
    }

    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& timer = *timers_[i];
        if (timer.removed || timer.state->paused)
            continue;
        bool fresh = timer.fresh;
        timer.fresh = false;
        runTimer(timer, fresh ? 0.0f : dt);
    }

    if (needsPurge_)
        purge();
}

void Scheduler::purge() {
    needsPurge_ = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
        timers_.end());
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }),
        updates_.end());
}

}  // namespace engine
