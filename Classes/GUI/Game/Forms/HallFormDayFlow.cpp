// The hall's morning and closing: the time card, the cleaning chore, the preparation task
// at a hall object, and the door boards that open and close the shop.
#include <algorithm>
#include <cstdio>

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallForm.h"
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

void HallForm::newDayPrepare() {
    isBuilt_ = true;
    SoundManage::instance()->playSound(1005);
    Player::getInstance()->reset();
    // heroes_ holds a counted reference to each customer, so taking them off the stage first and
    // clearing the list afterwards never leaves a dangling entry during the loop.
    for (const auto& hero : heroes_)
        hero->removeFromParent();
    heroes_.clear();
    usedModules_.clear();
    servedCount_ = 0;
    showCheckInLayer();
}

// Safe to call with nothing shown. The pointer is cleared together with the removal, because the
// other methods test popContent_ to learn whether a card or board is up.
void HallForm::removePopContent() {
    if (popContent_)
        popContent_->removeFromParent();
    popContent_ = nullptr;
}

// Keeps at most one card or board in the pop panel. When the panel is absent or the layout fails
// to load, popContent_ ends up null; so a non-null popContent_ afterwards also guarantees
// panelPop_, which callers rely on when they use the panel unchecked.
void HallForm::replacePopContent(const char* layoutFile) {
    removePopContent();
    if (!panelPop_)
        return;
    popContent_ = engine::LayoutLoader::createNode(layoutFile);
    panelPop_->setVisible(true);
    if (popContent_)
        panelPop_->addChild(popContent_);
}

// Builds the time card and waits for the player to swipe it down. The morning then goes on from
// the card's own action sequence in playCheckInCard, which ends by starting the cleaning.
void HallForm::showCheckInLayer() {
    replacePopContent(CHECK_IN_LAYOUT);
    if (!popContent_)
        return;
    // Must be reset for each new card, otherwise a swipe made on an earlier day would block this
    // one.
    checkInSwiped_ = false;
    if (Widget* center = findWidget(popContent_, "Img_Center")) {
        center->setPosition(panelPop_->convertToNodeSpace(windowCenter()));
        // The card pops in from nothing, overshoots to 1.05 and settles at 1.0, 0.2 seconds in
        // all.
        center->setScale(0);
        center->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    if (Widget* card = findWidget(popContent_, "Img_CheckIn_Page")) {
        card->setTouchEnabled(true);
        card->setUserText(kel::KelUtils::pointToString(card->getPosition()));
        card->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onCheckInCardTouch(s, t); });
        // The time stays hidden until the card has been stamped; playCheckInCard fills it in and
        // shows it.
        if (Widget* time = findWidget(card, "Label_CheckIn_Time"))
            time->setVisible(false);
    }
    if (Widget* clock = findWidget(popContent_, "Img_CheckIn")) {
        clock->setCascadeOpacityEnabled(false);
        if (auto* skeleton =
                engine::SkeletonAnimation::createWithJsonFile(CLOCK_JSON, CLOCK_ATLAS, 1.0f)) {
            skeleton->setAnimation(0, "daiji", true);
            // The tag is how playCheckInCard finds the clock skeleton again, as no member keeps
            // it.
            clock->addChild(skeleton, 1, TAG_CLOCK);
        }
    }
    // The card may be gone by then (replaced by a board): the hint is only for this card.
    engine::RefPtr<Node> checkIn(popContent_);
    delayExecute(this, 1.0f, [this, checkIn] {
        UIGuideForm* form = guide();
        // The captured reference keeps the old card allocated, so a newer card cannot get the same
        // address and pass this comparison by accident.
        if (popContent_ != checkIn.get() || !form)
            return;
        Widget* from = findWidget(checkIn.get(), "Img_Dot1");
        Widget* to = findWidget(checkIn.get(), "Img_Dot2");
        if (!from || !to)
            return;
        form->showSlideGuide(form->convertToNodeSpace(lCGTools::toWorldPoint(from)),
                             form->convertToNodeSpace(lCGTools::toWorldPoint(to)));
    });
}

// Watches the drag while it is still going on, so the card reacts without waiting for the finger
// to lift. The flag lets only the first qualifying move through, as many more move events can
// follow in the same drag.
void HallForm::onCheckInCardTouch(engine::Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::MOVED || checkInSwiped_)
        return;
    auto* card = static_cast<Widget*>(sender);
    // The y axis points up, so a downward drag gives a positive number. Starting at 400, a finger
    // at 320 gives 80 and is ignored, while one at 300 gives 100 and triggers the card. An upward
    // drag is negative and never passes.
    float downwards = card->getTouchBeganPosition().y - card->getTouchMovePosition().y;
    if (downwards < SWIPE_DOWN_POINTS)
        return;
    checkInSwiped_ = true;
    playCheckInCard(card);
}

void HallForm::playCheckInCard(Widget* card) {
    hideGuideTrack();
    SoundManage::instance()->playSound(61);
    card->setTouchEnabled(false);
    Node* clockHolder = findWidget(popContent_, "Img_CheckIn");
    card->runAction(engine::Sequence::create({
        engine::MoveBy::create(1.0f, Vec2(0, -200)),
        engine::CallFunc::create([this, clockHolder] {
            auto* clock = clockHolder ? dynamic_cast<engine::SkeletonAnimation*>(
                                            clockHolder->getChildByTag(TAG_CLOCK))
                                      : nullptr;
            if (clock) {
                // The stamp plays once and the idle loop is queued behind it, so the clock does
                // not freeze on the last frame.
                clock->setAnimation(0, "animation", false);
                clock->addAnimation(0, "daiji", true);
            }
            // The slide hint appears on a timer of its own, 1 second after the card, so it can
            // come up after a quick swipe already hid it. It is hidden again here and once more at
            // the end.
            hideGuideTrack();
        }),
        engine::DelayTime::create(1.5f),
        engine::CallFuncN::create([this](Node* node) {
            if (auto* time =
                    dynamic_cast<engine::ui::TextAtlas*>(findWidget(node, "Label_CheckIn_Time"))) {
                time->setString(GTools::currentTime());
                time->setVisible(true);
            }
        }),
        engine::MoveBy::create(1.0f, Vec2(0, 200)),
        engine::CallFuncN::create([this](Node* node) {
            addStarBurst(lCGTools::toWorldPoint(node), FORM_Z_EFFECT);
            SoundManage::instance()->playSound(64);
        }),
        engine::DelayTime::create(2.0f),
        engine::CallFunc::create([this] {
            closeFormAction(popContent_, false, "Panel_Bg", "Img_Center", [this](Node*) {
                // The panel has to be hidden before the cleaning starts, because
                // showShopCleaningMode makes the same panel visible again; in the reverse order
                // the chore would stay hidden.
                if (panelPop_)
                    panelPop_->setVisible(false);
                popContent_ = nullptr;
                hideGuideTrack();
                showShopCleaningMode();
            });
        }),
    }));
}

// --- Morning: cleaning ---------------------------------------------------------------------

Widget* HallForm::getCleaningTool() const {
    return cleaningKind_ == CLEANING_KIND_WATER ? cleaner_ : mop_;
}

// Resets the pieces of both kinds, then picks one kind for today and slides its tool in. From here
// the chore is driven by the tool's touches in onToolTouch until checkFinishClean holds.
void HallForm::showShopCleaningMode() {
    SoundManage::instance()->playSound(1014);
    if (panelClearing_)
        panelClearing_->setVisible(true);
    if (panelPop_)
        panelPop_->setVisible(true);
    dirtPieces_.clear();
    waterPieces_.clear();
    cleaningDone_ = false;
    auto collect = [this](const char* panelName, const char* pattern,
                          std::vector<CleaningPiece>& pieces) {
        Widget* panel = findWidget(panelClearing_, panelName);
        if (!panel)
            return;
        // Pieces are looked up by numbered name, from 1 up to the panel's child count. A gap in
        // the numbering, or a child with another name, costs a log line and is skipped, so the
        // lists hold only real widgets.
        for (size_t i = 1; i <= panel->getChildrenCount(); ++i) {
            char name[32];
            std::snprintf(name, sizeof(name), pattern, static_cast<int>(i));
            auto* piece = dynamic_cast<Widget*>(panel->getChildByName(name));
            if (!piece) {
                engine::log("HallForm: the cleaning piece %s is missing", name);
                continue;
            }
            // The resting position is stored as text on the piece, because wiping dirt moves it
            // into the tool. Scale, visibility and opacity are restored below for the same reason:
            // the last wipe left them at zero or hidden.
            piece->setUserText(kel::KelUtils::pointToString(piece->getPosition()));
            piece->setScale(1.0f);
            piece->setVisible(true);
            piece->setOpacity(255);
            // One wipe clears a piece. A larger count makes onToolTouch need more contacts before
            // the piece vanishes.
            pieces.push_back({piece, 1});
        }
    };
    collect("Panel_Dirty", "Img_Laji_%d", dirtPieces_);
    collect("Panel_Water", "Img_Water_%d", waterPieces_);

    // Only the value of CLEANING_KIND_WATER selects the puddles. Every other result counts as
    // dirt, here and equally in getCleaningTool, checkFinishClean and showCleaningGuide, so these
    // tests must stay alike.
    cleaningKind_ = lCGTools::random(0, 2);
    Widget* panel = findWidget(
        panelClearing_, cleaningKind_ == CLEANING_KIND_WATER ? "Panel_Water" : "Panel_Dirty");
    if (panel)
        panel->setVisible(true);
    Widget* tool = getCleaningTool();
    if (!tool || !dot1Prop_ || !dot2Prop_)
        return;
    tool->setTouchEnabled(true);
    // The tool starts at the second dot and slides to the first, which is its home. Home is stored
    // explicitly, since the tool's position at this moment is the starting point, and
    // showCleaningGuide reads it back for the hint.
    tool->setPosition(dot2Prop_->getPosition());
    tool->setUserText(kel::KelUtils::pointToString(dot1Prop_->getPosition()));
    tool->runAction(
        engine::Sequence::create({engine::MoveTo::create(1.0f, dot1Prop_->getPosition()),
                                  engine::CallFunc::create([this] { showCleaningGuide(); })}));
}

// Looks only at the pieces of today's kind; those of the other kind keep their wipes and must not
// hold up the chore. An empty list counts as finished.
bool HallForm::checkFinishClean() const {
    const auto& pieces = cleaningKind_ == CLEANING_KIND_WATER ? waterPieces_ : dirtPieces_;
    return std::none_of(pieces.begin(), pieces.end(),
                        [](const CleaningPiece& piece) { return piece.wipesLeft > 0; });
}

// Points at the first piece that still needs wiping, in numbered order. It runs when the tool has
// slid in and after each release that leaves work to do, and does nothing once all pieces are
// wiped.
void HallForm::showCleaningGuide() {
    const auto& pieces = cleaningKind_ == CLEANING_KIND_WATER ? waterPieces_ : dirtPieces_;
    auto next = std::find_if(pieces.begin(), pieces.end(), [](const CleaningPiece& piece) {
        return piece.node->isVisible() && piece.wipesLeft > 0;
    });
    Widget* tool = getCleaningTool();
    if (next == pieces.end() || !tool)
        return;
    Vec2 home = tool->getParent()->convertToWorldSpace(kel::KelUtils::toPoint(tool->getUserText()));
    Vec2 piece = lCGTools::toWorldPoint(next->node);
    // Both: the hand sliding from the tool, and the ring on the piece it must reach (an
    // indicator of its own would hide the hand).
    if (UIGuideForm* form = guide())
        form->showSlideToIndicator(form->convertToNodeSpace(home), form->convertToNodeSpace(piece));
}

// Works on the puddles, which fade out where they lie.
void HallForm::onTouchMopCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onToolTouch(static_cast<Widget*>(sender), waterPieces_, 62, false, type);
}

// Works on the dirt, which is drawn into the tool while it shrinks.
void HallForm::onTouchCleanerCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onToolTouch(static_cast<Widget*>(sender), dirtPieces_, 63, true, type);
}

// Shared drag handling for both tools. Holding the tool moves it with the finger and wipes
// whatever its collision panel meets; letting go sends it home. The chore ends inside a move
// event, not on release, so that branch must do the release's tidying itself.
void HallForm::onToolTouch(Widget* tool, std::vector<CleaningPiece>& pieces, int heldSound,
                           bool shrinkIntoTool, Widget::TouchEventType type) {
    // Touches that outlive the finished chore change nothing.
    if (cleaningDone_ || !tool || !tool->getParent())
        return;
    Node* particle = tool->getChildByName("Particle_Prop");
    Node* parent = tool->getParent();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            // Ends the slide-in or the glide home, which would otherwise keep pulling the tool
            // away from the finger. If this cuts off the slide-in, its guide callback is lost too,
            // and the release shows the guide instead.
            tool->stopAllActions();
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchBeganPosition()));
            if (particle)
                particle->setVisible(true);
            SoundManage::instance()->playSound(heldSound, true, true);
            hideGuideTrack();
            if (UIGuideForm* form = guide())
                form->hideIndicator();
            break;
        case Widget::TouchEventType::MOVED: {
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchMovePosition()));
            Node* collision = tool->getChildByName("Panel_Collision");
            if (!collision)
                break;
            // Only the small collision panel wipes, not the tool's whole picture. Both rectangles
            // are in world coordinates because tool and pieces have different parents.
            engine::Rect wiping = lCGTools::toWorldRect(collision);
            for (CleaningPiece& piece : pieces) {
                // A wiped piece stays visible for the half second of its animation. The wipe count
                // excludes it at once, so further moves do not start the animation again.
                if (!piece.node->isVisible() || piece.wipesLeft <= 0)
                    continue;
                if (!wiping.intersectsRect(lCGTools::toWorldRect(piece.node)))
                    continue;
                int before = piece.wipesLeft;
                piece.wipesLeft = std::max(0, piece.wipesLeft - 1);
                // With one wipe left, before is 1 and the piece goes on to vanish. With two left,
                // before is 2, the count drops to 1 and the piece stays. Every move event that
                // still overlaps counts as another wipe.
                if (before > 1)
                    continue;
                if (shrinkIntoTool) {
                    // The target is where the collision panel is at the moment of contact; a piece
                    // does not follow the tool if it moves on.
                    Vec2 target = worldCenterOf(collision);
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
                // Set before anything else, so the release that follows this drag is ignored;
                // otherwise it would move the tool again after it has been put away.
                cleaningDone_ = true;
                tool->setTouchEnabled(false);
                if (dot2Prop_)
                    tool->setPosition(dot2Prop_->getPosition());
                if (particle)
                    particle->setVisible(false);
                SoundManage::instance()->stopSound();
                hideShopCleaningMode();
            }
            break;
        }
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            // A cancelled touch is treated like a release, so the tool never stays stranded with
            // its particle showing and its sound playing.
            tool->setPosition(parent->convertToNodeSpace(tool->getTouchEndPosition()));
            restoreWidgetPosition(tool, 0.2f);
            if (particle)
                particle->setVisible(false);
            SoundManage::instance()->stopSound();
            if (!checkFinishClean())
                showCleaningGuide();
            break;
    }
}

// Puts the clearing panel away and, after a second for the stars, goes on to the preparation task.
void HallForm::hideShopCleaningMode() {
    if (panelClearing_) {
        panelClearing_->setVisible(false);
        hideWidgetItem(panelClearing_);
    }
    if (panelPop_)
        panelPop_->setVisible(false);
    addStarBurst(windowCenter(), FORM_Z_EFFECT);
    SoundManage::instance()->playSound(73);
    for (CleaningPiece& piece : dirtPieces_) {
        // The last pieces are usually still flying into the tool, since the chore ends as soon as
        // the counts reach zero. Their actions must stop before position and scale are restored,
        // or they would overwrite both. Puddles never leave their place, so only dirt needs this.
        piece.node->stopAllActions();
        restoreWidgetPosition(piece.node, 0);
        piece.node->setScale(1.0f);
    }
    // The tool in use was already moved to the second dot by onToolTouch; this puts the other one
    // there as well.
    Widget* unused = cleaningKind_ == CLEANING_KIND_WATER ? mop_ : cleaner_;
    if (unused && dot2Prop_)
        unused->setPosition(dot2Prop_->getPosition());
    delayExecute(this, 1.0f, [this] { showDailyWorkBeforeShopOpened(); });
}

// --- Morning: the preparation task -------------------------------------------------------------

void HallForm::showDailyWorkBeforeShopOpened() {
    hallState_ = HALL_STATE_PREPARING;
    prepareList_.clear();
    if (DailyTask* plan = preparePlanOfToday()) {
        const std::vector<int>& candidates = plan->PrepareTask;
        if (candidates.size() >= 2) {
            // The helper returns positions in the list, not module numbers, hence the second
            // lookup. For candidates 2, 5 and a picked index of 1, the task is module 5.
            std::vector<int> picked = GTools::randomIndexFromList(candidates, 1);
            if (!picked.empty())
                prepareList_.push_back(candidates[picked.front()]);
        } else if (candidates.size() == 1) {
            prepareList_.push_back(candidates.front());
        }
    }
    // Indexed by module number, so the unused slot 0 must stay: module 2 gives Panel_Cake and
    // module 5 gives Panel_Toy. Numbers outside 1 to 5 are skipped below, which keeps the lookup
    // inside the array.
    static const char* const HINT_TARGETS[] = {nullptr,          "Panel_Bar",        "Panel_Cake",
                                               "Panel_JoinGame", "Panel_RewardShow", "Panel_Toy"};
    for (int module : prepareList_) {
        if (module < 1 || module > 5)
            continue;
        // The module number doubles as the hint's tag, which lets finishPreparedToy remove exactly
        // this hint when the task is done.
        addHintOver(findWidget(panelTouch_, HINT_TARGETS[module]), module);
    }
    showRateAppDialog();
}

void HallForm::showRateAppDialog() {
    int day = SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 1);
    (void)day;
    // The hall leaves and re-enters the stage, which starts the opening board when no task
    // is left.
    if (GameScene* scene = gameScene())
        scene->showWinForm(WINDOW_ID_HALL);
}

// Opens the shop a second after the last task. State and list are checked when the delay ends, so
// nothing happens if the hall has moved on or been given a task in the meantime.
void HallForm::prepareListEmptied() {
    delayExecute(this, 1.0f, [this] {
        if (hallState_ == HALL_STATE_PREPARING && prepareList_.empty())
            showShopOpenAnimation();
    });
}

// Strikes the toy task off the list and removes its hint, then opens the shop if that was the last
// task. Outside the preparing state only the list and hint are touched.
void HallForm::finishPreparedToy(engine::Ref*) {
    if (Module* toy = ItemList::getInstance()->getModuleByWindowID(WINDOW_ID_TOY)) {
        prepareList_.erase(std::remove(prepareList_.begin(), prepareList_.end(), toy->ID),
                           prepareList_.end());
        if (panelTips_)
            panelTips_->removeChildByTag(toy->ID);
    }
    if (hallState_ != HALL_STATE_PREPARING || !prepareList_.empty())
        return;
    // Leaving the preparing state at once makes a repeated notification stop at the check above,
    // and makes a pending check from prepareListEmptied do nothing, so the opening board is not
    // started twice.
    hallState_ = HALL_STATE_OPEN;
    // Blocks taps in the hall during the second before the board, so no other window can open in
    // between.
    setLayerTouchAble(false);
    delayExecute(this, 1.0f, [this] {
        hallState_ = HALL_STATE_OPEN;
        setLayerTouchAble(true);
        showShopOpenAnimation();
    });
}

// --- Opening and closing ---------------------------------------------------------------------

void HallForm::showDoorBoard(bool opening, const std::function<void()>& onClosed) {
    KelSDK* sdk = KelSDK::instance();
    bool native = sdk->isNativeWithNgs() && sdk->haveNativeAd();
    addStarBurst(windowCenter(), Z_POP);
    SoundManage::instance()->playSound(66);
    replacePopContent(BOARD_LAYOUT);
    if (!popContent_)
        return;
    if (Widget* center = findWidget(popContent_, "Img_Center")) {
        center->setPosition(panelPop_->convertToNodeSpace(windowCenter()));
        // With cascading off, the zero opacity applies to the centre image alone and its children
        // stay visible.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
    }
    if (Widget* title = findWidget(popContent_, "Img_Title")) {
        if (auto* sign =
                engine::SkeletonAnimation::createWithJsonFile(SIGN_JSON, SIGN_ATLAS, 1.0f)) {
            sign->setAnimation(0, opening ? "animation_open" : "animation_close", false);
            // The turning of the sign plays once, then the second animation loops until the board
            // is closed.
            sign->addAnimation(0, opening ? "animation_open2" : "animation_close2", true);
            const engine::Size& size = title->getContentSize();
            sign->setPosition(size.width * 0.5f, size.height * 0.5f);
            sign->setScale(0.5f);
            title->addChild(sign);
        }
    }
    showPopAD(1.0f);
    Widget* board = findWidget(popContent_, "Panel_Board");
    if (native && board) {
        if (Widget* up = findWidget(popContent_, "Panel_Board_Up"))
            up->setPositionY(board->getContentSize().height);
        // The taller the lower panel, the further down it is placed: a height of 89 gives 0, a
        // height of 120 gives -31.
        if (Widget* down = findWidget(popContent_, "Panel_Board_Down"))
            down->setPositionY(89 - down->getContentSize().height);
        GTools::getInstance()->showNativeWithRect(lCGTools::toWorldRect(board), true);
        delayExecute(this, 0.5f, [] { KelSDK::instance()->hideBannerAD(); });
    }
    Widget* close = findWidget(findWidget(popContent_, "Panel_Board_Down"), "Btn_Close");
    if (!close)
        return;
    close->setTouchEnabled(true);
    // The function is captured by value, because the reference passed in is gone by the time the
    // button is tapped.
    close->addTouchEventListener([this, onClosed](engine::Ref* sender,
                                                  Widget::TouchEventType type) {
        auto* button = static_cast<Widget*>(sender);
        if (type == Widget::TouchEventType::BEGAN) {
            // The native ad is hidden already on press, before the board under it starts its close
            // animation on release.
            KelSDK::instance()->hideNativeAd();
            ButtonAction(button);
            SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
        } else if (type == Widget::TouchEventType::ENDED) {
            // One close per board.
            button->setTouchEnabled(false);
            closeFormAction(popContent_, false, "Panel_Bg", "Img_Center", [this, onClosed](Node*) {
                if (panelPop_)
                    panelPop_->setVisible(false);
                popContent_ = nullptr;
                if (onClosed)
                    onClosed();
            });
        }
    });
    delayShowNode(close, 1.0f, FORM_SHOW_SPEED_NORMAL, false);
}

// Once the board is closed, the hall becomes playable: the waiter dialog and touch areas come
// alive and customers start to arrive. The toy area is left as it is.
void HallForm::showShopOpenAnimation() {
    showDoorBoard(true, [this] {
        if (waiterDialog_)
            waiterDialog_->setVisible(true);
        for (const TouchArea& area : touchAreas_) {
            if (area.widget && area.window != WINDOW_ID_TOY)
                area.widget->setTouchEnabled(true);
        }
        // The state is set before the spawner is called, since customers are meant to come only
        // while the hall is open. The direct call tries for a first customer at once instead of
        // after the first interval.
        hallState_ = HALL_STATE_OPEN;
        createHeros(0);
        startSpawning();
        SoundManage::instance()->playSound(1018);
    });
}

// Stops new customers before the board goes up, and finishes the day when it is closed.
void HallForm::showShopCloseAnimation() {
    stopSpawning();
    SaveManage* save = SaveManage::instance();
    // The day advances when the board appears, not when it is dismissed. A missing entry counts as
    // day 1, so the first closing stores 2.
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, save->getIntSave(SAVE_ID_INT_GAME_DAYS, 1) + 1);
    showDoorBoard(false, [this] { finishOneDay(); });
}

// Leaves for the night scene after half a second. The flag makes a second call harmless, so the
// scene is replaced at most once per hall.
void HallForm::finishOneDay() {
    if (dayFinished_)
        return;
    dayFinished_ = true;
    hallState_ = HALL_STATE_CLOSING;
    // The next hall starts from a fresh job; nothing may point at this hall's customers.
    Player::getInstance()->reset();
    delayExecute(this, 0.5f, [] {
        if (engine::Scene* night = NightScene::scene())
            engine::Director::getInstance()->replaceSceneWithFade(1.0f, night);
    });
}
