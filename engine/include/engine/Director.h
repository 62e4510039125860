// The frame loop and the scenes: run, replace, push, pop and fade with the deferred
// switch, window and design sizes, and the engine's scheduler, actions, events and tasks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EventKeyboard.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TaskQueue;
class TransitionFade;

enum class ResolutionPolicy {
    // Uniform scale that shows the whole design canvas, viewport centred.
    SHOW_ALL,
};

class Director {
  public:
    static Director* getInstance();

    // --- Scenes ----------------------------------------------------------------------
    // Enters the scene at once when nothing runs yet; otherwise the same as replaceScene.
    void runWithScene(Scene* scene);
    // These only record the request (the scene is retained); the switch happens at the
    // switch point of the next step, so the caller keeps running in the old scene.
    // Replace: old onExit, cleanup, release; then the new onEnter and
    // onEnterTransitionDidFinish.
    void replaceScene(Scene* scene);
    // Push keeps the covered scene alive (onExit, no cleanup); pop exits, cleans up and
    // releases the top scene and enters the covered one again.
    void pushScene(Scene* scene);
    void popScene();
    // A fade through black of durationSeconds; all input is ignored meanwhile.
    void replaceSceneWithFade(float durationSeconds, Scene* scene);
    // The scene game code works on; during a fade, the incoming scene.
    Scene* getRunningScene() const;
    // The running fade, or null.
    TransitionFade* getTransition() const;
    bool isInTransition() const { return transition_ != nullptr; }
    size_t getSceneStackSize() const { return sceneStack_.size(); }

    // --- Frame loop ------------------------------------------------------------------
    // One whole frame: task queue, queued input, scheduler (actions, per-frame updates,
    // timers), scene switch, draw hook, autorelease pool. Nothing happens while the
    // animation is stopped; the first dt after startAnimation() counts as 0.
    void step(float dt);
    void setAnimationInterval(double intervalSeconds) {
        animationIntervalSeconds_ = intervalSeconds;
    }
    double getAnimationInterval() const { return animationIntervalSeconds_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Called at the draw point of every frame with the scene to draw (a running fade
    // is itself a scene that draws the right one).
    void setDrawHook(std::function<void(Scene*)> hook) { drawHook_ = std::move(hook); }
    unsigned long long getTotalFrames() const { return totalFrames_; }
    // The dt of the current (or last) frame.
    float getDeltaTime() const { return deltaTime_; }

    // --- Sizes -----------------------------------------------------------------------
    void setFrameSize(const Size& framePixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Design size once set; the frame size before.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Frame pixels per design point.
    float getContentScale() const { return scale_; }
    // The part of the frame the design canvas covers, in frame pixels (y up).
    Rect getViewport() const;
    // A frame pixel (origin top-left, y down) to a design point (origin bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& framePixel) const;

    // --- Engine services -------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TaskQueue* getTaskQueue() const { return taskQueue_.get(); }

    // --- Input, delivered at the start of the next step ---------------------------
    void queueTouchBegan(int id, const Vec2& designPoint);
    void queueTouchMoved(int id, const Vec2& designPoint);
    void queueTouchEnded(int id, const Vec2& designPoint);
    void queueTouchCancelled(int id, const Vec2& designPoint);
    void queueKeyPressed(EventKeyboard::KeyCode keyCode);
    void queueKeyReleased(EventKeyboard::KeyCode keyCode);

    // Tests: drops every scene, action, timer, listener, queued task and input, pending
    // autoreleases and the draw hook; frame 1280x720, no design resolution, animating.
    // Pointers to the scheduler, action manager or dispatcher must be fetched again.
    void reset();

  private:
    enum class RequestKind { REPLACE, PUSH, POP, FADE };
    struct Request {
        RequestKind kind;
        RefPtr<Scene> scene;
        float durationSeconds;
    };
    enum class InputKind { BEGAN, MOVED, ENDED, CANCELLED, KEY_PRESSED, KEY_RELEASED };
    struct Input {
        InputKind kind;
        int id;
        Vec2 point;
        EventKeyboard::KeyCode keyCode;
    };

    Director();
    void deliverInput();
    void performSwitches();
    void applyRequest(Request& request);
    void finishTransition();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TaskQueue> taskQueue_;

    // Bottom to top; the back is the running scene.
    std::vector<RefPtr<Scene>> sceneStack_;
    std::deque<Request> requests_;
    RefPtr<TransitionFade> transition_;
    std::deque<Input> input_;

    Size frameSize_;
    Size designSize_;
    bool hasDesignResolution_ = false;
    float scale_ = 1;
    double animationIntervalSeconds_ = 1.0 / 60;
    bool animating_ = true;
    bool nextDeltaIsZero_ = false;
    float deltaTime_ = 0;
    unsigned long long totalFrames_ = 0;
    std::function<void(Scene*)> drawHook_;
};

}  // namespace engine
