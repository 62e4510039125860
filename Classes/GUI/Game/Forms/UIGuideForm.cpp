// The hint overlay of the game scene: pointing hands, the slide loop and the indicator.
#include "GUI/Game/Forms/UIGuideForm.h"

#include "Entity/Animation/AniList.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"

// Prepares a few pointing animations once, hidden, and afterwards moves and shows them as hints
// rather than building new ones. Each request to show a hint first clears the previous one through
// autoHideGuide, so a combined hint has to add its second mark after that clearing. The sliding
// hand runs two actions at once, its own looping timeline and a tagged movement loop, and stopping
// one carelessly also ends the other. A touch listener is registered while the form is entered and
// removed when it exits.
UIGuideForm::~UIGuideForm() = default;

bool UIGuideForm::init() {
    if (!Form::init())
        return false;
    // A layout that fails to load does not fail init. When present it is added before the
    // animations, so at equal z-order the hands and the indicator draw above it.
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (root_)
        addChild(root_);
    slideHand_ = addAnimation(ANI_SLIDE_HAND);
    clickHand_ = addAnimation(ANI_CLICK_HAND);
    indicator_ = addAnimation(ANI_INDICATOR);
    return true;
}

// Returns null when the record yields no node, which leaves that hint's member null; the show and
// hide methods check for this and skip the hint.
engine::Node* UIGuideForm::addAnimation(int aniId) {
    engine::Node* node = AniList::getInstance()->getAnimationByID(aniId);
    if (!node) {
        engine::log("UIGuideForm: no animation %d", aniId);
        return nullptr;
    }
    addChild(node);
    runTimeline(node, aniId);
    node->setVisible(false);
    return node;
}

void UIGuideForm::runTimeline(engine::Node* node, int aniId) {
    if (engine::ActionTimeline* timeline =
            AniList::getInstance()->getActionTimeByID(aniId, true, true))
        node->runAction(timeline);
}

void UIGuideForm::onEnter() {
    Form::onEnter();
    if (touchListener_)
        return;
    // Not bound to the form: removed in onExit, so it never outlives it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies only to a touch that onTouchBegan claims, so answering true there would
    // take the touch from the forms below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, TOUCH_PRIORITY);
    touchListener_ = listener;
}

void UIGuideForm::onExit() {
    Form::onExit();
    if (touchListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            touchListener_.get());
        // Clearing the reference lets the next onEnter register a fresh listener.
        touchListener_.reset();
    }
}

bool UIGuideForm::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    return false;
}

void UIGuideForm::showClick(const engine::Vec2& position) {
    autoHideGuide();
    if (clickHand_) {
        clickHand_->setPosition(position);
        clickHand_->setVisible(true);
    }
    isGuideShowing_ = true;
}

void UIGuideForm::showIndicator(const engine::Vec2& position) {
    autoHideGuide();
    if (indicator_) {
        indicator_->setPosition(position);
        indicator_->setVisible(true);
    }
}

void UIGuideForm::showSlideGuide(const engine::Vec2& from, const engine::Vec2& to) {
    autoHideGuide();
    if (slideHand_) {
        slideHand_->setPosition(from);
        slideHand_->setVisible(true);
    }
    startTrack({from, to});
}

// The indicator must come second, because showSlideGuide hides it through autoHideGuide.
void UIGuideForm::showSlideToIndicator(const engine::Vec2& from, const engine::Vec2& to) {
    showSlideGuide(from, to);
    if (indicator_) {
        indicator_->setPosition(to);
        indicator_->setVisible(true);
    }
}

// Without a hand or points nothing starts and isGuideShowing_ keeps its value. A single point
// gives a loop of placing and pausing.
void UIGuideForm::startTrack(const std::vector<engine::Vec2>& points) {
    if (!slideHand_ || points.empty())
        return;
    slideHand_->stopAllActions();
    // Stopping every action also stopped the hand's own animation: start it again.
    runTimeline(slideHand_, ANI_SLIDE_HAND);
    std::vector<engine::FiniteTimeAction*> steps;
    // Place jumps the hand back to the start at the beginning of each round.
    steps.push_back(engine::Place::create(points.front()));
    for (size_t i = 1; i < points.size(); ++i) {
        // Time follows distance, so speed stays constant: from (0,0) to (300,400) is 500 points,
        // hence 1.25 s, and 2.25 s per round with the pause.
        float seconds = points[i - 1].distance(points[i]) / SLIDE_POINTS_PER_SECOND;
        steps.push_back(engine::MoveTo::create(seconds, points[i]));
    }
    steps.push_back(engine::DelayTime::create(SLIDE_PAUSE_SECONDS));
    auto* loop = engine::RepeatForever::create(engine::Sequence::create(steps));
    loop->setTag(TAG_SLIDE_LOOP);
    slideHand_->runAction(loop);
    isGuideShowing_ = true;
}

void UIGuideForm::hideClick() {
    isGuideShowing_ = false;
    if (clickHand_)
        clickHand_->setVisible(false);
}

void UIGuideForm::hideIndicator() {
    if (indicator_)
        indicator_->setVisible(false);
}

// Also ends the hand's own timeline, which is why startTrack runs it again.
void UIGuideForm::hideTrack() {
    isGuideShowing_ = false;
    if (!slideHand_)
        return;
    slideHand_->stopActionByTag(TAG_SLIDE_LOOP);
    slideHand_->stopAllActions();
    slideHand_->setVisible(false);
}

void UIGuideForm::autoHideGuide() {
    hideClick();
    hideIndicator();
    hideTrack();
    if (slideHand_) {
        slideHand_->stopAllActions();
        slideHand_->setVisible(false);
    }
    isGuideShowing_ = false;
}
