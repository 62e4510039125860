// The knife station: the bobbing knife, the blinking cut line and the automatic sawing.
#include "GUI/Game/Forms/CutBreadForm.h"

#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

constexpr int SOUND_PICK = 151;
constexpr int SOUND_SAW = 300;

}  // namespace

CutBreadForm* CutBreadForm::create() {
    return engine::createAutoreleased<CutBreadForm>();
}

engine::Scene* CutBreadForm::scene() {
    return StationTools::sceneOf<CutBreadForm>();
}

CutBreadForm::CutBreadForm() : Form(WINDOW_ID_CUT_BREAD) {}

CutBreadForm::~CutBreadForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

// Fails only when the base form fails. A missing layout makes createUI return early while init
// still reports success, and the widget pointers stay null, so playTakeKnife, onTouchKnife and the
// like test them first.
bool CutBreadForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// After the lookups the knife drives the station: a drag goes through onTouchKnife to
// playCutBread, whose action sequence ends in finishCut, and that reveals panelButton_.
void CutBreadForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    if (Widget* center = Helper::seekWidgetByName(root_, "Img_Center")) {
        lCGTools::layoutCenter(center);
        StationTools::makeTransparent(center);
    }
    knife_ = Helper::seekWidgetByName(root_, "Img_Knife");
    if (knife_) {
        knife_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchKnife(sender, type);
        });
        knife_->setTouchEnabled(true);
        // The layout position is written down as text before playTakeKnife starts moving the
        // knife, so the noted home is not shifted by the bobbing.
        knife_->setUserText(kel::KelUtils::pointToString(knife_->getPosition()));
    }
    line_ = Helper::seekWidgetByName(root_, "Img_Line");
    pos_ = Helper::seekWidgetByName(root_, "Img_Pos");
    pos1_ = Helper::seekWidgetByName(root_, "Img_Pos1");
    pos2_ = Helper::seekWidgetByName(root_, "Img_Pos2");
    breadBottom_ = Helper::seekWidgetByName(root_, "Img_BreadBottom");
    playTakeKnife();
    showGuid();
}

// The two relative moves cancel out: 10 points up in 0.5 s, 10 down in 0.5 s, so the knife does
// not drift. Old actions are stopped first, since two bobs running together would add their
// offsets.
void CutBreadForm::playTakeKnife() {
    if (!knife_)
        return;
    knife_->stopAllActions();
    knife_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(BOB_SECONDS, engine::Vec2(0, BOB_POINTS)),
         engine::MoveBy::create(BOB_SECONDS, engine::Vec2(0, -BOB_POINTS))})));
}

void CutBreadForm::stopTakeKnife() {
    if (knife_)
        knife_->stopAllActions();
}

void CutBreadForm::playLineTip() {
    if (!line_)
        return;
    // Full opacity first, because an earlier blink may have been stopped halfway through a fade.
    line_->setOpacity(255);
    line_->setVisible(true);
    line_->stopAllActions();
    line_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeOut::create(BLINK_SECONDS), engine::FadeIn::create(BLINK_SECONDS)})));
}

void CutBreadForm::stopLineTip() {
    if (!line_)
        return;
    line_->setOpacity(255);
    line_->setVisible(false);
    line_->stopAllActions();
}

// Touch points arrive in world coordinates while setPosition expects those of the parent, hence
// the conversion. The caller must have checked knife_; without a parent the knife stays where it
// is.
void CutBreadForm::moveKnifeTo(const engine::Vec2& worldPoint) {
    if (knife_->getParent())
        knife_->setPosition(knife_->getParent()->convertToNodeSpace(worldPoint));
}

void CutBreadForm::onTouchKnife(engine::Ref* sender, Widget::TouchEventType type) {
    if (!knife_)
        return;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            cancelGuid();
            playLineTip();
            stopTakeKnife();
            StationTools::playSound(SOUND_PICK);
            moveKnifeTo(knife_->getTouchBeganPosition());
            break;
        case Widget::TouchEventType::MOVED:
            cancelGuid();
            moveKnifeTo(knife_->getTouchMovePosition());
            // The cut starts on the first move where the two world rectangles overlap. isCut_ is
            // set before anything else and not cleared again, so further moves of the same drag
            // cannot start a second sawing.
            if (!isCut_ && breadBottom_ &&
                lCGTools::toWorldRect(knife_).intersectsRect(lCGTools::toWorldRect(breadBottom_))) {
                isCut_ = true;
                playCutBread();
                stopLineTip();
                knife_->setTouchEnabled(false);
            }
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            // Once the cut runs the knife belongs to the sawing, not to the finger.
            if (isCut_) {
                stopLineTip();
                knife_->setTouchEnabled(false);
                break;
            }
            // Released short of the bun: the knife goes home in 0.2 s, the cut line disappears and
            // the hint delay starts afresh.
            moveKnifeTo(knife_->getTouchEndPosition());
            restoreWidgetPosition(knife_, KNIFE_HOME_SECONDS);
            stopLineTip();
            showGuid();
            break;
    }
}

// Needs a non-null knife_. The knife glides to pos1_ in 0.5 s, then hops to pos2_ in 30 jumps over
// 5 s, about six a second, so finishCut runs some 5.5 s after the call.
void CutBreadForm::playCutBread() {
    // The delay equals the approach time, so the sawing is heard when the knife arrives at the
    // start point.
    delayExecute(this, SAW_SOUND_DELAY_SECONDS,
                 [] { StationTools::playSound(SOUND_SAW, true, true); });
    // A missing pos1_ makes the knife saw from where it is, and a missing pos2_ makes it hop on
    // the spot; finishCut is reached either way. The marker positions are used unconverted, which
    // relies on markers and knife sharing a parent.
    engine::Vec2 start = pos1_ ? pos1_->getPosition() : knife_->getPosition();
    engine::Vec2 end = pos2_ ? pos2_->getPosition() : start;
    knife_->stopAllActions();
    knife_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(SAW_APPROACH_SECONDS, start),
         engine::JumpTo::create(SAW_SECONDS, end, SAW_JUMP_HEIGHT, SAW_JUMPS),
         engine::CallFunc::create([this] { finishCut(); })}));
}

void CutBreadForm::finishCut() {
    StationTools::stopSound();
    Widget* top = Helper::seekWidgetByName(root_, "Img_BreadTop");
    Widget* topPlace = Helper::seekWidgetByName(root_, "Img_PosTop");
    // The marker's local position is copied as it is, so both widgets must have the same
    // coordinate space.
    if (top && topPlace)
        top->setPosition(topPlace->getPosition());
    knife_->setLocalZOrder(Z_KNIFE_AFTER_CUT);
    restoreWidgetPosition(knife_, KNIFE_HOME_SECONDS);
    if (panelButton_)
        panelButton_->setVisible(true);
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
    KelSDK::instance()->showPopAD(AD_PLACEMENT);
}

void CutBreadForm::showGuid() {
    // Cancelling first restarts the wait: repeated calls give one hint, 2 s after the last of
    // them.
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

void CutBreadForm::cancelGuid() {
    StationTools::cancelHint(this);
}

void CutBreadForm::onScheduleGuid(float dt) {
    UIGuideForm* guide = StationTools::guide();
    // The slide is shown from pos_ to the start of the cut, in world points; if the guide or
    // either marker is absent, no hint appears.
    if (guide && pos_ && pos1_)
        guide->showSlideGuide(lCGTools::toWorldPoint(pos_), lCGTools::toWorldPoint(pos1_));
}

void CutBreadForm::showResultLayer(engine::Ref* sender) {
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    setFormTouchDisEnabled();
    StationTools::hideGuide();
    // Touches are already off during this one-second wait, so Next cannot be pressed twice. The
    // guide is hidden again just before leaving.
    delayExecute(this, NEXT_DELAY_SECONDS, [] {
        StationTools::hideGuide();
        StationTools::goToStation(WINDOW_ID_COOKING_MEAT);
    });
}
