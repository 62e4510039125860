// Timers and per-frame updates of every target, run once per frame after the actions.
// Targets are plain pointers: nodes pause their targets while off the running scene,
// other targets are never paused unless asked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Stepped at the start of every update, before any timer.
    void setActionManager(ActionManager* actionManager) { actionManager_ = actionManager; }

    // First call after delaySeconds + intervalSeconds, then every intervalSeconds;
    // repeat N gives N + 1 calls. The callback receives the time since its previous call
    // (since scheduling for the first). Scheduling a key that is still pending replaces
    // it and restarts its wait. `paused` applies when the target has no pause state yet.
    void schedule(const Callback& callback, void* target, float intervalSeconds, unsigned repeat,
                  float delaySeconds, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float intervalSeconds, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Called every frame with the frame's dt, in registration order, before the timers.
    void scheduleUpdate(void* target, const Callback& callback, bool paused);
    void unscheduleUpdate(void* target);

    // Timers and the per-frame update of the target; never touches actions.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Steps the action manager, then per-frame updates, then interval timers.
    void update(float dt);

  private:
    struct TargetState {
        bool paused = false;
    };
    struct Timer;
    struct Update;
    struct TargetEntry {
        std::shared_ptr<TargetState> state;
        std::unordered_map<std::string, std::shared_ptr<Timer>> timers;
        std::shared_ptr<Update> update;
    };

    TargetEntry& entryFor(void* target, bool paused);
    void purge();
    void runTimer(Timer& timer, float dt);

    ActionManager* actionManager_ = nullptr;
    std::unordered_map<const void*, TargetEntry> targets_;
    // Creation order, so timers of one frame fire in a reproducible order.
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    bool needsPurge_ = false;
};

}  // namespace engine
