// The contest: clock, plates, taps, stars, the idle hint and the judging.
#include "GUI/Game/Forms/MatchGameForm.h"

#include <cstdio>

#include "Characters/RoleArmature.h"
#include "Entity/RoleList.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// One eater at the table: the role id looked up in RoleList, the marker widget whose position it
// takes, the node name it is given, and its scale. A negative scaleX mirrors the figure, so its
// magnitude is the size and its sign the direction it faces.
struct RolePlace {
    int roleId;
    const char* marker;
    const char* figure;
    float scaleX;
    float scaleY;
};
// Rival 1, the player, rival 2.
constexpr RolePlace ROLE_PLACES[] = {
    {2, "Img_RolePos1", MatchGameForm::FIGURE_RIVAL_1, -2.0f, 2.0f},
    {5, "Img_RolePos2", MatchGameForm::FIGURE_PLAYER, -1.0f, 1.0f},
    {4, "Img_RolePos3", MatchGameForm::FIGURE_RIVAL_2, 2.0f, 2.0f},
};
// Seconds of the match per empty box on each rival's stack.
constexpr int RIVAL_1_SECONDS_PER_BOX = 10;
constexpr int RIVAL_2_SECONDS_PER_BOX = 6;
constexpr int RIVAL_1_BITE = 1;
constexpr int RIVAL_2_BITE = 2;
constexpr float RIVAL_1_SOUND_SECONDS = 1.0f;
constexpr float RIVAL_2_SOUND_SECONDS = 2.0f;

// A plate left empty is served again.
int refill(int cakes) {
    // Testing for zero or less also catches a bite that overshoots: 0 comes back as 10, while 1
    // stays 1. Every counter passed through here therefore stays within 1..10, and no plate is
    // ever drawn empty.
    return cakes <= 0 ? MatchGameForm::PLATE_CAKES : cakes;
}

}  // namespace

// The thresholds are tested from the highest down, so the first one reached is the best medal
// earned. A score of 80 fails 100, passes 75 and gives 2; a score of 59 passes none and gives 0.
int MatchGameForm::rankOfScore(int eaten) {
    if (eaten >= MAX_SCORE)
        return 1;
    if (eaten >= SCORE_SILVER)
        return 2;
    if (eaten >= SCORE_BRONZE)
        return 3;
    return 0;
}

MatchGameForm::~MatchGameForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool MatchGameForm::init() {
    if (!Form::init())
        return false;
    // The layout comes first because createRoles searches it and shifts panels found in it. The
    // closing updateCake draws full plates and no boxes, since no time has elapsed. The match is
    // not running yet: gameStart is called from the end of the readyGo sequence.
    createUI();
    createRoles();
    readyGo();
    updateCake();
    return true;
}

void MatchGameForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // Without the layout init still succeeds, and root_ and the widget pointers stay null. That is
    // why the later methods test them before use.
    if (!root_)
        return;
    addChild(root_);
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    lCGTools::layoutScaleX(Helper::seekWidgetByName(root_, "Img_Desk"));

    if (Widget* timeBar = Helper::seekWidgetByName(root_, "Img_TimeBar")) {
        lCGTools::autoLayoutNode(timeBar, SharedTools::LAYOUT_CENTER_X);
        // 01:00.
        const int start[4] = {0, 1, 0, 0};
        for (int label = 1; label <= 4; ++label)
            setClockLabel(label, start[label - 1]);
    }
    if (Widget* loading = Helper::seekWidgetByName(root_, "Img_LoadingBar")) {
        lCGTools::autoLayoutNode(loading, SharedTools::LAYOUT_CENTER_X);
        progress_ = dynamic_cast<engine::ui::LoadingBar*>(
            Helper::seekWidgetByName(loading, "LoadingBar_1"));
        textScore_ = Helper::seekWidgetByName(loading, "Text_Score");
    }
    // The score serves directly as the percentage, because MAX_SCORE is 100: 75 cakes fill the bar
    // to 75 percent. Another maximum would need a conversion here and in onClickScreen.
    if (progress_)
        progress_->setPercent(static_cast<float>(eaten_));
    Helper::setLabelText(textScore_, std::to_string(eaten_));

    panelGame_ = Helper::seekWidgetByName(root_, "Panel_Game");
    if (panelGame_) {
        // Touch stays off until gameStart, so taps made during the ready and go pictures are not
        // counted.
        panelGame_->addClickEventListener([this](engine::Ref* sender) { onClickScreen(sender); });
        panelGame_->setTouchEnabled(false);
    }
    const char* boxes[3] = {"Panel_Box1", "Panel_Box2", "Panel_Box3"};
    for (size_t i = 0; i < boxPanels_.size(); ++i)
        boxPanels_[i] = Helper::seekWidgetByName(root_, boxes[i]);
}

// The shift is added to the present positions, which keeps the distances between plates, stacks
// and eaters. It must be applied once per layout: a shift of 60 applied twice would leave the
// plates 60 points away from their eaters.
void MatchGameForm::centreTable(float shift) {
    // The eaters are centred on a wide frame; their plates and box stacks follow them.
    if (panelGame_)
        panelGame_->setPositionX(panelGame_->getPositionX() + shift);
    for (Widget* stack : boxPanels_) {
        if (stack)
            stack->setPositionX(stack->getPositionX() + shift);
    }
}

void MatchGameForm::createRoles() {
    Widget* roles = root_ ? Helper::seekWidgetByName(root_, "Panel_Roles") : nullptr;
    if (!roles)
        return;
    // This has to be read before autoLayoutNode moves the panel. The difference afterwards is the
    // distance the eaters travelled, for example 540 - 480 = 60, and centreTable moves the rest of
    // the table by it.
    const float designX = roles->getPositionX();
    lCGTools::autoLayoutNode(roles, SharedTools::LAYOUT_CENTER_X);
    centreTable(roles->getPositionX() - designX);
    // The slots stand in the same order as ROLE_PLACES; reordering one without the other would
    // swap the eaters. A role that cannot be created leaves its pointer null, and the code that
    // uses the figures checks for that.
    RoleArmature** slots[3] = {&rival1_, &player_, &rival2_};
    for (size_t i = 0; i < 3; ++i) {
        const RolePlace& place = ROLE_PLACES[i];
        RoleArmature* role =
            RoleArmature::create(RoleList::getInstance()->getRoleByID(place.roleId), 1.0f);
        Widget* marker = Helper::seekWidgetByName(roles, place.marker);
        if (!role)
            continue;
        role->setName(place.figure);
        role->setScaleX(place.scaleX);
        role->setScaleY(place.scaleY);
        if (marker)
            role->setPosition(marker->getPosition());
        roles->addChild(role);
        *slots[i] = role;
    }
    // The player's figure is small: behind its plate the stack would hide it, so it
    // stands in front of the table, drawn over its plate.
    if (player_ && panelGame_) {
        // Leaving the roles panel drops that parent's reference to the figure, so this one keeps
        // it alive until panelGame_ takes it over.
        engine::RefPtr<RoleArmature> keep(player_);
        // The position is relative to the roles panel, so it goes through world space into the
        // space of the new parent. The figure then stays at the same spot on the screen.
        engine::Vec2 world = roles->convertToWorldSpace(player_->getPosition());
        player_->removeFromParentAndCleanup(false);
        player_->setPosition(panelGame_->convertToNodeSpace(world));
        // The old parent's scale no longer applies after the move, so it is multiplied into the
        // figure. With the panel at 1.2, a scaleX of -1.0 becomes -1.2, and the mirroring is kept.
        player_->setScaleX(player_->getScaleX() * roles->getScaleX());
        player_->setScaleY(player_->getScaleY() * roles->getScaleY());
        panelGame_->addChild(player_, Z_PLAYER_FIGURE);
        // A tap on the figure eats as a tap beside it does.
        if (Widget* body = Helper::seekWidgetByName(player_, "Panel_Role"))
            body->setTouchEnabled(false);
    }
}

void MatchGameForm::readyGo() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* ready = engine::Sprite::create(READY_PICTURE);
    auto* go = engine::Sprite::create(GO_PICTURE);
    if (!ready || !go)
        return;
    lCGTools::layoutCenter(ready);
    ready->setScale(0);
    addChild(ready, Z_SIGNAL);
    go->setPosition(win.width / 2, win.height + 100);
    go->setVisible(false);
    addChild(go, Z_SIGNAL);

    // The callback is stored in the action of the other sprite and runs seconds later, so it holds
    // its own reference to go.
    engine::RefPtr<engine::Sprite> goSign(go);
    auto* goRun = engine::CallFunc::create([this, goSign, win] {
        goSign->setVisible(true);
        goSign->runAction(engine::Sequence::create(
            {engine::EaseBounceOut::create(
                 engine::MoveTo::create(0.5f, engine::Vec2(win.width / 2, win.height / 2))),
             engine::CallFunc::create([] { StationTools::playSound(SOUND_GO); }),
             engine::DelayTime::create(1.0f),
             engine::EaseBounceIn::create(
                 engine::MoveTo::create(0.5f, engine::Vec2(win.width / 2, -100))),
             engine::CallFunc::create([this] { gameStart(); }), engine::Hide::create()}));
    });
    ready->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.5f),
         engine::EaseBounceOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
         engine::CallFunc::create([] { StationTools::playSound(SOUND_READY); }),
         engine::DelayTime::create(2.0f),
         engine::EaseBounceIn::create(engine::ScaleTo::create(0.2f, 0.0f)), goRun,
         engine::Hide::create()}));
}

void MatchGameForm::gameStart() {
    // A repeated call would restart the clock schedule, and a judged match must not be opened
    // again.
    if (running_ || judged_)
        return;
    running_ = true;
    schedule([this](float dt) { updateTime(dt); }, 1.0f, SCHEDULE_TIME);
    if (rival1_)
        rival1_->playEatAnimation();
    if (rival2_)
        rival2_->playEatAnimation();
    if (panelGame_)
        panelGame_->setTouchEnabled(true);
    showGuid();
}

void MatchGameForm::setClockLabel(int label, int digit) {
    char name[32];
    std::snprintf(name, sizeof name, "AtlasLabel_%d", label);
    Helper::setLabelText(root_ ? Helper::seekWidgetByName(root_, name) : nullptr,
                         std::to_string(digit));
}

// One tick per second, in a fixed order: clock, judging, then the rivals. The last tick returns
// before they eat, so the plates stay as they were after tick 59: rival 1 has 1 cake left (59 % 10
// = 9 eaten) and rival 2 has 2 (4 bites of 2 since the last refill).
void MatchGameForm::updateTime(float) {
    if (!running_)
        return;
    --timeLeft_;
    if (timeLeft_ < 1) {
        timeLeft_ = 0;
        for (int label = 1; label <= 4; ++label)
            setClockLabel(label, 0);
    } else {
        // 59 seconds give the digits 0, 5 and 9. Label 1, the tens of minutes, keeps its starting
        // 0 because a match lasts one minute at most.
        setClockLabel(2, timeLeft_ / 60);
        setClockLabel(3, (timeLeft_ % 60) / 10);
        setClockLabel(4, (timeLeft_ % 60) % 10);
    }
    if (timeLeft_ <= 0) {
        showResultLayer();
        return;
    }
    rival1Cakes_ = refill(rival1Cakes_ - RIVAL_1_BITE);
    if (!rival1SoundBusy_) {
        StationTools::playSound(SOUND_RIVAL_1);
        holdFlag(rival1SoundBusy_, RIVAL_1_SOUND_SECONDS);
    }
    rival2Cakes_ = refill(rival2Cakes_ - RIVAL_2_BITE);
    if (!rival2SoundBusy_) {
        StationTools::playSound(SOUND_RIVAL_2);
        holdFlag(rival2SoundBusy_, RIVAL_2_SOUND_SECONDS);
    }
    updateCake();
}

void MatchGameForm::showPlate(const char* plateName, int cakes) {
    Widget* plate = panelGame_ ? Helper::seekWidgetByName(panelGame_, plateName) : nullptr;
    if (!plate)
        return;
    // Cakes disappear from image 1 upwards. With 3 cakes left, images 8, 9 and 10 show (10 - 8 = 2
    // is below 3) and image 7 does not (10 - 7 = 3).
    for (int i = 1; i <= PLATE_CAKES; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Img_Cake%d", i);
        if (Widget* cake = Helper::seekWidgetByName(plate, name))
            cake->setVisible(PLATE_CAKES - i < cakes);
    }
}

void MatchGameForm::showBoxes(Widget* stack, int count) {
    if (!stack || count < 1)
        return;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Img_Box%d", i);
        if (Widget* box = Helper::seekWidgetByName(stack, name))
            box->setVisible(true);
    }
    if (Widget* shadow = Helper::seekWidgetByName(stack, "Img_Box_Sd"))
        shadow->setVisible(true);
}

void MatchGameForm::updateCake() {
    // The stacks follow the clock and not the refills. After 30 seconds rival 1 has 30 / 10 = 3
    // boxes and rival 2 has 30 / 6 = 5; at the last drawn second, 59, they have 5 and 9.
    int elapsed = MATCH_SECONDS - timeLeft_;
    showPlate("Panel_Cake1", rival1Cakes_);
    showBoxes(boxPanels_[0], elapsed / RIVAL_1_SECONDS_PER_BOX);
    showPlate("Panel_Cake3", rival2Cakes_);
    showBoxes(boxPanels_[2], elapsed / RIVAL_2_SECONDS_PER_BOX);
}

void MatchGameForm::holdFlag(bool& flag, float seconds) {
    flag = true;
    // The action keeps a plain pointer to the flag, so the flag must be a member of this form,
    // which also runs the action. A local variable would be gone when the delay ends.
    bool* held = &flag;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([held] { *held = false; })}));
}

void MatchGameForm::onClickScreen(engine::Ref*) {
    // Taps queued in the frame that judged the match are not counted.
    if (!running_)
        return;
    cancelGuid();
    --playerCakes_;
    ++eaten_;
    if (!tapSoundBusy_) {
        StationTools::playSound(SOUND_TAP);
        holdFlag(tapSoundBusy_, TAP_SOUND_SECONDS);
    }
    playerCakes_ = refill(playerCakes_);
    // The hundredth tap judges the match at once, inside this call. The lines below still run, so
    // the bar, the text and the third star show the full score.
    if (eaten_ > MAX_SCORE - 1) {
        eaten_ = MAX_SCORE;
        showResultLayer();
    }
    if (progress_)
        progress_->setPercent(static_cast<float>(eaten_));
    if (!eatPoseBusy_ && player_) {
        player_->playAnimationById(ACTION_EAT, false);
        holdFlag(eatPoseBusy_, EAT_POSE_SECONDS);
    }
    showPlate("Panel_Cake2", playerCakes_);
    Helper::setLabelText(textScore_, std::to_string(eaten_));
    // Equality is enough because the score grows by one per counted tap and so meets each
    // threshold exactly once. The star and its particles therefore appear at 60 and are not
    // repeated at 61.
    int star = eaten_ == SCORE_BRONZE   ? 1
               : eaten_ == SCORE_SILVER ? 2
               : eaten_ == MAX_SCORE    ? 3
                                        : 0;
    if (star > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "Img_Star%d", star);
        if (Widget* starImage = Helper::seekWidgetByName(root_, name)) {
            starImage->setVisible(true);
            addParticleOnWidget(PARTICLE_STAR, starImage);
        }
    }
    // No hint over the judged match.
    if (running_)
        showGuid();
}

// Both the clock and the hundredth tap end here. judged_ lets only the first of them through, so
// there is one rank and one way out of the match.
void MatchGameForm::showResultLayer() {
    if (judged_)
        return;
    judged_ = true;
    running_ = false;
    cancelGuid();
    if (panelGame_)
        panelGame_->setTouchEnabled(false);
    unschedule(SCHEDULE_TIME);
    for (RoleArmature* role : {rival1_, player_, rival2_}) {
        if (role)
            role->stopEatAnimation();
    }
    rank_ = rankOfScore(eaten_);
    if (rank_ == 0) {
        if (player_)
            player_->playAnimationById(ACTION_SAD, true);
        delayExecute(this, RESULT_DELAY_SECONDS, [this] {
            // The dialog's callback holds a reference, so the form still exists when a button is
            // pressed. The parent test then drops an answer that arrives after the form has left
            // the scene.
            engine::RefPtr<MatchGameForm> self(this);
            SimpleDialog* dialog =
                SimpleDialog::createResultDialog([self](SimpleDialogButtonEnum button) {
                    if (self->getParent())
                        self->onDialogCallBack(button);
                });
            if (dialog)
                dialog->show();
        });
        return;
    }
    if (player_)
        player_->playAnimationById(ACTION_HAPPY, true);
    delayExecute(this, RESULT_DELAY_SECONDS, [this] {
        // MedalGivingForm reads the rank from Player while it is being built, so the rank has to
        // be stored before the station changes.
        Player::getInstance()->setMatchRank(rank_);
        StationTools::goToStation(WINDOW_ID_MEDAL_GIVING);
    });
}

void MatchGameForm::onDialogCallBack(SimpleDialogButtonEnum button) {
    if (button == SIMPLE_DIALOG_BUTTON_AGAIN)
        StationTools::goToStation(WINDOW_ID_PREPARE_MATCH);
    else if (button == SIMPLE_DIALOG_BUTTON_CONTINUE)
        StationTools::goToStation(WINDOW_ID_HALL);
}

void MatchGameForm::showGuid() {
    // Clearing first leaves at most one hint pending. Each counted tap comes through here again
    // while the match runs, so the hint appears only after two seconds without a tap.
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_GUIDE);
}

void MatchGameForm::cancelGuid() {
    StationTools::hideGuide();
    unschedule(SCHEDULE_GUIDE);
}

void MatchGameForm::onScheduleGuid(float) {
    UIGuideForm* guide = StationTools::guide();
    // The plate is looked up when the hint fires, so the pointer lands where centreTable has moved
    // it.
    Widget* plate = panelGame_ ? Helper::seekWidgetByName(panelGame_, "Panel_Cake2") : nullptr;
    if (guide && plate)
        guide->showClick(lCGTools::toWorldPoint(plate));
}
