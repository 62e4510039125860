// The movement player of an armature: plays one movement by name or index, loops it or
// runs it once, and reports its start, completion, loop completions and frame events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ArmatureDataManager.h"
#include "engine/Ref.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation : public Ref {
  public:
    using MovementEventCallback = std::function<void(Armature* armature, MovementEventType type,
                                                     const std::string& movementName)>;
    using FrameEventCallback =
        std::function<void(Armature* armature, const std::string& eventName, float timeSeconds)>;

    // Plays a movement from its start. `loop` -1 keeps the movement's own setting, 0 plays it
    // once, 1 loops it. `durationToFrames` (a blend length in older data) is accepted and
    // ignored: our movements switch at once. A missing name or index is reported and leaves
    // the current movement playing.
    void play(const std::string& movementName, int durationToFrames = -1, int loop = -1);
    void playWithIndex(int movementIndex, int durationToFrames = -1, int loop = -1);
    // Stops at the current pose; no callback.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return movement_ != nullptr && !paused_ && !complete_; }
    bool isComplete() const { return complete_; }
    bool isPaused() const { return paused_; }
    // "" before the first play.
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movementIndex_; }
    size_t getMovementCount() const;
    // Seconds into the current pass.
    float getCurrentTime() const;
    void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
    float getSpeedScale() const { return speedScale_; }

    // An empty callback clears it; replacing one from inside a callback is safe.
    void setMovementEventCallFunc(MovementEventCallback callback) {
        movementCallback_ = std::move(callback);
    }
    void setFrameEventCallFunc(FrameEventCallback callback) {
        frameCallback_ = std::move(callback);
    }

    Armature* getArmature() const { return armature_; }
    // Advances the movement by dt seconds (the armature calls this every frame).
    void update(float dt);

  private:
    friend class Armature;
    ArmatureAnimation() = default;
    void start(const ArmatureDataManager::Movement* movement, int index, int loop);
    void scanEvents(float fromSeconds, float toSeconds, bool includeFrom, unsigned serial);

    Armature* armature_ = nullptr;  // the owner; not retained
    std::shared_ptr<const ArmatureDataManager::ArmatureData> data_;
    const ArmatureDataManager::Movement* movement_ = nullptr;
    int movementIndex_ = -1;
    bool loop_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    // Seconds played since the movement started.
    float elapsedSeconds_ = 0;
    float speedScale_ = 1;
    // Changes with every play and stop, so a callback that restarts ends the old scan.
    unsigned serial_ = 0;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

}  // namespace engine
