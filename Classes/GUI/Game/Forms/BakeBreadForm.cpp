// The oven station: the lid, the Start button, the two bakes along the bar and the sesame.
#include "GUI/Game/Forms/BakeBreadForm.h"

#include <string>

#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Runs the oven station as a chain of steps kept in step_: close the lid, bake, open, shake sesame
// over the bun, close, bake again and open. Touch handlers, the shaker's callbacks and the ends of
// actions each advance step_, and the same handlers and the idle hint read it to choose what to
// do, so the Start button and the lid serve both rounds. While a bake runs, the marker tag_ moves
// along the track and the loading bar takes its percentage from the marker's position. createUI
// must have found the widgets before initBread puts them in their starting state.
constexpr int SOUND_START = 250;
constexpr int SOUND_LID = 252;
constexpr int SOUND_BAKING = 253;
constexpr int SOUND_SHAKE = 254;
constexpr int SOUND_BAKE_DONE = 503;
constexpr int LEFTOVER_COUNT = 5;

}  // namespace

BakeBreadForm* BakeBreadForm::create() {
    return engine::createAutoreleased<BakeBreadForm>();
}

engine::Scene* BakeBreadForm::scene() {
    return StationTools::sceneOf<BakeBreadForm>();
}

BakeBreadForm::BakeBreadForm() : Form(WINDOW_ID_BAKE_BREAD) {}

BakeBreadForm::~BakeBreadForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool BakeBreadForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void BakeBreadForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });

    engine::Size win = engine::Director::getInstance()->getWinSize();
    panelGuo_ = Helper::seekWidgetByName(root_, "Panel_Guo");
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    if (Widget* center = Helper::seekWidgetByName(root_, "Img_Center")) {
        center->setPositionX(win.width * 0.5f);
        StationTools::makeTransparent(center);
    }
    // The bar's track stays shown: the baking marker runs along it from the first frame.
    if (Widget* bar = Helper::seekWidgetByName(root_, "Img_Bar")) {
        bar->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.2f));
    }
    loadingBar_ =
        dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(root_, "Loading_Bar"));
    if (loadingBar_)
        loadingBar_->setPercent(0);
    tag_ = Helper::seekWidgetByName(root_, "Img_Tag");

    lidClosed_ = Helper::seekWidgetByName(panelGuo_, "Img_Part5");
    if (lidClosed_)
        lidClosed_->setVisible(false);
    lidOpen_ = Helper::seekWidgetByName(panelGuo_, "Img_Part4");
    if (lidOpen_) {
        // The lid stays untouchable while the rest is set up; the end of createUI turns it on
        // after initBread.
        lidOpen_->setVisible(true);
        lidOpen_->setTouchEnabled(false);
        lidOpen_->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { onTouchLid(sender, type); });
    }

    tip_ = dynamic_cast<engine::ui::ImageView*>(Helper::seekWidgetByName(root_, "Img_Tip"));
    btnStart_ = Helper::seekWidgetByName(root_, "Btn_Start");
    if (btnStart_) {
        btnStart_->addClickEventListener([this](engine::Ref* sender) { onClickedStart(sender); });
        btnStart_->setTouchEnabled(false);
    }

    collision_ = Helper::seekWidgetByName(root_, "Panel_Collision");
    sesameBottle_ = Helper::seekWidgetByName(root_, "Img_SesameBottle");
    if (sesameBottle_) {
        // Notes the bottle's layout position before initBread moves it to Img_Pos1.
        sesameBottle_->setUserText(kel::KelUtils::pointToString(sesameBottle_->getPosition()));
        sesameBottle_->setVisible(false);
        sesame_ = ItemFactory::getInstance()->create(sesameBottle_, ITEM_SESAME, SESAME_ITEM_ID);
    }
    if (sesame_) {
        sesame_->heldZOrder = Z_HELD;
        // The shaker can be used only once playSeSameCome has brought it in.
        sesame_->setEnabled(false);
        if (collision_) {
            // The same constant divides the seeds into groups in playSeSameShow, so changing it
            // affects both places.
            collision_->setTag(SESAME_SHAKES);
            sesame_->setTargetWidget(collision_);
        }
        sesame_->touchCallback = [this](ItemWidget*) {
            cancelGuid();
            StationTools::playSound(SoundManage::SOUND_BUTTON);
        };
        // STEP_SHAKING has no case in onScheduleGuid, so a hint timer that fires during the
        // shaking shows nothing.
        sesame_->triggerCallback = [this](ItemWidget*) {
            step_ = STEP_SHAKING;
            cancelGuid();
        };
        sesame_->hitCallback = [this](ItemWidget*) {
            // A shaker being shaken is over the bun, however it got there.
            step_ = STEP_SHAKING;
            cancelGuid();
            StationTools::playSound(SOUND_SHAKE);
            // Must be raised before playSeSameShow, which reveals group shakeCount_ - 1 and does
            // nothing while the count is below 1.
            ++shakeCount_;
            playSeSameShow();
        };
        // Closes the sesame step: the shaker is locked, and the lid, untouchable since it was
        // first closed, can be swiped again for the second bake.
        sesame_->finishCallback = [this](ItemWidget* item) {
            item->isLocked = true;
            item->isFinished = true;
            step_ = STEP_SESAME_DONE;
            if (lidOpen_)
                lidOpen_->setTouchEnabled(true);
            showGuid();
        };
        sesame_->releaseCallback = [this](ItemWidget*) { showGuid(); };
    }

    bun_ = dynamic_cast<engine::ui::ImageView*>(Helper::seekWidgetByName(panelGuo_, "Img_Part6"));
    // The steam is looked up below the bun, so without a bun there is none either.
    steam_ = bun_ ? Helper::seekNodeByName(bun_, "Particle_1") : nullptr;
    initBread();
    if (lidOpen_)
        lidOpen_->setTouchEnabled(true);
    showGuid();
}

// Sets the starting picture: leftovers, bun, steam and seeds hidden, the marker at the beginning
// of the track and the shaker at its entry point.
void BakeBreadForm::initBread() {
    for (int n = 1; n <= LEFTOVER_COUNT; ++n) {
        Widget* leftover =
            Helper::seekWidgetByName(root_, StationTools::numbered("Img_Material_%d", n));
        if (Widget* shadow =
                Helper::seekWidgetByName(leftover, StationTools::numbered("Img_Sd_%d", n)))
            shadow->setLocalZOrder(-1);
        if (leftover)
            leftover->setVisible(false);
    }
    if (tip_)
        tip_->loadTexture(PICTURE_TIP_READY);
    // updateBarSchedule divides the marker's x by the bar's width, so 0 here means an empty bar.
    if (tag_)
        tag_->setPositionX(0);
    if (btnStart_)
        btnStart_->setBright(true);
    if (sesameBottle_) {
        if (Widget* start = Helper::seekWidgetByName(root_, "Img_Pos1"))
            sesameBottle_->setPosition(start->getPosition());
    }
    if (bun_)
        bun_->setVisible(false);
    if (steam_)
        steam_->setVisible(false);
    if (Widget* seeds = Helper::seekWidgetByName(panelGuo_, "Panel_Sesames")) {
        seeds->setVisible(false);
        // Seeds are named from 0 up to the child count minus 1. Each is hidden separately as well
        // as the panel, because the panel is shown after the first bake while the seeds must still
        // wait for the shakes.
        int count = static_cast<int>(seeds->getChildrenCount());
        for (int i = 0; i < count; ++i)
            hideSubWidgetByName(seeds, StationTools::numbered("Img_Sesame%d", i));
    }
}

// Any touch on the lid cancels the hint, but only its end or cancellation is judged.
void BakeBreadForm::onTouchLid(engine::Ref* sender, Widget::TouchEventType type) {
    cancelGuid();
    if (type != Widget::TouchEventType::ENDED && type != Widget::TouchEventType::CANCELED)
        return;
    engine::Vec2 began = lidOpen_->getTouchBeganPosition();
    engine::Vec2 ended = lidOpen_->getTouchEndPosition();
    // The stroke has to be long enough and end lower than it began. From (100, 400) to (100, 300)
    // covers 100 points downwards and closes the lid if SWIPE_MIN_POINTS is below 100; the same
    // stroke upwards only restarts the hint.
    if (began.distance(ended) > SWIPE_MIN_POINTS && ended.y < began.y) {
        playCloseCover();
        lidOpen_->setTouchEnabled(false);
        // Played last because playCloseCover goes through showGuid to cancelGuid, which calls
        // stopSound.
        StationTools::playSound(SOUND_LID);
    } else {
        showGuid();
    }
}

void BakeBreadForm::playCloseCover() {
    if (lidOpen_)
        lidOpen_->setVisible(false);
    if (lidClosed_)
        lidClosed_->setVisible(true);
    // The step tells which round this is: from STEP_LID_OPEN the first bake becomes ready, from
    // STEP_SESAME_DONE the second. In another step the lid pictures change but the Start button is
    // left alone.
    if (step_ == STEP_LID_OPEN)
        step_ = STEP_FIRST_BAKE_READY;
    else if (step_ == STEP_SESAME_DONE)
        step_ = STEP_SECOND_BAKE_READY;
    else
        return;
    if (btnStart_)
        btnStart_->setTouchEnabled(true);
    showGuid();
}

void BakeBreadForm::setStartLook(bool bright, const char* tipPicture) {
    if (btnStart_)
        btnStart_->setBright(bright);
    if (tip_)
        tip_->loadTexture(tipPicture);
}

// One button does two jobs: in the two ready steps it starts a bake, in the two done steps it
// opens the oven. In the remaining steps a click just plays the sound.
void BakeBreadForm::onClickedStart(engine::Ref* sender) {
    cancelGuid();
    StationTools::playSound(SOUND_START);
    switch (step_) {
        case STEP_FIRST_BAKE_READY:
        case STEP_SECOND_BAKE_READY:
            setStartLook(false, PICTURE_TIP_BAKING);
            btnStart_->setTouchEnabled(false);
            playStepBake();
            break;
        case STEP_FIRST_BAKE_DONE:
        case STEP_SECOND_BAKE_DONE:
            StationTools::playSound(SOUND_LID);
            setStartLook(true, PICTURE_TIP_READY);
            btnStart_->setTouchEnabled(false);
            if (lidClosed_)
                lidClosed_->setVisible(false);
            if (lidOpen_)
                lidOpen_->setVisible(true);
            // step_ has not moved on yet. After the first bake the bun appears here; after the
            // second it is hidden for a moment and playOpenCover, called right below, shows it.
            if (bun_)
                bun_->setVisible(step_ == STEP_FIRST_BAKE_DONE);
            if (step_ == STEP_FIRST_BAKE_DONE)
                playSeSameCome();
            else
                playOpenCover();
            break;
        default:
            break;
    }
}

// Moves the marker by this bake's share of the bar, in the same share of the full time, so both
// bakes run at one speed. With a width of 400 and a share of 0.5 it travels 200 points in half of
// BAKE_SECONDS_PER_BAR. step_ keeps its ready value until playOpenCover, which uses it to tell the
// bakes apart, so it must not change in between.
void BakeBreadForm::playStepBake() {
    StationTools::stopSound();
    if (!tag_ || !loadingBar_)
        return;
    bool first = step_ == STEP_FIRST_BAKE_READY;
    float fraction = first ? FIRST_BAKE_FRACTION : SECOND_BAKE_FRACTION;
    // Where the bar stands when this bake is over.
    float endPercent = first ? FIRST_BAKE_FRACTION * 100 : 100;
    float width = loadingBar_->getContentSize().width;
    StationTools::playSound(SOUND_BAKING, true, true);
    tag_->runAction(engine::Sequence::create(
        {engine::MoveBy::create(BAKE_SECONDS_PER_BAR * fraction, engine::Vec2(width * fraction, 0)),
         engine::CallFunc::create([this, endPercent] {
             StationTools::stopSound();
             // The updates stop before the exact percentage is set; another one afterwards would
             // overwrite it with the marker's position.
             unschedule(SCHEDULE_BAR);
             // The last frame of the move may fall short of the mark.
             loadingBar_->setPercent(endPercent);
             const engine::Size& size = loadingBar_->getContentSize();
             addParticleOnNode(
                 PARTICLE_PROGRESS, loadingBar_,
                 engine::Vec2(size.width * loadingBar_->getPercent() / 100.0f, size.height * 0.5f),
                 FORM_Z_EFFECT);
             playOpenCover();
             // Comes after playOpenCover, whose showGuid call reaches stopSound.
             StationTools::playSound(SOUND_BAKE_DONE);
         })}));
    schedule([this](float dt) { updateBarSchedule(dt); }, 0, SCHEDULE_BAR);
}

// Turns the marker's position into a percentage: x 100 on a bar 400 wide gives 25. A missing bar
// counts as width 0, so a single test covers both the null pointer and a division by zero.
void BakeBreadForm::updateBarSchedule(float dt) {
    float width = loadingBar_ ? loadingBar_->getContentSize().width : 0;
    if (width > 0 && tag_)
        loadingBar_->setPercent(tag_->getPositionX() / width * 100.0f);
}

// Runs at the end of each bake and once more when Start is pressed after the second. In the ready
// steps it swaps the oven's contents and moves on to the matching done step, but the lid stays
// closed until Start is pressed. In STEP_SECOND_BAKE_DONE it shows the finished bun and the Next
// panel.
void BakeBreadForm::playOpenCover() {
    setStartLook(true, PICTURE_TIP_READY);
    if (btnStart_)
        btnStart_->setTouchEnabled(true);
    Widget* seeds = Helper::seekWidgetByName(panelGuo_, "Panel_Sesames");
    Widget* dough = Helper::seekWidgetByName(panelGuo_, "Img_Part1");
    switch (step_) {
        case STEP_FIRST_BAKE_READY:
            if (dough)
                dough->setVisible(false);
            if (bun_)
                bun_->setVisible(false);
            // Shows just the panel; the seeds inside are still hidden and appear group by group in
            // playSeSameShow.
            if (seeds)
                seeds->setVisible(true);
            if (steam_)
                steam_->setVisible(true);
            step_ = STEP_FIRST_BAKE_DONE;
            showGuid();
            break;
        case STEP_SECOND_BAKE_READY:
            if (dough)
                dough->setVisible(false);
            if (seeds)
                seeds->setVisible(false);
            if (bun_) {
                // The picture changes while the bun is hidden, so the baked look is first seen
                // when the oven opens.
                bun_->loadTexture(PICTURE_BAKED_BUN);
                bun_->setVisible(false);
            }
            if (steam_)
                steam_->setVisible(true);
            step_ = STEP_SECOND_BAKE_DONE;
            showGuid();
            break;
        case STEP_SECOND_BAKE_DONE:
            if (bun_)
                bun_->setVisible(true);
            if (panelButton_)
                panelButton_->setVisible(true);
            StationTools::addCenterParticle(this, PARTICLE_DONE);
            StationTools::playSound(SoundManage::SOUND_STATION_DONE);
            break;
        default:
            break;
    }
}

// Brings the shaker from Img_Pos1 to Img_Pos2 after the first bake. Without a shaker it jumps to
// STEP_SESAME_DONE and unlocks the lid, so the second bake can still be reached.
void BakeBreadForm::playSeSameCome() {
    if (!sesameBottle_ || !sesame_) {
        // No shaker could be made: the bun goes back in without its seeds.
        engine::log("BakeBreadForm: no sesame shaker; the sesame step is skipped");
        step_ = STEP_SESAME_DONE;
        if (lidOpen_)
            lidOpen_->setTouchEnabled(true);
        showGuid();
        return;
    }
    Widget* start = Helper::seekWidgetByName(root_, "Img_Pos1");
    Widget* end = Helper::seekWidgetByName(root_, "Img_Pos2");
    if (start)
        sesameBottle_->setPosition(start->getPosition());
    sesameBottle_->setVisible(true);
    // Without Img_Pos2 the target is where the bottle already stands: it does not travel, but the
    // action still ends and the step advances.
    engine::Vec2 to = end ? end->getPosition() : sesameBottle_->getPosition();
    sesameBottle_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(SHAKER_ENTRY_SECONDS, to), engine::CallFunc::create([this] {
             // Set on arrival rather than at departure, so the shaker cannot be picked up while it
             // is moving in.
             step_ = STEP_SHAKER_READY;
             if (sesame_)
                 sesame_->setEnabled(true);
             showGuid();
         })}));
}

// Reveals one group of seeds per shake, chosen by the remainder of the index. With 9 seeds and
// SESAME_SHAKES at 3, the first shake shows 0, 3 and 6, the second 1, 4 and 7, the third 2, 5 and
// 8. A higher count matches no remainder and shows nothing more.
void BakeBreadForm::playSeSameShow() {
    Widget* seeds = Helper::seekWidgetByName(panelGuo_, "Panel_Sesames");
    if (!seeds || shakeCount_ < 1)
        return;
    int count = static_cast<int>(seeds->getChildrenCount());
    for (int i = 0; i < count; ++i) {
        Widget* seed = getChildWidgetByName(seeds, StationTools::numbered("Img_Sesame%d", i));
        if (seed && !seed->isVisible() && i % SESAME_SHAKES == shakeCount_ - 1)
            seed->setVisible(true);
    }
}

// Restarts the wait for the idle hint; the hint itself is chosen from step_ when the timer fires,
// not when it is set.
void BakeBreadForm::showGuid() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

// Calls stopSound as well as dropping the hint, so a handler that wants its own sound heard plays
// it after this call, as the shaker's handlers do.
void BakeBreadForm::cancelGuid() {
    StationTools::stopSound();
    StationTools::cancelHint(this);
}

void BakeBreadForm::onScheduleGuid(float dt) {
    UIGuideForm* guide = StationTools::guide();
    if (!guide)
        return;
    switch (step_) {
        case STEP_LID_OPEN:
        case STEP_SESAME_DONE:
            if (lidOpen_) {
                engine::Vec2 lid = lCGTools::toWorldPoint(lidOpen_);
                float height = lidOpen_->getContentSize().height;
                // The slide runs downwards, the direction onTouchLid accepts. For a lid 200 high
                // it goes from 100 to 50 points above the lid's point.
                guide->showSlideGuide(engine::Vec2(lid.x, lid.y + height * 0.5f),
                                      engine::Vec2(lid.x, lid.y + height * 0.25f));
            }
            break;
        case STEP_FIRST_BAKE_READY:
        case STEP_FIRST_BAKE_DONE:
        case STEP_SECOND_BAKE_READY:
        case STEP_SECOND_BAKE_DONE:
            if (btnStart_)
                guide->showClick(lCGTools::toWorldPoint(btnStart_));
            break;
        case STEP_SHAKER_READY: {
            Widget* from = Helper::seekWidgetByName(root_, "Img_Pos");
            // The target is the collision area given to the shaker in createUI; if that or Img_Pos
            // is absent, no hint appears.
            engine::Node* target = sesame_ ? sesame_->getTargetWidget() : nullptr;
            if (from && target)
                guide->showSlideGuide(lCGTools::toWorldPoint(from), lCGTools::toWorldPoint(target));
            break;
        }
        default:
            break;
    }
}

// Plays the finale and asks for the pop-up advert, then opens the cutting station after
// NEXT_DELAY_SECONDS, with touches on the form switched off in the meantime.
void BakeBreadForm::showResultLayer(engine::Ref* sender) {
    cancelGuid();
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    KelSDK::instance()->showPopAD(AD_PLACEMENT);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    setFormTouchDisEnabled();
    delayExecute(this, NEXT_DELAY_SECONDS, [] { StationTools::goToStation(WINDOW_ID_CUT_BREAD); });
}
