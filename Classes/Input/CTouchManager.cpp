// Click, double-click and stroke detection for the item work phase.
#include "Input/CTouchManager.h"

#include "Services/GTools.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Touch.h"

namespace {
constexpr const char* CLICK_TIMER_KEY = "CTouchManager::Click";
constexpr int EFFECT_HOLDER_Z = 10;
}  // namespace

CTouchManager* CTouchManager::create(engine::Node* owner, ClickCallback clickCallback,
                                     GestureCallback gestureCallback) {
    // Until autorelease() below hands it to the pool, nothing else owns the manager, so a failed
    // init deletes it directly. After that a caller has to retain it, for example by adding it as
    // a child, to keep it.
    auto* manager = new CTouchManager();
    if (!manager->init(owner, std::move(clickCallback), std::move(gestureCallback))) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

CTouchManager::~CTouchManager() {
    // The listener's lambdas hold a bare `this`, so they must be unregistered before the object
    // goes.
    removeTouchCallback();
}

bool CTouchManager::init(engine::Node* owner, ClickCallback clickCallback,
                         GestureCallback gestureCallback) {
    if (!engine::Layer::init()) {
        return false;
    }
    owner_ = owner;
    clickCallback_ = std::move(clickCallback);
    gestureCallback_ = std::move(gestureCallback);
    recognizer_.loadTemplates();
    clickPending_ = false;
    effectHolder_ = engine::Node::create();
    // Being a child from here on gives the holder the parent that EffectFollow asks for without a
    // null check.
    addChild(effectHolder_, EFFECT_HOLDER_Z);
    effectHolder_->setVisible(false);
    return true;
}

void CTouchManager::addTouchCallback() {
    // A second listener would report each touch twice, and overwriting the pointer would leave the
    // first one impossible to remove.
    if (listener_ != nullptr) {
        return;
    }
    listener_ = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan accepts every touch, so a swallowing listener would keep them from the widgets
    // behind it.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_, this);
}

void CTouchManager::removeTouchCallback() {
    if (listener_ == nullptr) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    // Null is what isListening() tests and what lets addTouchCallback() register again.
    listener_ = nullptr;
}

uint64_t CTouchManager::MilliSecondNow() {
    return engine::Clock::nowMilliseconds();
}

bool CTouchManager::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The trail is kept hidden: only the particle's life follows the finger.
    engine::ParticleSystemQuad* trail = engine::ParticleSystemQuad::create(TOUCH_EFFECT_FILE);
    if (trail != nullptr) {
        effectHolder_->addChild(trail);
        trail->setPosition(engine::Vec2::ZERO);
    }
    EffectFollow(touch);
    touchStartTime_ = MilliSecondNow();
    // Returning true claims the touch; otherwise its move, end and cancel events would not arrive.
    return true;
}

void CTouchManager::onTouchMoved(engine::Touch* touch, engine::Event*) {
    EffectFollow(touch);
    // Points come only from moves, so a finger held still leaves the stroke empty, which
    // FingerJudge relies on.
    FingerRecord(touch);
}

void CTouchManager::onTouchEnded(engine::Touch* touch, engine::Event*) {
    clearEffect();
    endLocation_ = touch->getLocationInView();
    // Every touch starts its stroke afresh, whatever it turns out to be.
    FingerRecognizer::Path2D stroke;
    // The swap empties strokePoints_ on every path below, including the early returns.
    stroke.swap(strokePoints_);
    // A callback may drop the last outside reference to this manager; this one keeps it alive
    // until the handler returns.
    engine::RefPtr<CTouchManager> self(this);
    // Duration alone decides: 199 ms is still a tap, 200 ms goes to FingerJudge. A quick swipe
    // therefore counts as a tap and its points are dropped, while a longer touch is reported
    // wherever it ends.
    if (MilliSecondNow() - touchStartTime_ > TAP_MAX_MILLISECONDS) {
        FingerJudge(stroke);
        DoSomething();
        return;
    }
    // The rectangle is in world space, so the test uses getLocation() and not the view coordinates
    // kept in endLocation_. With no owner, no tap is reported.
    bool onOwner =
        owner_ != nullptr && GTools::toWorldRect(owner_).containsPoint(touch->getLocation());
    if (!onOwner) {
        // A tap elsewhere on the screen is not meant for the item: report nothing, and
        // leave a waiting click alone.
        return;
    }
    // Taps ending at 0 and 150 ms make one double click; at 0 and 300 ms they make two single
    // clicks, each reported after its own 0.2 s wait.
    if (clickPending_) {
        DoubleClick();
        return;
    }
    scheduleOnce([this](float) { Click(); }, CLICK_WAIT_SECONDS, CLICK_TIMER_KEY);
    clickPending_ = true;
}

void CTouchManager::onTouchCancelled(engine::Touch*, engine::Event*) {
    clearEffect();
    // This also drops a click still waiting from an earlier tap: its timer may fire, but Click()
    // then returns at once.
    clickPending_ = false;
    strokePoints_.clear();
}

void CTouchManager::EffectFollow(engine::Touch* touch) {
    engine::Node* parent = effectHolder_->getParent();
    // A node's position is relative to its parent, so the world point is converted into the
    // parent's space first.
    effectHolder_->setPosition(parent->convertToNodeSpace(touch->getLocation()));
}

void CTouchManager::FingerRecord(engine::Touch* touch) {
    engine::Vec2 view = touch->getLocationInView();
    strokePoints_.emplace_back(view.x, view.y);
}

void CTouchManager::DoubleClick() {
    // The first tap's timer is not cancelled; clearing the flag is what stops it from adding a
    // single click to the double one.
    clickPending_ = false;
    inputKind_ = FingerRecognizer::INPUT_DOUBLE_CLICK;
    DoSomething();
}

void CTouchManager::Click() {
    if (!clickPending_) {
        return;
    }
    clickPending_ = false;
    inputKind_ = FingerRecognizer::INPUT_CLICK;
    DoSomething();
}

void CTouchManager::FingerJudge(const FingerRecognizer::Path2D& stroke) {
    if (stroke.empty()) {
        // A long press without movement is a click, reported without the wait.
        inputKind_ = FingerRecognizer::INPUT_CLICK;
        return;
    }
    // Set first so that a weak match keeps it: a score of exactly 0.5 stays unknown, 0.51 takes
    // the matched kind.
    inputKind_ = FingerRecognizer::INPUT_UNKNOWN;
    FingerRecognizer::GestureMatch match = recognizer_.recognize(stroke);
    engine::log("gesture score = %f", match.score);
    if (match.score > STROKE_MIN_SCORE) {
        inputKind_ = match.kind;
    }
}

void CTouchManager::DoSomething() {
    // The stroke points were taken when the touch ended: a delayed click that fires while
    // the next stroke is drawn leaves that stroke's points alone.
    engine::RefPtr<CTouchManager> self(this);
    if (inputKind_ == FingerRecognizer::INPUT_CLICK ||
        inputKind_ == FingerRecognizer::INPUT_DOUBLE_CLICK) {
        // Tested inside the branch, so a click without a click callback is dropped and does not
        // reach the gesture callback. Unknown strokes do go there, and the receiver must expect
        // that kind.
        if (clickCallback_) {
            clickCallback_(inputKind_, endLocation_);
        }
    } else if (gestureCallback_) {
        gestureCallback_(inputKind_);
    }
}

void CTouchManager::clearEffect() {
    // Only the trail is removed; the holder itself is reused by the next touch.
    effectHolder_->removeAllChildren();
    effectHolder_->setVisible(false);
}
