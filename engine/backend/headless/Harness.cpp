// The headless harness: virtual frames, touches through the director's input queue and
// scene queries by node name.
#include "engine/headless/Harness.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventKeyboard.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine::headless {

namespace {
// Each touch the harness queues carries this one id, so press, move, release and cancel all speak
// for the same finger.
constexpr int TOUCH_ID = 0;
}

// The clock and the director are process-wide, so only one harness can sensibly live at a time:
// building or destroying a second one resets the director under the first.
Harness::Harness(const Size& frameSize)
    : logs_(std::make_unique<LogCapture>(false, LOG_WINDOW_LINES)) {
    Clock::setVirtual(true);
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(frameSize);
}

Harness::~Harness() {
    Director::getInstance()->reset();
    Clock::setVirtual(false);
}

Director* Harness::director() const {
    return Director::getInstance();
}

Scene* Harness::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

// Runs one frame of 1/60 s before returning, so virtual time has already moved once when the
// caller looks at the scene.
void Harness::run(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    step();
}

void Harness::step() {
    stepExact(1.0 / 60);
}

void Harness::step(float dt) {
    stepExact(dt);
}

// The clock moves first, so code run inside the director's step reads the time at the end of the
// frame.
void Harness::stepExact(double seconds) {
    Clock::advance(seconds);
    Director::getInstance()->step(static_cast<float>(seconds));
}

void Harness::advance(double seconds) {
    // Whole frames, the last one shortened; summed in double so the total is exact.
    double done = 0;
    // The tolerance keeps rounding from adding a sliver of a frame: 0.04 s runs as 1/60, 1/60 and
    // about 0.0067. Zero or negative time runs no frame.
    while (seconds - done > 1e-9) {
        double dt = std::min(1.0 / 60, seconds - done);
        stepExact(dt);
        done += dt;
    }
}

Node* Harness::find(const std::string& name) const {
    Scene* scene = runningScene();
    return scene ? scene->findNodeByName(name) : nullptr;
}

bool Harness::isVisible(const std::string& name) const {
    const Node* node = find(name);
    if (!node)
        return false;
    return node->isVisibleInTree();
}

// A null node gives Rect::ZERO, which is also what worldRect returns for a name that is not found.
Rect Harness::worldRectOf(const Node* node) {
    if (!node)
        return Rect::ZERO;
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Rect Harness::worldRect(const std::string& name) const {
    return worldRectOf(find(name));
}

// True means the touch was sent to the centre of the node's world rectangle, not that the node
// handled it.
bool Harness::tap(const std::string& name) {
    Node* node = find(name);
    if (!node) {
        log("Harness::tap: no node named '%s' in the running scene", name.c_str());
        return false;
    }
    if (!isVisible(name)) {
        log("Harness::tap: node '%s' is not visible", name.c_str());
        return false;
    }
    Rect rect = worldRectOf(node);
    tap(Vec2(rect.getMidX(), rect.getMidY()));
    return true;
}

// Takes two frames, one for the press and one for the release.
void Harness::tap(const Vec2& designPoint) {
    press(designPoint);
    release(designPoint);
}

void Harness::press(const Vec2& designPoint) {
    // Queued before the step, so that the frame run below finds the touch waiting.
    Director::getInstance()->queueTouchBegan(TOUCH_ID, designPoint);
    lastTouch_ = designPoint;
    touching_ = true;
    step();
}

void Harness::move(const Vec2& designPoint) {
    Director::getInstance()->queueTouchMoved(TOUCH_ID, designPoint);
    lastTouch_ = designPoint;
    step();
}

void Harness::release(const Vec2& designPoint) {
    Director::getInstance()->queueTouchEnded(TOUCH_ID, designPoint);
    lastTouch_ = designPoint;
    touching_ = false;
    step();
}

void Harness::cancel() {
    Director::getInstance()->queueTouchCancelled(TOUCH_ID, lastTouch_);
    touching_ = false;
    step();
}

// With 4 frames from x = 0 to 100 the moves land on 25, 50, 75 and 100, then the release repeats
// 100: six frames with the press. A count below 1 still makes one move, to the end point.
void Harness::drag(const Vec2& from, const Vec2& to, int frames) {
    press(from);
    int count = std::max(1, frames);
    for (int i = 1; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        move(from + (to - from) * t);
    }
    release(to);
}

void Harness::backKey() {
    Director::getInstance()->queueKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    step();
}

}  // namespace engine::headless
