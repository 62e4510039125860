// The frying at the pan: the start button, the doneness bar and its pointer, the flip, the
// patty taken off the heat into the trash can or onto the dish, and the order's ticks.
#include <string>

#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Game/Forms/OrderCardTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/Permission.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

constexpr int SOUND_START = 250;
constexpr int SOUND_FRY = 351;
constexpr int SOUND_SIZZLE = 352;
constexpr int SOUND_BAR_STOP = 503;
constexpr int SOUND_FLIP = 353;
// Icon list entries of a patty.
constexpr size_t ICON_FRIED = 2;
// The same entry serves twice: on the pan when the last fry ends, and for the pictures stacked on
// the dish.
constexpr size_t ICON_DONE = 5;
constexpr size_t ICON_BURNT = 6;
constexpr float SIDE_SECONDS = 2.0f;
// The pointer needs 2 s for a side but 6 s for each stretch after the last fry. The player thus
// has 6 s to take the patty off well done and another 6 s before it is burnt.
constexpr float BAND_SECONDS = 6.0f;
constexpr float OIL_FADE_SECONDS = 6.0f;
constexpr const char* FLIP_ANIMATION = "animation";
constexpr float SMOKE_DELAY_SECONDS = 0.5f;

}  // namespace

// With no patty selected the path stays empty and the present picture is kept; the same holds for
// an empty path from iconPath.
void CookingMeatForm::setPattyPicture(size_t iconIndex) {
    auto* picture = dynamic_cast<ImageView*>(patty_);
    std::string path =
        selected_ ? StationTools::iconPath(selected_->Icon, iconIndex) : std::string();
    if (picture && !path.empty())
        picture->loadTexture(path);
}

void CookingMeatForm::setSmokeLater(bool on) {
    if (!smoke_)
        return;
    // The reference keeps the smoke node alive until the delayed call has run.
    engine::RefPtr<engine::Node> smoke(smoke_);
    delayExecute(this, SMOKE_DELAY_SECONDS, [smoke, on] { smoke->setVisible(on); });
}

// One button serves the whole frying, and step_ decides what a press means: start a fry, end a
// side, or take the patty off the heat. It locks itself first, so a second tap does nothing until
// onReciveBarCallBack or the end of a flip unlocks it.
void CookingMeatForm::onClickedStart(engine::Ref* sender) {
    setTouch(btnStart_, false);
    cancelGuid();
    setItemTouchState(false);
    switch (step_) {
        case STEP_FRY_FIRST:
        case STEP_FRY_SECOND:
        case STEP_FRY_LAST:
            setBright(btnStart_, false);
            setSmokeLater(true);
            playCookMeat();
            break;
        // The first side ends here, but the next fry can't start yet: the pan now takes touches,
        // and only the flip swiped there leads on to STEP_FRY_SECOND.
        case STEP_FIRST_FRIED:
            setBright(btnStart_, true);
            setSmokeLater(false);
            step_ = STEP_FLIP_FIRST;
            setTouch(panBody_, true);
            showGuid();
            break;
        case STEP_SECOND_FRIED:
            setBright(btnStart_, true);
            setSmokeLater(false);
            playSaltBottleCome();
            break;
        // This is the one press that makes the patty good. It has to come while the pointer runs
        // from the fourth entry stop to the next, within BAND_SECONDS.
        case STEP_DONE_BAND:
            setBright(btnStart_, true);
            setSmokeLater(false);
            step_ = STEP_OFF_HEAT;
            good_ = true;
            // Stopping the pointer also drops the callback at the end of its run. Otherwise
            // onReciveBarCallBack would still fire and change the state of a patty already off the
            // heat.
            if (pointer_)
                pointer_->stopAllActions();
            setTouch(patty_, true);
            playTakeMeatToDish();
            break;
        // The press came after the done band, so good_ isn't set and onTouchMeatCallBack tests the
        // patty against the trash can, not the dish.
        case STEP_OVERCOOKING:
        case STEP_BURNT:
            setBright(btnStart_, true);
            setSmokeLater(false);
            step_ = STEP_OFF_HEAT;
            if (pointer_)
                pointer_->stopAllActions();
            setTouch(patty_, true);
            playTakeMeatAway();
            break;
        default:
            break;
    }
    StationTools::playSound(SOUND_START);
}

// Steps in which the pointer stands still give null, and so does a stop missing from barStops_;
// playCookMeat then starts nothing. Index 0 is not a target of any step.
Widget* CookingMeatForm::barStopOfStep() const {
    size_t index = 0;
    switch (step_) {
        case STEP_FRY_FIRST:
            index = 1;
            break;
        case STEP_FRY_SECOND:
            index = 2;
            break;
        case STEP_FRY_LAST:
            index = 3;
            break;
        case STEP_DONE_BAND:
            index = 4;
            break;
        case STEP_OVERCOOKING:
            index = 5;
            break;
        default:
            return nullptr;
    }
    return index < barStops_.size() ? barStops_[index] : nullptr;
}

// Runs the pointer to the stop of the current step, so step_ must be set before the call. The step
// changes when the pointer arrives, in onReciveBarCallBack, which calls back here for the two
// stretches that follow the last fry without a press.
void CookingMeatForm::playCookMeat() {
    Widget* stop = barStopOfStep();
    if (!pointer_ || !stop)
        return;
    pointer_->stopAllActions();
    bool band = step_ == STEP_DONE_BAND || step_ == STEP_OVERCOOKING;
    StationTools::playSound(band ? SOUND_SIZZLE : SOUND_FRY, true, true);
    // The oil thins with each side: towards 153 of 255 in the first fry, 76 in the second and 0 in
    // the last. The fade takes 6 s and the side 2 s, so it may still be running when the next fry
    // starts; it is stopped and the new one goes on from the opacity reached.
    if (!band && oilLayer_) {
        const uint8_t opacities[] = {153, 76, 0};
        int side = step_ == STEP_FRY_FIRST ? 0 : step_ == STEP_FRY_SECOND ? 1 : 2;
        oilLayer_->stopAllActions();
        oilLayer_->setVisible(true);
        oilLayer_->runAction(engine::FadeTo::create(OIL_FADE_SECONDS, opacities[side]));
    }
    // Only x comes from the stop; the pointer keeps its own height on the bar.
    engine::Vec2 target(stop->getPositionX(), pointer_->getPositionY());
    pointer_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(band ? BAND_SECONDS : SIDE_SECONDS, target),
         engine::CallFunc::create([this] {
             onReciveBarCallBack();
             StationTools::playSound(SOUND_BAR_STOP);
         })}));
}

// Moves the frying on when the pointer reaches its stop. After either of the first two fries it
// waits for the player; from the last fry on it runs by itself: done band, overcooking, burnt.
void CookingMeatForm::onReciveBarCallBack() {
    setTouch(btnStart_, true);
    // This must come before the switch: step_ still names the stretch just finished, so the
    // particles appear at the stop reached and not at the next one.
    if (Widget* stop = barStopOfStep())
        StationTools::addParticleAtNode(this, PARTICLE_PROGRESS, stop);
    auto* pointer = dynamic_cast<ImageView*>(pointer_);
    switch (step_) {
        case STEP_FRY_FIRST:
        case STEP_FRY_SECOND:
            step_ = step_ == STEP_FRY_FIRST ? STEP_FIRST_FRIED : STEP_SECOND_FRIED;
            setPattyPicture(ICON_FRIED);
            showGuid();
            break;
        case STEP_FRY_LAST:
            step_ = STEP_DONE_BAND;
            setPattyPicture(ICON_DONE);
            if (pointer)
                pointer->loadTexture(POINTER_DONE_PICTURE);
            // step_ is already STEP_DONE_BAND, so this run goes to stop 4 at the slow pace while
            // the start button stays open for taking the patty off.
            playCookMeat();
            showGuid();
            break;
        case STEP_DONE_BAND:
            step_ = STEP_OVERCOOKING;
            setPattyPicture(ICON_BURNT);
            if (pointer)
                pointer->loadTexture(POINTER_PICTURE);
            playCookMeat();
            break;
        // Nobody pressed in time. The button unlocked at the top is locked again, the trash can
        // comes in by itself, and the patty can be dragged without a press.
        case STEP_OVERCOOKING:
            step_ = STEP_BURNT;
            setTouch(patty_, true);
            setTouch(btnStart_, false);
            setBright(btnStart_, true);
            setSmokeLater(false);
            playShowTrash();
            break;
        default:
            break;
    }
}

void CookingMeatForm::onTouchPotCallBack(engine::Ref* sender, Widget::TouchEventType type) {
    cancelGuid();
    if (type != Widget::TouchEventType::ENDED && type != Widget::TouchEventType::CANCELED)
        return;
    if (step_ != STEP_FLIP_FIRST && step_ != STEP_FLIP_SECOND)
        return;
    // Only the vertical travel between touch down and release counts. A swipe of exactly 40 points
    // is ignored, one of 41 flips the patty; after a short swipe the pan stays open for another
    // try.
    engine::Vec2 swipe = panBody_->getTouchEndPosition() - panBody_->getTouchBeganPosition();
    if (swipe.y <= FLIP_SWIPE_POINTS)
        return;
    StationTools::playSound(SOUND_FLIP);
    if (pan_) {
        pan_->stopAllActions();
        pan_->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.2f, engine::Vec2(0, FLIP_SWIPE_POINTS)),
             engine::MoveTo::create(0.2f, recordedPosition(pan_))}));
    }
    // step_ stays at the flip step until the animation ends, so the pan is locked here to keep a
    // second swipe from starting another flip meanwhile.
    setTouch(panBody_, false);
    playTurnMeat();
}

// Hides the patty's own picture and plays the flip as a child node in its place. The step moves on
// in the last-frame callback: after the first flip to the second fry, after the second to salting
// the other side, or straight to the last fry if there is no salt bottle.
void CookingMeatForm::playTurnMeat() {
    if (!patty_ || !selected_)
        return;
    StationTools::makeTransparent(patty_);
    patty_->removeAllChildren();
    if (selected_->Ani == 0)
        return;
    AniList* animations = AniList::getInstance();
    engine::Node* flip = animations->getAnimationByID(selected_->Ani);
    engine::ActionTimeline* timeline = animations->getActionTimeByID(selected_->Ani, false, false);
    if (!flip || !timeline) {
        engine::log("CookingMeatForm: patty %d has no flip animation %d", selected_->ID,
                    selected_->Ani);
        return;
    }
    const engine::Size& size = patty_->getContentSize();
    flip->setPosition(size.width * 0.5f, size.height * 0.5f);
    patty_->addChild(flip);
    // The timeline goes with its node: the patty's next flip starts clean.
    flip->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    engine::RefPtr<engine::Node> flipRef(flip);
    timeline->setLastFrameCallFunc([this, flipRef, timeline] {
        timeline->setLastFrameCallFunc(nullptr);
        flipRef->setVisible(false);
        patty_->setOpacity(255);
        if (step_ == STEP_FLIP_FIRST) {
            step_ = STEP_FRY_SECOND;
            setTouch(btnStart_, true);
            setBright(btnStart_, true);
        } else if (step_ == STEP_FLIP_SECOND && !salt_) {
            // No salt bottle: the second side goes unsalted too, on to the last fry.
            step_ = STEP_FRY_LAST;
            setTouch(btnStart_, true);
            setBright(btnStart_, true);
        } else if (step_ == STEP_FLIP_SECOND) {
            // The widget locked itself at the last shake of the first salting.
            salt_->isLocked = false;
            salt_->setEnabled(true);
            step_ = STEP_SALT_SECOND;
        }
        showGuid();
    });
    timeline->play(FLIP_ANIMATION, false);
}

// Brings the trash can in from its recorded place, whatever place the previous throw left it in.
// The hint waits until the can has arrived after 1 s.
void CookingMeatForm::playShowTrash() {
    if (!trash_ || !trashStop_)
        return;
    trash_->stopAllActions();
    trash_->setPosition(recordedPosition(trash_));
    trash_->setVisible(true);
    trash_->runAction(
        engine::Sequence::create({engine::MoveTo::create(1.0f, trashStop_->getPosition()),
                                  engine::CallFunc::create([this] { showGuid(); })}));
}

void CookingMeatForm::playTakeMeatAway() {
    playShowTrash();
}

// Nothing moves by itself here: the player drags the patty, and onTouchMeatCallBack notices when
// it meets the dish.
void CookingMeatForm::playTakeMeatToDish() {
    showGuid();
}

void CookingMeatForm::onTouchMeatCallBack(engine::Ref* sender, Widget::TouchEventType type) {
    cancelGuid();
    if (!patty_)
        return;
    // Only a patty off the heat (or burnt) is carried; a drop that was taken ends the carry.
    bool carried = step_ == STEP_OFF_HEAT || step_ == STEP_BURNT;
    engine::Node* parent = patty_->getParent();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            if (!carried)
                return;
            patty_->stopAllActions();
            // Touch positions are in world space while setPosition expects the parent's space,
            // hence the conversion here and on each move.
            patty_->setPosition(parent->convertToNodeSpace(patty_->getTouchBeganPosition()));
            patty_->setLocalZOrder(Z_HELD);
            StationTools::playSound(SOUND_PICK);
            break;
        case Widget::TouchEventType::MOVED:
            if (!carried)
                return;
            patty_->setPosition(parent->convertToNodeSpace(patty_->getTouchMovePosition()));
            // The target is tested during the drag, not on release, so the patty is taken as soon
            // as the rectangles meet. A good patty is tested against the dish only, any other
            // against the trash can only.
            if (good_ && checkCollisionTarget(patty_, dishMeats_)) {
                addMeatToDish();
                resetDatas();
            } else if (!good_ && checkCollisionTarget(patty_, trash_)) {
                playIntoTrashCan();
            }
            break;
        default: {
            engine::RefPtr<Widget> patty(patty_);
            patty_->runAction(engine::MoveTo::create(PATTY_BACK_SECONDS, recordedPosition(patty_)));
            // The way back takes 0.2 s, so the patty keeps its raised order until 0.3 s and
            // doesn't slip behind other nodes on the way.
            delayExecute(this, 0.3f, [patty] { patty->setLocalZOrder(Z_PATTY); });
            if (carried)
                delayEnableWidget(patty_, 0.5f);
            break;
        }
    }
}

// A missing node counts as no contact. World rectangles are compared because the two nodes may
// have different parents.
bool CookingMeatForm::checkCollisionTarget(engine::Node* a, engine::Node* b) {
    if (!a || !b)
        return false;
    return lCGTools::toWorldRect(a).intersectsRect(lCGTools::toWorldRect(b));
}

void CookingMeatForm::playIntoTrashCan() {
    // The drop is taken once; the rest of the carry moves nothing.
    step_ = STEP_NONE;
    setTouch(patty_, false);
    setShown(patty_, false);
    if (trashMeat_ && trashTo_) {
        auto* picture = dynamic_cast<ImageView*>(trashMeat_);
        std::string path =
            selected_ ? StationTools::iconPath(selected_->Icon, ICON_BURNT) : std::string();
        if (picture && !path.empty())
            picture->loadTexture(path);
        trashMeat_->setVisible(true);
        engine::RefPtr<Widget> trash(trash_);
        // The dropped patty shrinks to nothing on its way into the can within 0.3 s, and then the
        // can slides 300 points to the left.
        trashMeat_->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(0.3f, trashTo_->getPosition()),
                                    engine::ScaleTo::create(0.3f, 0.0f)}),
             engine::CallFunc::create([trash] {
                 trash->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-300, 0)));
             })}));
    }
    // 0.8 s covers the 0.3 s drop and the 0.5 s slide of the can, so the reset for the next patty
    // comes after both.
    delayExecute(this, 0.8f, [this] { resetDatas(); });
}

// Needs selected_, so the caller resets only afterwards. It records the patty in dish_, adds one
// to its stock, ticks the order and then redraws the whole stack from dish_.
void CookingMeatForm::addMeatToDish() {
    if (!selected_ || !dishMeats_)
        return;
    dishMeats_->removeAllChildren();
    dish_.push_back(selected_->ID);
    Permission* permission = Permission::getInstance();
    permission->setItemCount(selected_->Key, permission->getItemCount(selected_->Key) + 1);
    updateTargetMeat();

    const engine::Size& area = dishMeats_->getCustomSize();
    ItemList* items = ItemList::getInstance();
    for (size_t n = 0; n < dish_.size(); ++n) {
        Accessory* patty = items->getAccessoryById(dish_[n]);
        std::string path = patty ? StationTools::iconPath(patty->Icon, ICON_DONE) : std::string();
        if (path.empty())
            continue;
        ImageView* picture = ImageView::create(path);
        if (!picture)
            continue;
        // Fits the picture to the dish's width: a picture 200 wide on an area 100 wide gets scale
        // 0.5. The check avoids dividing by zero.
        if (picture->getContentSize().width > 0)
            picture->setScale(area.width / picture->getContentSize().width);
        // Each further patty sits 35 points higher: with three of them the offsets are 0, 35 and
        // 70 above the area's top.
        picture->setPosition(area.width * 0.5f, area.height + 35.0f * static_cast<float>(n));
        dishMeats_->addChild(picture);
    }

    // The third patty fills the dish. After 0.5 s it slides away by half the window's width, is
    // emptied out there, and returns to its recorded place. Only the dish list is cleared; the
    // stock keeps its count.
    if (static_cast<int>(dish_.size()) >= DISH_CAPACITY && meatDish_) {
        float width = engine::Director::getInstance()->getWinSize().width;
        meatDish_->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.5f),
                                      engine::MoveBy::create(0.5f, engine::Vec2(width * 0.5f, 0)),
                                      engine::CallFunc::create([this] {
                                          dishMeats_->removeAllChildren();
                                          dish_.clear();
                                      }),
                                      engine::MoveTo::create(0.2f, recordedPosition(meatDish_))}));
    }
}

// A mark's tag holds the patty ID it asks for, and its visibility is the tick itself. One call
// ticks at most one mark: with marks for 12, 12 and 15, the first patty 12 ticks the first mark
// and the next one the second. A third 12 ticks nothing.
void CookingMeatForm::updateTargetMeat() {
    if (!selected_)
        return;
    for (Widget* mark : orderMarks_) {
        if (mark->getTag() != selected_->ID || mark->isVisible())
            continue;
        mark->setVisible(true);
        StationTools::addParticleAtNode(this, PARTICLE_TICK, mark);
        StationTools::playSound(SoundManage::SOUND_ITEM_DONE);
        break;
    }
    // Starting from the empty check keeps an order without marks from counting as complete.
    bool all = !orderMarks_.empty();
    for (Widget* mark : orderMarks_)
        all = all && mark->isVisible();
    if (!all)
        return;
    orderComplete_ = true;
    if (panelButton_) {
        panelButton_->setVisible(true);
        panelButton_->setTouchEnabled(true);
        panelButton_->setSwallowTouches(false);
    }
    StationTools::addCenterParticle(this, PARTICLE_DONE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
}
