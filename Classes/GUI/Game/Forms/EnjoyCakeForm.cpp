// The treat station: the girl, the Eat game with its bites and clock, the Play game with
// its candles, and the way on to the till.
#include "GUI/Game/Forms/EnjoyCakeForm.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Characters/BurgerRender.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/SkGirl.h"
#include "GUI/Game/Forms/StationExit.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/GTools.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

constexpr int SOUND_CHOICE = 456;
constexpr int SOUND_BITE = 454;
constexpr int SOUND_TICK = 457;
constexpr int SOUND_BLOWN = 57;
constexpr float BUTTON_OFFSET_POINTS = 300.0f;
constexpr float GIRL_RAISE_POINTS = 70.0f;
constexpr float GIRL_SCALE = 0.7f;
constexpr float GIRL_BUSY_SECONDS = 1.5f;
constexpr float EAT_HINT_DELAY_SECONDS = 0.5f;
constexpr float TIPS_PULSE_SECONDS = 0.3f;
constexpr float TIPS_PULSE_SCALE = 1.2f;
// Added once per call of cutDownTime, not per second.
constexpr float CLOCK_HAND_STEP_DEGREES = -5.0f;
// Negative share of a candle's own height: one 200 points tall rests at y = -180, with a tenth of
// it above the zero line.
constexpr float CANDLE_DOWN_SHARE = -0.9f;
constexpr float CANDLE_DOWN_SECONDS = 0.2f;
constexpr float NEXT_DELAY_SECONDS = 1.0f;

// The format must hold exactly one int conversion: "Img_Candle%d" with 3 gives "Img_Candle3".
// Results longer than 95 characters are cut off by snprintf.
std::string numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void hide(engine::Node* node) {
    if (node)
        node->setVisible(false);
}

void show(engine::Node* node) {
    if (node)
        node->setVisible(true);
}

void setTouchable(Widget* widget, bool touchable) {
    if (widget)
        widget->setTouchEnabled(touchable);
}

}  // namespace

EnjoyCakeForm* EnjoyCakeForm::create() {
    return engine::createAutoreleased<EnjoyCakeForm>();
}

engine::Scene* EnjoyCakeForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (EnjoyCakeForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

EnjoyCakeForm::EnjoyCakeForm() : Form(WINDOW_ID_ENJOY_CAKE) {}

EnjoyCakeForm::~EnjoyCakeForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool EnjoyCakeForm::init() {
    if (!Form::init())
        return false;
    // The treat is the order's burger: without a job in progress there is none.
    if (!Player::getInstance()->getCurrentCustomer()) {
        engine::log("EnjoyCakeForm: no current customer, back to the hall");
        // Reported as success so that the form still enters the stage; onEnter reads the flag and
        // leaves from there.
        withoutJob_ = true;
        return true;
    }
    createUI();
    return true;
}

void EnjoyCakeForm::onEnter() {
    Form::onEnter();
    if (withoutJob_)
        StationExit::goBackToHall();
}

// n counts from 1, as in the layout names. Callers must expect null for a missing candle.
engine::Node* EnjoyCakeForm::getCandle(int n) const {
    return getChildWidgetByName(panelCake_, numbered("Img_Candle%d", n));
}

// Prepares both games but starts neither: the treat is built and laid over its placeholder, then
// the two buttons let the player choose. Eat is the mode until then, so its panel is what showUI
// displays behind the buttons.
void EnjoyCakeForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    treat_ = BurgerRender::create();
    // Without a burger there is nothing to eat or decorate, so the form takes the same way out as
    // without a customer.
    if (!treat_) {
        withoutJob_ = true;
        return;
    }

    btnNext_ = StationTools::setupNextButton(this, root_, panelButton_,
                                             [this](engine::Ref* sender) { showResult(sender); });
    lCGTools::autoLayoutNode(Helper::seekWidgetByName(root_, "Img_Bg"), SharedTools::LAYOUT_SCALE);
    for (const char* name :
         {"Img_Desk", "Img_Saucer", "Panel_Role", "Panel_Eat", "Panel_Cake", "Img_Percent"})
        lCGTools::autoLayoutNode(Helper::seekWidgetByName(root_, name),
                                 SharedTools::LAYOUT_CENTER_X);
    numberBack_ = Helper::seekWidgetByName(root_, "Img_Number_Back");
    lCGTools::autoLayoutNode(numberBack_, SharedTools::LAYOUT_TOP, SharedTools::LAYOUT_RIGHT);
    number_ = Helper::seekWidgetByName(root_, "Img_Number");
    clockHand_ = Helper::seekWidgetByName(root_, "Img_Rotate");
    timeBar_ = dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(root_, "LoadingBar"));
    tips_ = Helper::seekWidgetByName(root_, "Img_Tips");
    hide(tips_);
    panelRole_ = Helper::seekWidgetByName(root_, "Panel_Role");
    panelEat_ = Helper::seekWidgetByName(root_, "Panel_Eat");
    panelCake_ = Helper::seekWidgetByName(root_, "Panel_Cake");
    percent_ = Helper::seekWidgetByName(root_, "Img_Percent");
    percentBar_ =
        dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(percent_, "Loading_Bar"));

    cakeArea_ = Helper::seekWidgetByName(root_, "Img_Cake");
    biteMarker_ = Helper::seekWidgetByName(root_, "Img_Dot1");
    StationTools::makeTransparent(biteMarker_);
    if (cakeArea_) {
        StationTools::makeTransparent(cakeArea_);
        // Bites stay locked until the Eat button is pressed; blowTheCandle unlocks them.
        cakeArea_->setTouchEnabled(false);
        cakeArea_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchEatCake(sender, type);
        });
    }
    // The eraser is not added to the scene. onTouchEatCake positions it and draws it by hand into
    // the treat's picture.
    eraser_ = engine::DrawNode::create();
    eraser_->drawSolidCircle(engine::Vec2(0, 0), BITE_RADIUS_POINTS, 0, BITE_SEGMENTS,
                             engine::Color4B(0, 0, 0, 0));
    // Drawn with (one, zero) the transparent circle replaces what it covers: a hole.
    eraser_->setBlendFunc(engine::BlendFunc::DISABLE);
    // The treat takes over the placeholder's scale, position and parent, and the placeholder in
    // turn takes the treat's size. That keeps the touch area congruent with the picture being
    // bitten.
    if (cakeArea_ && cakeArea_->getParent()) {
        treat_->setScaleX(cakeArea_->getScaleX());
        treat_->setScaleY(cakeArea_->getScaleY());
        treat_->setPosition(cakeArea_->getPosition());
        cakeArea_->getParent()->addChild(treat_, 0);
        cakeArea_->setContentSize(treat_->getSize());
    } else {
        // Nothing owns the cake: it is let go with the frame, not kept.
        treat_ = nullptr;
    }

    mode_ = MODE_EAT;
    // The buttons sit 300 points either side of the middle: on a screen 1280 wide, at x = 340 and
    // x = 940.
    const float centreX = getScreenSize().width * 0.5f;
    btnEat_ = Helper::seekWidgetByName(root_, "Btn_Eat");
    btnPlay_ = Helper::seekWidgetByName(root_, "Btn_Play");
    if (btnEat_) {
        btnEat_->setPositionX(centreX - BUTTON_OFFSET_POINTS);
        btnEat_->setVisible(true);
        btnEat_->addClickEventListener([this](engine::Ref*) { onClickEatBtn(); });
    }
    if (btnPlay_) {
        btnPlay_->setPositionX(centreX + BUTTON_OFFSET_POINTS);
        btnPlay_->setVisible(true);
        btnPlay_->addClickEventListener([this](engine::Ref*) { onClickBlowBtn(); });
    }
    showUI();
    initSkGirl();
}

void EnjoyCakeForm::initSkGirl() {
    // Made only when the panel will own it: the form keeps the raw pointer.
    girl_ = panelRole_ ? SkGirl::create() : nullptr;
    if (!girl_)
        return;
    panelRole_->addChild(girl_);
    girl_->setPosition(panelRole_->getContentSize().width * 0.5f, GIRL_RAISE_POINTS);
    girl_->setScale(GIRL_SCALE);
    girl_->setSkGirlAniYawnEventListener([] {});
    girl_->setSkGirlAniYawnCompleteListener([] {});
    girl_->playGirlAniByType(ESKGIRL_ANI_TYPE_WAIT);
}

void EnjoyCakeForm::showUI() {
    if (mode_ == MODE_EAT)
        initEat();
    else
        initBlowPlay();
}

// showUI must come before playStartAction, because initEat refills the time that the countdown
// later uses up. Bites are accepted at once, while the countdown waits for the opening sequence to
// end.
void EnjoyCakeForm::onClickEatBtn() {
    StationTools::playSound(SOUND_CHOICE);
    hide(btnEat_);
    hide(btnPlay_);
    mode_ = MODE_EAT;
    showUI();
    blowTheCandle();
    playStartAction();
}

void EnjoyCakeForm::onClickBlowBtn() {
    StationTools::playSound(SOUND_CHOICE);
    hide(btnEat_);
    hide(btnPlay_);
    mode_ = MODE_PLAY;
    showUI();
}

// --- Eat ------------------------------------------------------------------------------------

void EnjoyCakeForm::initEat() {
    show(panelEat_);
    hide(panelCake_);
    timeLeft_ = EAT_SECONDS;
    shownWhole_ = static_cast<int>(EAT_SECONDS);
}

// Works on the treat, not on a candle: it unlocks the bites and, half a second later, points the
// guide at the place to tap.
void EnjoyCakeForm::blowTheCandle() {
    setTouchable(cakeArea_, true);
    delayExecute(this, EAT_HINT_DELAY_SECONDS, [this] {
        UIGuideForm* guide = StationTools::guide();
        if (!guide || !panelCake_)
            return;
        engine::Vec2 at = lCGTools::toWorldPoint(panelCake_);
        at.y += panelCake_->getCustomSize().height * 0.5f;
        guide->showClick(at);
    });
}

// Does nothing when number_ is missing or is not an image view, since the cast then yields null.
void EnjoyCakeForm::setClockNumber(int whole) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(number_))
        image->loadTexture(numbered(CLOCK_PICTURE, whole));
}

void EnjoyCakeForm::playStartAction() {
    if (timeBar_)
        timeBar_->setPercent(100);
    setClockNumber(9);
    started_ = true;
    if (!tips_)
        return;
    hide(tips_);
    // Also the timer of the opening: the first two scalings take 0.6 s and end with the girl
    // drooling, the next two bring it to 1.2 s, when the clock appears and the countdown starts.
    tips_->runAction(engine::Sequence::create({
        engine::ScaleTo::create(TIPS_PULSE_SECONDS, TIPS_PULSE_SCALE),
        engine::ScaleTo::create(TIPS_PULSE_SECONDS, 1.0f),
        engine::CallFunc::create([this] {
            if (girl_)
                girl_->playGirlAniByType(ESKGIRL_ANI_TYPE_DROOL);
        }),
        engine::ScaleTo::create(TIPS_PULSE_SECONDS, TIPS_PULSE_SCALE),
        engine::ScaleTo::create(TIPS_PULSE_SECONDS, 1.0f),
        engine::CallFunc::create([this] {
            hide(tips_);
            show(numberBack_);
            schedule([this](float dt) { cutDownTime(dt); }, 0, SCHEDULE_COUNTDOWN);
        }),
    }));
}

// The time left follows dt and so does not depend on how often the call comes, while the hand
// turns by a fixed step per call. The bar shows the remaining share: half of EAT_SECONDS left
// gives 50.
void EnjoyCakeForm::cutDownTime(float dt) {
    timeLeft_ -= dt;
    if (timeLeft_ <= 0) {
        stopCutDownTime();
        setTouchable(cakeArea_, false);
        return;
    }
    if (clockHand_)
        clockHand_->setRotation(clockHand_->getRotation() + CLOCK_HAND_STEP_DEGREES);
    if (timeBar_)
        timeBar_->setPercent(std::min(100.0f, timeLeft_ / EAT_SECONDS * 100.0f));
    // Truncation makes this change about once a second. If EAT_SECONDS were 10, the first call
    // would give 9 and only be remembered, because shownWhole_ is still 10; falling below 9 then
    // gives 8, with a tick and a new picture.
    const int whole = static_cast<int>(timeLeft_);
    if (whole != shownWhole_) {
        // The clock already shows 9 when the countdown starts.
        if (shownWhole_ != static_cast<int>(EAT_SECONDS)) {
            StationTools::playSound(SOUND_TICK);
            setClockNumber(whole);
        }
        shownWhole_ = whole;
    }
}

// The time is set to exactly 0 before checkComplete reads it. A visible panelButton_ means the
// outcome has been shown already, so running out of time then changes nothing.
void EnjoyCakeForm::stopCutDownTime() {
    timeLeft_ = 0;
    hide(numberBack_);
    unschedule(SCHEDULE_COUNTDOWN);
    if (panelButton_ && !panelButton_->isVisible())
        checkComplete(true);
}

// Touching down takes the bite, lifting or cancelling checks whether enough is gone; moves are
// ignored, so dragging does not erase.
void EnjoyCakeForm::onTouchEatCake(engine::Ref* sender, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        // Limits only the sound and the girl's animation to one per 1.5 s. The hole below is made
        // on each touch down, however quickly they follow.
        if (!girlBusy_) {
            StationTools::hideGuide();
            StationTools::playSound(SOUND_BITE);
            girlBusy_ = true;
            if (girl_)
                girl_->playGirlAniByType(ESKGIRL_ANI_TYPE_EAT);
            delayExecute(this, GIRL_BUSY_SECONDS, [this] {
                // Once the game has ended the girl keeps her happy or sad mood.
                if (girl_ && panelButton_ && !panelButton_->isVisible())
                    girl_->playGirlAniByType(ESKGIRL_ANI_TYPE_WAIT);
                girlBusy_ = false;
            });
        }
        const engine::Vec2 touch = cakeArea_->getTouchBeganPosition();
        if (biteMarker_ && biteMarker_->getParent())
            biteMarker_->setPosition(biteMarker_->getParent()->convertToNodeSpace(touch));
        if (treat_) {
            // The hole is drawn in the treat's own coordinates, so the conversion also undoes the
            // scale copied from the placeholder. What is visited between begin and end goes into
            // the treat's picture.
            eraser_->setPosition(treat_->convertToNodeSpace(touch));
            treat_->begin();
            treat_->visitNode(eraser_.get());
            treat_->end();
        }
        return;
    }
    // A finger lifted off the treat ends the bite as well.
    if (type == Widget::TouchEventType::ENDED || type == Widget::TouchEventType::CANCELED) {
        if (panelButton_ && !panelButton_->isVisible())
            checkComplete();
    }
}

// Visible pixels over the whole rectangle: 5000 visible in a 200 by 100 picture give 0.25.
// Transparent margins count in the divisor, so even an untouched treat can be below 1. A missing
// treat or an empty size gives 0.
float EnjoyCakeForm::visibleShare() const {
    if (!treat_)
        return 0;
    const int width = static_cast<int>(treat_->getSize().width);
    const int height = static_cast<int>(treat_->getSize().height);
    if (width <= 0 || height <= 0)
        return 0;
    const long visible = treat_->visiblePixels(width, height);
    return static_cast<float>(visible) / (static_cast<float>(width) * height);
}

bool EnjoyCakeForm::checkEatFinish() const {
    return visibleShare() < EATEN_SHARE;
}

// Whole seconds decide, so 0.6 s left counts as 0. A treat finished at that moment gets no outcome
// from the bite; it is judged happy when the countdown ends and calls with countdownEnded. A treat
// not finished with no whole second left ends sad.
void EnjoyCakeForm::checkComplete(bool countdownEnded) {
    const bool finished = checkEatFinish();
    const int whole = static_cast<int>(timeLeft_);
    if (finished && (whole > 0 || countdownEnded)) {
        unschedule(SCHEDULE_COUNTDOWN);
        finishEat(ESKGIRL_ANI_TYPE_HAPPY);
    } else if (!finished && whole <= 0) {
        finishEat(ESKGIRL_ANI_TYPE_SAD);
    }
}

void EnjoyCakeForm::finishEat(int girlType) {
    StationTools::stopSound();
    setTouchable(cakeArea_, false);
    showOutcome(girlType);
}

// Shared ending of both games. Showing panelButton_ does more than offer Next: the Eat code reads
// its visibility as the sign that the game is over.
void EnjoyCakeForm::showOutcome(int girlType) {
    if (girl_)
        girl_->playGirlAniByType(girlType);
    show(panelButton_);
    StationTools::addCenterParticle(this, PARTICLE_DONE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
}

// --- Play -----------------------------------------------------------------------------------

void EnjoyCakeForm::initBlowPlay() {
    hide(panelEat_);
    show(panelCake_);
    hide(numberBack_);
    show(percent_);
    show(percentBar_);
    if (percentBar_)
        percentBar_->setPercent(0);
    hide(tips_);
    // Must precede startMove: the tags set here are what moveToUp and moveToDown use to find a
    // candle's flame and touch area.
    initCandles();
    startMove();
}

void EnjoyCakeForm::initCandles() {
    for (int n = 1; n <= CANDLE_COUNT; ++n) {
        engine::Node* candle = getCandle(n);
        if (!candle)
            continue;
        // Tags count from 0 and layout names from 1, so candle 3 carries tag 2; readers add one to
        // get back to the name. The touch area gets the same tag, which lets a click find its
        // candle.
        candle->setTag(n - 1);
        hide(candle->getChildByName(numbered("Particle_Fire%d", n)));
        candle->setPositionY(CANDLE_DOWN_SHARE * candle->getContentSize().height);
        Widget* area = getChildWidgetByName(candle, numbered("Panel_Fire%d", n));
        if (!area)
            continue;
        area->setTag(n - 1);
        area->setTouchEnabled(false);
        area->addClickEventListener([this](engine::Ref* sender) { onClickBlowCandle(sender); });
    }
}

void EnjoyCakeForm::startMove() {
    for (int n = 1; n <= CANDLE_COUNT; ++n) {
        if (engine::Node* candle = getCandle(n))
            moveToUp(candle);
    }
}

// One round of a candle: wait, rise, burn, sink. moveToDown calls back here when the candle is
// down, so the rounds go on until either limit is reached.
void EnjoyCakeForm::moveToUp(engine::Node* candle) {
    // With whole counts, "greater than limit - 1" means the limit is reached. The candle is then
    // sent down, and the same test in moveToDown keeps it there.
    if (riseCount_ > RISES_TO_LOSE - 1 || blownCount_ > BLOWS_TO_WIN - 1) {
        candle->stopAllActions();
        moveToDown(candle);
        return;
    }
    const int n = candle->getTag() + 1;
    const float waitSeconds = static_cast<float>(lCGTools::random(2, 5));
    // The game speeds up with each candle blown out. Taking 10 as BLOWS_TO_WIN and random draws of
    // 3 and 1, a candle rises in 0.65 s and burns for 2 s at the start; with 9 blown it is 0.2 s
    // and 1.1 s.
    const float riseSeconds = (lCGTools::random(0, 5) + BLOWS_TO_WIN - blownCount_) * 0.05f;
    const float upSeconds = (BLOWS_TO_WIN - blownCount_) * 0.1f + lCGTools::random(0, 2);
    candle->runAction(engine::Sequence::create({
        engine::DelayTime::create(waitSeconds),
        engine::MoveTo::create(riseSeconds, engine::Vec2(candle->getPositionX(), 0)),
        engine::CallFunc::create([this, candle, n] {
            show(candle->getChildByName(numbered("Particle_Fire%d", n)));
            Widget* area = getChildWidgetByName(candle, numbered("Panel_Fire%d", n));
            // The touch area opens only when the rise is finished, so a candle still on its way up
            // cannot be blown out.
            setTouchable(area, true);
            UIGuideForm* guide = StationTools::guide();
            // Only the first candle is shown how to blow it out.
            if (area && guide && blownCount_ == 0) {
                engine::Vec2 at = lCGTools::toWorldPoint(area);
                const engine::Size& size = area->getContentSize();
                guide->showClick(engine::Vec2(at.x + size.width * 0.5f, at.y + size.height * 0.7f));
            }
        }),
        engine::DelayTime::create(upSeconds),
        engine::CallFunc::create([this, candle] {
            StationTools::hideGuide();
            moveToDown(candle);
            // Counts the candles that sank unblown: a successful click stops this sequence before
            // it gets here. The increment comes after moveToDown, yet in time for that method's
            // check, which runs 0.2 s later.
            ++riseCount_;
        }),
    }));
}

// The flame goes out and the touch area closes before the slide begins, so a sinking candle cannot
// be clicked.
void EnjoyCakeForm::moveToDown(engine::Node* candle) {
    const int n = candle->getTag() + 1;
    hide(candle->getChildByName(numbered("Particle_Fire%d", n)));
    setTouchable(getChildWidgetByName(candle, numbered("Panel_Fire%d", n)), false);
    const float downY = CANDLE_DOWN_SHARE * candle->getContentSize().height;
    candle->runAction(engine::Sequence::create({
        engine::MoveTo::create(CANDLE_DOWN_SECONDS, engine::Vec2(candle->getPositionX(), downY)),
        engine::CallFunc::create([this, candle] {
            if (riseCount_ <= RISES_TO_LOSE - 1 && blownCount_ <= BLOWS_TO_WIN - 1)
                moveToUp(candle);
            // Each candle that arrives down may decide the game. gameOver_ keeps those arriving
            // after the decision from announcing it again.
            if (!gameOver_)
                checkBlowAll();
        }),
    }));
}

void EnjoyCakeForm::onClickBlowCandle(engine::Ref* sender) {
    auto* area = dynamic_cast<Widget*>(sender);
    if (!area)
        return;
    // Several candles can be up at once, so a click may still come after the winning one. It is
    // not counted, and all candles are sent down.
    if (blownCount_ > BLOWS_TO_WIN - 1) {
        blownCount_ = BLOWS_TO_WIN;
        stopAllMove();
        return;
    }
    StationTools::hideGuide();
    // Closed right away, so a second tap on the same candle cannot count twice.
    area->setTouchEnabled(false);
    ++blownCount_;
    if (percentBar_) {
        // Integer division drops the fraction before the cast: 3 blown out of 8 would give 37, not
        // 37.5.
        percentBar_->setPercent(static_cast<float>(blownCount_ * 100 / BLOWS_TO_WIN));
        const engine::Size& size = percentBar_->getContentSize();
        // Finds the tip of the filled part: a bar 400 wide at 25 percent gives x = 100. The point
        // goes through world space into the form's own, because the particle is attached to the
        // form.
        engine::Vec2 end = percentBar_->convertToWorldSpace(
            engine::Vec2(size.width * percentBar_->getPercent() / 100.0f, size.height * 0.5f));
        addParticleOnNode(PARTICLE_PROGRESS, this, convertToNodeSpace(end), FORM_Z_EFFECT);
    }
    StationTools::playSound(SOUND_BLOWN);
    if (girl_)
        girl_->playGirlAniByType(ESKGIRL_ANI_TYPE_BLOW);
    if (engine::Node* candle = getCandle(area->getTag() + 1)) {
        // Stopping first cancels the pending rest of moveToUp, which would otherwise sink the
        // candle again and count it as missed. The other order would cancel the slide just
        // started.
        candle->stopAllActions();
        moveToDown(candle);
    }
}

void EnjoyCakeForm::stopAllMove() {
    for (int n = 1; n <= CANDLE_COUNT; ++n) {
        engine::Node* candle = getCandle(n);
        if (!candle)
            continue;
        candle->stopAllActions();
        moveToDown(candle);
        candle->setVisible(false);
    }
}

// Called as candles arrive down. Too many missed with too few blown is sad; enough blown is happy,
// also when the misses have just reached their limit. In between, -1 remains and the game goes on.
void EnjoyCakeForm::checkBlowAll() {
    int girlType = -1;
    if (blownCount_ < BLOWS_TO_WIN && riseCount_ >= RISES_TO_LOSE)
        girlType = ESKGIRL_ANI_TYPE_SAD;
    else if (blownCount_ >= BLOWS_TO_WIN && riseCount_ <= RISES_TO_LOSE)
        girlType = ESKGIRL_ANI_TYPE_HAPPY;
    if (girlType < 0)
        return;
    // Set before stopAllMove, whose moveToDown calls end in callbacks that would come back here
    // and show the outcome once per candle.
    gameOver_ = true;
    stopAllMove();
    showOutcome(girlType);
}

// --- Next -----------------------------------------------------------------------------------

void EnjoyCakeForm::showResult(engine::Ref* sender) {
    ButtonAction(btnNext_);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(btnNext_, 0.5f);
    // Touches on the form are shut off for the second before the change of station, so Next cannot
    // start it twice.
    setFormTouchDisEnabled();
    cancelGuid();
    delayExecute(this, NEXT_DELAY_SECONDS, [] { StationTools::goToStation(WINDOW_ID_CHECKOUT); });
}

// Only clears the guide; the two games show their own hints, from blowTheCandle and moveToUp.
void EnjoyCakeForm::showGuid() {
    cancelGuid();
}

void EnjoyCakeForm::cancelGuid() {
    StationTools::hideGuide();
}
