// The hall's morning and closing: the time card, the cleaning chore, the preparation task
// at a hall object, and the door boards that open and close the shop.
#include "GUI/Game/Forms/HallDayFlow.h"

#include <algorithm>
#include <cstdio>

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NightScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/TextAtlas.h"

using engine::Node;
using engine::Vec2;
using engine::ui::Widget;

// --- Morning: the time card ----------------------------------------------------------------

void HallDayFlow::newDayPrepare() {
    hall_.isBuilt_ = true;
    SoundManage::instance()->playSound(1005);
    Player::getInstance()->reset();
    // The customers are taken off their parents while the list still holds them. Clearing the list
    // first would leave their figures on the scene with nothing here to find them by.
    for (const auto& hero : hall_.heroes_)
        hero->removeFromParent();
    hall_.heroes_.clear();
    hall_.usedModules_.clear();
    hall_.servedCount_ = 0;
    showCheckInLayer();
}

void HallDayFlow::removePopContent() {
    if (hall_.popContent_)
        hall_.popContent_->removeFromParent();
    // Cleared along with the removal, because other methods take a non-null popContent_ to mean
    // that a card or board is up.
    hall_.popContent_ = nullptr;
}

// Swaps whatever the pop panel shows for a newly loaded layout. The old content goes even when the
// new one cannot be loaded, and popContent_ is then null. When it is not null, panelPop_ exists as
// well, which is why callers check just popContent_ before using the panel.
void HallDayFlow::replacePopContent(const char* layoutFile) {
    removePopContent();
    if (!hall_.panelPop_)
        return;
    hall_.popContent_ = engine::LayoutLoader::createNode(layoutFile);
    hall_.panelPop_->setVisible(true);
    if (hall_.popContent_)
        hall_.panelPop_->addChild(hall_.popContent_);
}

void HallDayFlow::showCheckInLayer() {
    replacePopContent(HallForm::CHECK_IN_LAYOUT);
    if (!hall_.popContent_)
        return;
    // Each new card accepts one swipe of its own; without this the flag from an earlier card would
    // block it.
    checkInSwiped_ = false;
    if (Widget* center = hall_.findWidget(hall_.popContent_, "Img_Center")) {
        // The window centre is a world point, so it is converted into the panel's space before
        // use. The card then grows from nothing to 1.05 and settles at 1.0, in 0.2 s altogether.
        center->setPosition(hall_.panelPop_->convertToNodeSpace(hall_.windowCenter()));
        center->setScale(0);
        center->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    if (Widget* card = hall_.findWidget(hall_.popContent_, "Img_CheckIn_Page")) {
        card->setTouchEnabled(true);
        card->setUserText(kel::KelUtils::pointToString(card->getPosition()));
        card->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onCheckInCardTouch(s, t); });
        // Hidden until playCheckInCard has written the current time into it.
        if (Widget* time = hall_.findWidget(card, "Label_CheckIn_Time"))
            time->setVisible(false);
    }
    if (Widget* clock = hall_.findWidget(hall_.popContent_, "Img_CheckIn")) {
        // Keeps the opacity of the clock picture from being passed on to the skeleton added below
        // as its child.
        clock->setCascadeOpacityEnabled(false);
        if (auto* skeleton = engine::SkeletonAnimation::createWithJsonFile(
                HallForm::CLOCK_JSON, HallForm::CLOCK_ATLAS, 1.0f)) {
            skeleton->setAnimation(0, "daiji", true);
            // The tag is how playCheckInCard finds this skeleton again to play the stamping
            // animation.
            clock->addChild(skeleton, 1, HallForm::TAG_CLOCK);
        }
    }
    // The card may be gone by then (replaced by a board): the hint is only for this card.
    engine::RefPtr<Node> checkIn(hall_.popContent_);
    hall_.delayExecute(&hall_, 1.0f, [this, checkIn] {
        UIGuideForm* form = hall_.guide();
        // The captured reference keeps the old card alive for the whole second. Its address
        // therefore cannot be reused by newer content, and comparing pointers reliably tells
        // whether this card is still the one shown.
        if (hall_.popContent_ != checkIn.get() || !form)
            return;
        Widget* from = hall_.findWidget(checkIn.get(), "Img_Dot1");
        Widget* to = hall_.findWidget(checkIn.get(), "Img_Dot2");
        if (!from || !to)
            return;
        // Both dots are world points and are converted into the guide form's own space, where the
        // hand is drawn.
        form->showSlideGuide(form->convertToNodeSpace(lCGTools::toWorldPoint(from)),
                             form->convertToNodeSpace(lCGTools::toWorldPoint(to)));
    });
}

void HallDayFlow::onCheckInCardTouch(engine::Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::MOVED || checkInSwiped_)
        return;
    auto* card = static_cast<Widget*>(sender);
    // Heights grow upwards, so start minus current is positive for a downward drag: from y = 500
    // to y = 430 gives 70, while an upward drag gives a negative number.
    float downwards = card->getTouchBeganPosition().y - card->getTouchMovePosition().y;
    if (downwards < HallForm::SWIPE_DOWN_POINTS)
        return;
    // Set before the animation starts, because one finger movement sends many MOVED events and
    // each later one would start the sequence again.
    checkInSwiped_ = true;
    playCheckInCard(card);
}

// Plays the whole check-in as one sequence on the card: 1 s down, the clock's animation, 1.5 s of
// waiting, the time shown, 1 s back up, a star burst, 2 s of waiting, then closing. The closing
// starts about 5.5 s after the swipe and its end leads into the cleaning chore.
void HallDayFlow::playCheckInCard(Widget* card) {
    hall_.hideGuideTrack();
    SoundManage::instance()->playSound(61);
    card->setTouchEnabled(false);
    Node* clockHolder = hall_.findWidget(hall_.popContent_, "Img_CheckIn");
    card->runAction(engine::Sequence::create({
        engine::MoveBy::create(1.0f, Vec2(0, -200)),
        engine::CallFunc::create([this, clockHolder] {
            auto* clock = clockHolder ? dynamic_cast<engine::SkeletonAnimation*>(
                                            clockHolder->getChildByTag(HallForm::TAG_CLOCK))
                                      : nullptr;
            if (clock) {
                clock->setAnimation(0, "animation", false);
                // Queued behind the one-time animation, so the clock returns to its idle loop when
                // that ends.
                clock->addAnimation(0, "daiji", true);
            }
            hall_.hideGuideTrack();
        }),
        engine::DelayTime::create(1.5f),
        engine::CallFuncN::create([this](Node* node) {
            // The sequence runs on the card, so the node passed in is the card and the time label
            // is searched inside it.
            if (auto* time = dynamic_cast<engine::ui::TextAtlas*>(
                    hall_.findWidget(node, "Label_CheckIn_Time"))) {
                time->setString(GTools::currentTime());
                time->setVisible(true);
            }
        }),
        engine::MoveBy::create(1.0f, Vec2(0, 200)),
        engine::CallFuncN::create([this](Node* node) {
            hall_.addStarBurst(lCGTools::toWorldPoint(node), FORM_Z_EFFECT);
            SoundManage::instance()->playSound(SoundManage::SOUND_STATION_DONE);
        }),
        engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this] {
            hall_.closeFormAction(hall_.popContent_, false, "Panel_Bg", "Img_Center",
                                  [this](Node*) {
                                      if (hall_.panelPop_)
                                          hall_.panelPop_->setVisible(false);
                                      // Forgets the closed card before the chore begins, so that a
                                      // later replacePopContent does not act on it.
                                      hall_.popContent_ = nullptr;
                                      hall_.hideGuideTrack();
                                      showShopCleaningMode();
                                  });
        }),
    }));
}

// --- Morning: cleaning ---------------------------------------------------------------------

Widget* HallDayFlow::getCleaningTool() const {
    return cleaningKind_ == HallForm::CLEANING_KIND_WATER ? hall_.cleaner_ : hall_.mop_;
}

// Sets up one cleaning chore: both sets of pieces are collected and restored, one kind is drawn at
// random and its panel shown, and the matching tool slides in. The guide appears when the tool has
// arrived.
void HallDayFlow::showShopCleaningMode() {
    SoundManage::instance()->playSound(1014);
    if (hall_.panelClearing_)
        hall_.panelClearing_->setVisible(true);
    if (hall_.panelPop_)
        hall_.panelPop_->setVisible(true);
    // The lists refer to widgets of the panel and are filled again below; keeping old entries
    // would list each piece twice.
    dirtPieces_.clear();
    waterPieces_.clear();
    cleaningDone_ = false;
    auto collect = [this](const char* panelName, const char* pattern,
                          std::vector<HallForm::CleaningPiece>& pieces) {
        Widget* panel = hall_.findWidget(hall_.panelClearing_, panelName);
        if (!panel)
            return;
        // The child count is the upper limit for the numbers in the names: a panel with 5 children
        // is searched for pieces 1 to 5. A number without a widget is logged and skipped, and the
        // search goes on.
        for (size_t i = 1; i <= panel->getChildrenCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), pattern, static_cast<int>(i));
            auto* piece = dynamic_cast<Widget*>(panel->getChildByName(name));
            if (!piece) {
                engine::log("HallForm: the cleaning piece %s is missing", name);
                continue;
            }
            // The place is stored as text on the widget before wiping can move the piece.
            piece->setUserText(kel::KelUtils::pointToString(piece->getPosition()));
            // Undoes what the wiping actions of an earlier chore leave behind: shrinking ends at
            // scale 0, fading at opacity 0, and both end hidden.
            piece->setScale(1.0f);
            piece->setVisible(true);
            piece->setOpacity(255);
            // Each piece needs a single wipe.
            pieces.push_back({piece, 1});
        }
    };
    collect("Panel_Dirty", "Img_Laji_%d", dirtPieces_);
    collect("Panel_Water", "Img_Water_%d", waterPieces_);

    // Just the draw equal to CLEANING_KIND_WATER selects the water puddles; any other result means
    // dirt.
    cleaningKind_ = lCGTools::random(0, 2);
    Widget* panel = hall_.findWidget(
        hall_.panelClearing_,
        cleaningKind_ == HallForm::CLEANING_KIND_WATER ? "Panel_Water" : "Panel_Dirty");
    if (panel)
        panel->setVisible(true);
    Widget* tool = getCleaningTool();
    if (!tool || !hall_.dot1Prop_ || !hall_.dot2Prop_)
        return;
    tool->setTouchEnabled(true);
    tool->setPosition(hall_.dot2Prop_->getPosition());
    // Although the tool starts at the second dot, its home is the first one, where the slide ends.
    // showCleaningGuide reads this text to know where the hand should start.
    tool->setUserText(kel::KelUtils::pointToString(hall_.dot1Prop_->getPosition()));
    tool->runAction(
        engine::Sequence::create({engine::MoveTo::create(1.0f, hall_.dot1Prop_->getPosition()),
                                  engine::CallFunc::create([this] { showCleaningGuide(); })}));
}

bool HallDayFlow::checkFinishClean() const {
    const auto& pieces =
        cleaningKind_ == HallForm::CLEANING_KIND_WATER ? waterPieces_ : dirtPieces_;
    // Counts wipes instead of visible widgets, so a piece still fading out is already done. An
    // empty list also counts as finished.
    return std::none_of(pieces.begin(), pieces.end(),
                        [](const HallForm::CleaningPiece& piece) { return piece.wipesLeft > 0; });
}

// Points from the tool's home to the first piece that is still visible and unwiped; when none is
// left it shows nothing.
void HallDayFlow::showCleaningGuide() {
    const auto& pieces =
        cleaningKind_ == HallForm::CLEANING_KIND_WATER ? waterPieces_ : dirtPieces_;
    auto next =
        std::find_if(pieces.begin(), pieces.end(), [](const HallForm::CleaningPiece& piece) {
            return piece.node->isVisible() && piece.wipesLeft > 0;
        });
    Widget* tool = getCleaningTool();
    if (next == pieces.end() || !tool)
        return;
    // Uses the stored home instead of the current position, because after a release the tool is
    // still on its way back. The text holds a point in the parent's space, hence the conversion
    // through the parent.
    Vec2 home = tool->getParent()->convertToWorldSpace(kel::KelUtils::toPoint(tool->getUserText()));
    Vec2 piece = lCGTools::toWorldPoint(next->node);
    // Both: the hand sliding from the tool, and the ring on the piece it must reach (an
    // indicator of its own would hide the hand).
    if (UIGuideForm* form = hall_.guide())
        form->showSlideToIndicator(form->convertToNodeSpace(home), form->convertToNodeSpace(piece));
}

void HallDayFlow::onTouchMopCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onToolTouch(static_cast<Widget*>(sender), waterPieces_, 62, false, type);
}

void HallDayFlow::onTouchCleanerCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onToolTouch(static_cast<Widget*>(sender), dirtPieces_, 63, true, type);
}

// Shared handling for both tools: a touch picks the tool up, moving it wipes the pieces it
// overlaps, and letting go sends it home. The caller supplies the pieces, the sound while held,
// and whether wiped pieces are drawn into the tool or fade where they lie.
void HallDayFlow::onToolTouch(Widget* tool, std::vector<HallForm::CleaningPiece>& pieces,
                              int heldSound, bool shrinkIntoTool, Widget::TouchEventType type) {
    // Touches that outlive the finished chore change nothing.
    if (cleaningDone_ || !tool || !tool->getParent())
        return;
    Node* particle = tool->getChildByName("Particle_Prop");
    Node* parent = tool->getParent();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            // Ends a slide still in progress, which would otherwise pull the tool away from the
            // finger. If it was the entrance slide, its closing call to the guide is dropped too.
            tool->stopAllActions();
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchBeganPosition()));
            if (particle)
                particle->setVisible(true);
            SoundManage::instance()->playSound(heldSound, true, true);
            hall_.hideGuideTrack();
            if (UIGuideForm* form = hall_.guide())
                form->hideIndicator();
            break;
        case Widget::TouchEventType::MOVED: {
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchMovePosition()));
            // Wiping is judged by this inner panel and not by the whole tool picture; a tool
            // without it follows the finger but wipes nothing.
            Node* collision = tool->getChildByName("Panel_Collision");
            if (!collision)
                break;
            engine::Rect wiping = lCGTools::toWorldRect(collision);
            for (HallForm::CleaningPiece& piece : pieces) {
                // A wiped piece stays visible for the half second of its animation, so the wipe
                // count is what stops a further move event from starting that animation again.
                if (!piece.node->isVisible() || piece.wipesLeft <= 0)
                    continue;
                if (!wiping.intersectsRect(lCGTools::toWorldRect(piece.node)))
                    continue;
                int before = piece.wipesLeft;
                piece.wipesLeft = std::max(0, piece.wipesLeft - 1);
                // Only the last wipe makes a piece disappear: going from 1 to 0 continues below,
                // while going from 3 to 2 would leave it lying there.
                if (before > 1)
                    continue;
                if (shrinkIntoTool) {
                    // The goal is the middle of the collision panel at the moment of contact,
                    // converted into the piece's parent space. It is fixed then and does not
                    // follow later movement of the tool.
                    Vec2 target = hall_.worldCenterOf(collision);
                    Vec2 local = piece.node->getParent()->convertToNodeSpace(target);
                    piece.node->runAction(engine::Sequence::create(
                        {engine::Spawn::create({engine::MoveTo::create(0.5f, local),
                                                engine::ScaleTo::create(0.5f, 0.0f)}),
                         engine::Hide::create()}));
                } else {
                    piece.node->runAction(engine::Sequence::create(
                        {engine::FadeOut::create(0.5f), engine::Hide::create()}));
                }
            }
            if (checkFinishClean()) {
                // Set in the same move event as the last wipe, while the finger is still down. The
                // touch end that follows is then ignored at the top, so the tool, its particle and
                // its sound have to be put to rest here.
                cleaningDone_ = true;
                tool->setTouchEnabled(false);
                if (hall_.dot2Prop_)
                    tool->setPosition(hall_.dot2Prop_->getPosition());
                if (particle)
                    particle->setVisible(false);
                SoundManage::instance()->stopSound();
                hideShopCleaningMode();
            }
            break;
        }
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            // A cancelled touch is treated like a release: the tool is placed where the touch
            // ended and returns home in 0.2 s.
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchEndPosition()));
            hall_.restoreWidgetPosition(tool, 0.2f);
            if (particle)
                particle->setVisible(false);
            SoundManage::instance()->stopSound();
            if (!checkFinishClean())
                showCleaningGuide();
            break;
    }
}

void HallDayFlow::hideShopCleaningMode() {
    if (hall_.panelClearing_) {
        hall_.panelClearing_->setVisible(false);
        hall_.hideWidgetItem(hall_.panelClearing_);
    }
    if (hall_.panelPop_)
        hall_.panelPop_->setVisible(false);
    hall_.addStarBurst(hall_.windowCenter(), FORM_Z_EFFECT);
    SoundManage::instance()->playSound(SoundManage::SOUND_ITEM_DONE);
    // The chore can end while pieces are still shrinking towards the tool. They are stopped and
    // put back at once, because the next showShopCleaningMode records their current positions as
    // their homes; a piece left halfway would keep the wrong place from then on.
    for (HallForm::CleaningPiece& piece : dirtPieces_) {
        piece.node->stopAllActions();
        hall_.restoreWidgetPosition(piece.node, 0);
        piece.node->setScale(1.0f);
    }
    // The tool that was used has already been parked by onToolTouch; this parks the other one at
    // the same dot.
    Widget* unused = cleaningKind_ == HallForm::CLEANING_KIND_WATER ? hall_.mop_ : hall_.cleaner_;
    if (unused && hall_.dot2Prop_)
        unused->setPosition(hall_.dot2Prop_->getPosition());
    // Leaves a second for the star burst before the preparation task is chosen.
    hall_.delayExecute(&hall_, 1.0f, [this] { showDailyWorkBeforeShopOpened(); });
}

// --- Morning: the preparation task -------------------------------------------------------------

void HallDayFlow::showDailyWorkBeforeShopOpened() {
    // prepareListEmptied and finishPreparedToy open the shop only from this state, so it is set
    // before any task is handed out.
    hall_.hallState_ = HallForm::HALL_STATE_PREPARING;
    hall_.prepareList_.clear();
    if (DailyTask* plan = hall_.preparePlanOfToday()) {
        const std::vector<int>& candidates = plan->PrepareTask;
        if (candidates.size() >= 2) {
            // The result holds positions in the list, not module ids: with candidates 2, 4, 5 and
            // a picked position of 1, the task is module 4. A single candidate is taken without a
            // draw, and no candidates leave the day without a task.
            std::vector<int> picked = GTools::randomIndexFromList(candidates, 1);
            if (!picked.empty())
                hall_.prepareList_.push_back(candidates[picked.front()]);
        } else if (candidates.size() == 1) {
            hall_.prepareList_.push_back(candidates.front());
        }
    }
    // Indexed directly by module id, so slot 0 is an unused filler and module 3, for example, gets
    // its hint over Panel_JoinGame. The range check below keeps other ids from reading outside the
    // table.
    static const char* const HINT_TARGETS[] = {nullptr,          "Panel_Bar",        "Panel_Cake",
                                               "Panel_JoinGame", "Panel_RewardShow", "Panel_Toy"};
    for (int module : hall_.prepareList_) {
        if (module < 1 || module > 5)
            continue;
        hall_.addHintOver(hall_.findWidget(hall_.panelTouch_, HINT_TARGETS[module]), module);
    }
    showRateAppDialog();
}

void HallDayFlow::showRateAppDialog() {
    int day = SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 1);
    (void)day;
    // The hall leaves and re-enters the stage, which starts the opening board when no task
    // is left.
    if (GameScene* scene = hall_.gameScene())
        scene->showWinForm(WINDOW_ID_HALL);
}

void HallDayFlow::prepareListEmptied() {
    hall_.delayExecute(&hall_, 1.0f, [this] {
        // Both conditions are checked after the wait and not before it, since within that second
        // the state may change or a task may be added.
        if (hall_.hallState_ == HallForm::HALL_STATE_PREPARING && hall_.prepareList_.empty())
            showShopOpenAnimation();
    });
}

// Strikes the toy off today's tasks and removes its hint, which is found by the module id used as
// its tag. If that was the last task of the preparation, the shop opens a second later; at any
// other time nothing more happens.
void HallDayFlow::finishPreparedToy() {
    if (Module* toy = ItemList::getInstance()->getModuleByWindowID(WINDOW_ID_TOY)) {
        hall_.prepareList_.erase(
            std::remove(hall_.prepareList_.begin(), hall_.prepareList_.end(), toy->ID),
            hall_.prepareList_.end());
        if (hall_.panelTips_)
            hall_.panelTips_->removeChildByTag(toy->ID);
    }
    if (hall_.hallState_ != HallForm::HALL_STATE_PREPARING || !hall_.prepareList_.empty())
        return;
    // Leaving the preparing state right away also makes a pending check from prepareListEmptied
    // fail, so that the opening board is not started a second time.
    hall_.hallState_ = HallForm::HALL_STATE_OPEN;
    // The layer takes no touches during the one-second wait, so no other activity can be entered
    // before the board appears.
    hall_.setLayerTouchAble(false);
    hall_.delayExecute(&hall_, 1.0f, [this] {
        hall_.hallState_ = HallForm::HALL_STATE_OPEN;
        hall_.setLayerTouchAble(true);
        showShopOpenAnimation();
    });
}

// --- Opening and closing ---------------------------------------------------------------------

void HallDayFlow::showDoorBoard(bool opening, const std::function<void()>& onClosed) {
    // Shows the opening or closing board. The callback runs after the player has pressed the close
    // button and the closing animation has ended; if the board's layout or its button is not
    // found, it is not called.
    KelSDK* sdk = KelSDK::instance();
    // Both conditions must hold for the board to make room for a native advert; the answer is kept
    // for the layout step further down.
    bool native = sdk->isNativeWithNgs() && sdk->haveNativeAd();
    hall_.addStarBurst(hall_.windowCenter(), HallForm::Z_POP);
    SoundManage::instance()->playSound(66);
    replacePopContent(HallForm::BOARD_LAYOUT);
    if (!hall_.popContent_)
        return;
    if (Widget* center = hall_.findWidget(hall_.popContent_, "Img_Center")) {
        center->setPosition(hall_.panelPop_->convertToNodeSpace(hall_.windowCenter()));
        // With cascading off, opacity 0 hides just the centre picture itself while its children
        // remain visible.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
    }
    if (Widget* title = hall_.findWidget(hall_.popContent_, "Img_Title")) {
        if (auto* sign = engine::SkeletonAnimation::createWithJsonFile(
                HallForm::SIGN_JSON, HallForm::SIGN_ATLAS, 1.0f)) {
            sign->setAnimation(0, opening ? "animation_open" : "animation_close", false);
            // The sign plays its entrance once, then this queued animation loops until the board
            // is closed.
            sign->addAnimation(0, opening ? "animation_open2" : "animation_close2", true);
            const engine::Size& size = title->getContentSize();
            sign->setPosition(size.width * 0.5f, size.height * 0.5f);
            sign->setScale(0.5f);
            title->addChild(sign);
        }
    }
    hall_.showPopAD(1.0f);
    Widget* board = hall_.findWidget(hall_.popContent_, "Panel_Board");
    if (native && board) {
        // Moves the upper part to the top of the board area so that the advert fits between the
        // two parts. The lower part is placed at 89 minus its own height: a part 120 high lands at
        // y = -31.
        if (Widget* up = hall_.findWidget(hall_.popContent_, "Panel_Board_Up"))
            up->setPositionY(board->getContentSize().height);
        if (Widget* down = hall_.findWidget(hall_.popContent_, "Panel_Board_Down"))
            down->setPositionY(89 - down->getContentSize().height);
        GTools::getInstance()->showNativeWithRect(lCGTools::toWorldRect(board), true);
        // The banner goes away half a second after the native advert is requested.
        hall_.delayExecute(&hall_, 0.5f, [] { KelSDK::instance()->hideBannerAD(); });
    }
    Widget* close =
        hall_.findWidget(hall_.findWidget(hall_.popContent_, "Panel_Board_Down"), "Btn_Close");
    if (!close)
        return;
    close->setTouchEnabled(true);
    close->addTouchEventListener(
        [this, onClosed](engine::Ref* sender, Widget::TouchEventType type) {
            auto* button = static_cast<Widget*>(sender);
            // The advert is hidden as soon as the button is pressed, the board closes on release.
            // A cancelled touch does neither of the closing steps, so the button can be pressed
            // again.
            if (type == Widget::TouchEventType::BEGAN) {
                KelSDK::instance()->hideNativeAd();
                hall_.ButtonAction(button);
                SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
            } else if (type == Widget::TouchEventType::ENDED) {
                // One close per board.
                button->setTouchEnabled(false);
                hall_.closeFormAction(hall_.popContent_, false, "Panel_Bg", "Img_Center",
                                      [this, onClosed](Node*) {
                                          if (hall_.panelPop_)
                                              hall_.panelPop_->setVisible(false);
                                          // The pop panel is hidden and the content forgotten
                                          // before the callback, which therefore starts with no
                                          // board up.
                                          hall_.popContent_ = nullptr;
                                          if (onClosed)
                                              onClosed();
                                      });
            }
        });
    // The close button appears after a delay of one second.
    hall_.delayShowNode(close, 1.0f, FORM_SHOW_SPEED_NORMAL, false);
}

// The shop's work waits for the board to be closed: only then do the touch areas respond, the
// first customers come and the spawning start.
void HallDayFlow::showShopOpenAnimation() {
    showDoorBoard(true, [this] {
        if (hall_.waiterDialog_)
            hall_.waiterDialog_->setVisible(true);
        for (const HallForm::TouchArea& area : hall_.touchAreas_) {
            // The toy's area is left as it is, unlike the other areas, which are all switched on
            // here.
            if (area.widget && area.window != WINDOW_ID_TOY)
                area.widget->setTouchEnabled(true);
        }
        hall_.hallState_ = HallForm::HALL_STATE_OPEN;
        hall_.createHeros(0);
        hall_.startSpawning();
        SoundManage::instance()->playSound(1018);
    });
}

void HallDayFlow::showShopCloseAnimation() {
    // Stopped before the board goes up, so that no new customers arrive behind it.
    hall_.stopSpawning();
    SaveManage* save = SaveManage::instance();
    // The day is counted before the board is shown, not when it is closed. With nothing saved yet
    // the day reads as 1, so the first closing stores 2.
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, save->getIntSave(SAVE_ID_INT_GAME_DAYS, 1) + 1);
    showDoorBoard(false, [this] { finishOneDay(); });
}

void HallDayFlow::finishOneDay() {
    // Ends the day once; a repeated call would reset the player again and schedule a second change
    // of scene.
    if (dayFinished_)
        return;
    dayFinished_ = true;
    hall_.hallState_ = HallForm::HALL_STATE_CLOSING;
    // The next hall starts from a fresh job; nothing may point at this hall's customers.
    Player::getInstance()->reset();
    // Waits half a second, then fades to the night scene over one second. If that scene cannot be
    // created, the hall stays on screen.
    hall_.delayExecute(&hall_, 0.5f, [] {
        if (engine::Scene* night = NightScene::scene())
            engine::Director::getInstance()->replaceSceneWithFade(1.0f, night);
    });
}
