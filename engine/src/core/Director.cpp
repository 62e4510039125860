// The director: the frame loop, the scene stack with its deferred switch, the fade,
// window and design sizes, and the input queue.
#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionFade.h"

namespace engine {

namespace {
const Size DEFAULT_FRAME_SIZE(1280, 720);
}

Director* Director::getInstance() {
    // Never destroyed: nodes released while statics go away still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      taskQueue_(std::make_unique<TaskQueue>()),
      frameSize_(DEFAULT_FRAME_SIZE) {
    // The scheduler is handed a plain pointer to a manager this class owns, so whoever replaces
    // actionManager_ must pass the new pointer on, as reset() does.
    scheduler_->setActionManager(actionManager_.get());
}

// --- Scenes ------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene given");
        return;
    }
    // Only the very first scene enters at once. With a scene on the stack or a fade running, the
    // call turns into a queued replace.
    if (!sceneStack_.empty() || transition_) {
        replaceScene(scene);
        return;
    }
    // On the stack first, so getRunningScene() already answers this scene inside its own
    // onEnter().
    sceneStack_.push_back(scene);
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    // Only queued: performSwitches() applies it near the end of step(), so a scene that asks for
    // its own replacement is not torn down in the middle of its callback.
    requests_.push_back({RequestKind::REPLACE, scene, 0});
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: no scene given");
        return;
    }
    requests_.push_back({RequestKind::PUSH, scene, 0});
}

void Director::popScene() {
    // The stack depth is checked when the request is applied, because earlier requests may still
    // change it. With one scene on the stack, a push and a pop queued in the same frame both
    // succeed.
    requests_.push_back({RequestKind::POP, nullptr, 0});
}

void Director::replaceSceneWithFade(float durationSeconds, Scene* scene) {
    if (!scene) {
        log("Director::replaceSceneWithFade: no scene given");
        return;
    }
    requests_.push_back({RequestKind::FADE, scene, durationSeconds});
}

// During a fade this answers the incoming scene, although finishTransition() has yet to put it on
// the stack. Node listeners are therefore collected from the incoming scene too.
Scene* Director::getRunningScene() const {
    if (transition_)
        return transition_->getIncomingScene();
    return sceneStack_.empty() ? nullptr : sceneStack_.back().get();
}

TransitionFade* Director::getTransition() const {
    return transition_.get();
}

void Director::enterScene(Scene* scene) {
    // Holds the scene across both callbacks, since the first may drop the other references to it.
    RefPtr<Scene> keep(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// A scene covered by a push exits without cleanup, as it will enter again later. A scene that is
// no longer running skips onExit(), so reset() can pass covered scenes here without them exiting
// twice.
void Director::exitScene(Scene* scene, bool cleanup) {
    RefPtr<Scene> keep(scene);
    if (scene->isRunning())
        scene->onExit();
    if (cleanup)
        scene->cleanup();
}

void Director::performSwitches() {
    // A running fade finishes before any later request is looked at.
    if (transition_) {
        if (!transition_->isFinished())
            return;
        finishTransition();
    }
    // Requests run in the order they were made until one starts a fade; the rest wait for it to
    // end. With a fade and then a push queued, the push is applied in the same call that finishes
    // the fade.
    while (!requests_.empty() && !transition_) {
        // Taken off the queue before it is applied, because scene callbacks may queue more
        // requests, which this same loop then reaches.
        Request request = std::move(requests_.front());
        requests_.pop_front();
        applyRequest(request);
    }
}

void Director::applyRequest(Request& request) {
    switch (request.kind) {
        case RequestKind::REPLACE: {
            RefPtr<Scene> old;
            // Only the top scene is replaced and covered ones stay: with A below B, replacing with
            // C leaves A below C. On an empty stack this is a plain enter.
            if (!sceneStack_.empty()) {
                old = sceneStack_.back();
                sceneStack_.pop_back();
                exitScene(old.get(), true);
            }
            sceneStack_.push_back(request.scene);
            // The old scene goes before the new one enters.
            old.reset();
            enterScene(request.scene.get());
            break;
        }
        case RequestKind::PUSH:
            if (!sceneStack_.empty())
                exitScene(sceneStack_.back().get(), false);
            sceneStack_.push_back(request.scene);
            enterScene(request.scene.get());
            break;
        case RequestKind::POP: {
            // The last scene is never popped, so the stack cannot become empty here and back()
            // below is valid.
            if (sceneStack_.size() < 2) {
                log("Director::popScene: no covered scene to return to");
                break;
            }
            // Holds the scene past pop_back(), as the stack may own the last reference. It is let
            // go before the covered scene enters again.
            RefPtr<Scene> top = sceneStack_.back();
            sceneStack_.pop_back();
            exitScene(top.get(), true);
            top.reset();
            enterScene(sceneStack_.back().get());
            break;
        }
        case RequestKind::FADE: {
            Scene* outgoing = sceneStack_.empty() ? nullptr : sceneStack_.back().get();
            // Not autoreleased: the fade must let go of the outgoing scene the moment it ends.
            auto* fade = new TransitionFade();
            fade->init(request.durationSeconds, outgoing, request.scene.get(), Color3B::BLACK);
            transition_ = fade;
            // transition_ holds its own reference by now, so the one from new is given back.
            fade->release();
            // Input stops here: whoever holds a touch hears it cancelled.
            eventDispatcher_->cancelAllTouches();
            RefPtr<Scene> incoming = request.scene;
            // Only onEnter() runs at the start of a fade. The outgoing scene stays on the stack,
            // and finishTransition() later exits it and tells the incoming one that the transition
            // is over.
            incoming->onEnter();
            // A fade that already counts as finished ends now instead of a frame later.
            // transition_ is tested again because onEnter() may have cleared it through reset().
            if (transition_ && transition_->isFinished())
                finishTransition();
            break;
        }
    }
}

void Director::finishTransition() {
    RefPtr<TransitionFade> transition = transition_;
    // Cleared before any callback runs, so scene code called from here on sees no fade. The local
    // reference keeps the transition alive until both scenes have been read from it.
    transition_.reset();
    RefPtr<Scene> outgoing(transition->getOutgoingScene());
    RefPtr<Scene> incoming(transition->getIncomingScene());
    if (outgoing) {
        auto it = std::find(sceneStack_.begin(), sceneStack_.end(), outgoing);
        if (it != sceneStack_.end())
            sceneStack_.erase(it);
        exitScene(outgoing.get(), true);
    }
    sceneStack_.push_back(incoming);
    // The fade and the outgoing scene are let go before the incoming scene hears that the
    // transition finished.
    transition.reset();
    outgoing.reset();
    incoming->onEnterTransitionDidFinish();
}

// --- Frame loop --------------------------------------------------------------------

void Director::stopAnimation() {
    // While stopped, step() returns before doing anything, so queued input and scene requests wait
    // for startAnimation().
    animating_ = false;
}

void Director::startAnimation() {
    // The first step after a stop counts as zero seconds, so the pause does not reach actions and
    // timers as one big jump. Starting while already running changes nothing.
    if (!animating_)
        nextDeltaIsZero_ = true;
    animating_ = true;
}

void Director::step(float dt) {
    if (!animating_)
        return;
    if (nextDeltaIsZero_ || dt < 0)
        dt = 0;
    nextDeltaIsZero_ = false;
    deltaTime_ = dt;

    // The order matters: tasks and input come before the update so it sees their effects in the
    // same frame, and scene switches come after it, so no scene is swapped while timers run and
    // the hook draws the new scene.
    taskQueue_->drain();
    deliverInput();
    scheduler_->update(dt);
    if (transition_)
        transition_->advance(dt);
    performSwitches();
    if (drawHook_) {
        // While a fade runs, the fade itself is drawn, not the incoming scene that
        // getRunningScene() would give.
        Scene* scene = transition_ ? transition_.get() : getRunningScene();
        if (scene)
            drawHook_(scene);
    }
    ++totalFrames_;
    // Last, so that objects autoreleased during the frame live until it has been drawn.
    PoolManager::getInstance()->getCurrentPool()->clear();
}

void Director::deliverInput() {
    // Most frames bring no input; a swap would still allocate a fresh queue.
    if (input_.empty())
        return;
    std::deque<Input> input;
    // Handlers may queue more input, which then waits for the next frame instead of changing the
    // queue being walked. Since the swap comes before the fade check, input that arrives during a
    // fade is dropped, not postponed.
    input.swap(input_);
    // All input is ignored while a fade runs.
    if (transition_)
        return;
    float windowHeight = getWinSize().height;
    for (const Input& item : input) {
        switch (item.kind) {
            case InputKind::BEGAN:
                eventDispatcher_->dispatchTouchBegan(item.id, item.point, windowHeight);
                break;
            case InputKind::MOVED:
                eventDispatcher_->dispatchTouchMoved(item.id, item.point);
                break;
            case InputKind::ENDED:
                eventDispatcher_->dispatchTouchEnded(item.id, item.point);
                break;
            case InputKind::CANCELLED:
                eventDispatcher_->dispatchTouchCancelled(item.id, item.point);
                break;
            case InputKind::KEY_PRESSED:
                eventDispatcher_->dispatchKeyEvent(item.keyCode, true);
                break;
            case InputKind::KEY_RELEASED:
                eventDispatcher_->dispatchKeyEvent(item.keyCode, false);
                break;
        }
    }
}

// Points go on to the dispatcher unchanged as design points, so a caller with frame pixels must
// run them through convertFrameToDesign() first.
void Director::queueTouchBegan(int id, const Vec2& p) {
    input_.push_back({InputKind::BEGAN, id, p, EventKeyboard::KeyCode::KEY_NONE});
}
void Director::queueTouchMoved(int id, const Vec2& p) {
    input_.push_back({InputKind::MOVED, id, p, EventKeyboard::KeyCode::KEY_NONE});
}
void Director::queueTouchEnded(int id, const Vec2& p) {
    input_.push_back({InputKind::ENDED, id, p, EventKeyboard::KeyCode::KEY_NONE});
}
void Director::queueTouchCancelled(int id, const Vec2& p) {
    input_.push_back({InputKind::CANCELLED, id, p, EventKeyboard::KeyCode::KEY_NONE});
}
void Director::queueKeyPressed(EventKeyboard::KeyCode keyCode) {
    input_.push_back({InputKind::KEY_PRESSED, 0, Vec2::ZERO, keyCode});
}
void Director::queueKeyReleased(EventKeyboard::KeyCode keyCode) {
    input_.push_back({InputKind::KEY_RELEASED, 0, Vec2::ZERO, keyCode});
}

// --- Sizes -------------------------------------------------------------------------

void Director::setFrameSize(const Size& framePixels) {
    frameSize_ = framePixels;
    // The scale depends on the frame, so it is worked out again from the stored design size.
    // Without a design size it is left alone.
    if (hasDesignResolution_)
        setDesignResolutionSize(designSize_.width, designSize_.height, ResolutionPolicy::SHOW_ALL);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    // The old design size then stays in force.
    if (!(width > 0) || !(height > 0)) {
        log("Director::setDesignResolutionSize: invalid size %.1f x %.1f", width, height);
        return;
    }
    (void)policy;
    designSize_ = Size(width, height);
    hasDesignResolution_ = true;
    // Show-all: the whole canvas fits, one uniform scale, centred.
    scale_ = std::min(frameSize_.width / width, frameSize_.height / height);
}

Size Director::getWinSize() const {
    return hasDesignResolution_ ? designSize_ : frameSize_;
}

// The design canvas in frame pixels, centred with bars on the spare sides. A 960 x 640 design in a
// 1280 x 720 frame has scale min(1.333, 1.125) = 1.125, so the viewport is 1080 x 720 at (100, 0).
Rect Director::getViewport() const {
    Size win = getWinSize();
    float w = win.width * scale_;
    float h = win.height * scale_;
    return Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 Director::convertFrameToDesign(const Vec2& framePixel) const {
    Rect viewport = getViewport();
    // Frame pixels count y from the top, design points from the bottom. In the 960 x 640 example,
    // pixel (640, 360) becomes (540 / 1.125, 360 / 1.125) = (480, 320), the centre. Pixels in the
    // bars give points outside the design size; they are not clamped.
    float yUp = frameSize_.height - framePixel.y;
    return Vec2((framePixel.x - viewport.origin.x) / scale_, (yUp - viewport.origin.y) / scale_);
}

// --- Reset -------------------------------------------------------------------------

void Director::reset() {
    requests_.clear();
    input_.clear();
    if (transition_) {
        // The incoming scene of an unfinished fade is not on the stack yet, so it has to be exited
        // here. The outgoing one still is, and the loop below handles it.
        RefPtr<TransitionFade> transition = transition_;
        transition_.reset();
        if (Scene* incoming = transition->getIncomingScene())
            exitScene(incoming, true);
    }
    // Top first, the way they would have been popped.
    while (!sceneStack_.empty()) {
        RefPtr<Scene> scene = sceneStack_.back();
        sceneStack_.pop_back();
        exitScene(scene.get(), true);
    }
    eventDispatcher_->removeAllEventListeners();
    taskQueue_->clear();
    PoolManager::getInstance()->getCurrentPool()->clear();
    scheduler_->unscheduleAll();
    // A fresh action manager drops the actions of nodes that outlive the reset too.
    actionManager_ = std::make_unique<ActionManager>();
    // The assignment above destroyed the manager the scheduler pointed to, so it needs the new one
    // before its next update.
    scheduler_->setActionManager(actionManager_.get());
    frameSize_ = DEFAULT_FRAME_SIZE;
    designSize_ = Size::ZERO;
    hasDesignResolution_ = false;
    scale_ = 1;
    animationIntervalSeconds_ = 1.0 / 60;
    animating_ = true;
    nextDeltaIsZero_ = false;
    deltaTime_ = 0;
    totalFrames_ = 0;
    drawHook_ = nullptr;
}

}  // namespace engine
