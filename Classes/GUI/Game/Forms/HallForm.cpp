// The hall: building, re-entry, customers and orders, the hall objects and the hint that
// points at a waiting customer. The morning and the closing are HallDayFlow's.
#include "GUI/Game/Forms/HallForm.h"

#include <algorithm>
#include <cstdio>

#include "Characters/AvatarRender.h"
#include "Characters/RewardShowRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/CookListForm.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallDayFlow.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"

using engine::Vec2;
using engine::ui::Widget;

namespace {

constexpr int SOUND_DOOR = 65;
constexpr int SOUND_DOOR_BELL = 1001;
constexpr int MUSIC_RESTAURANT = 2;
// A tapped hall object plays its burst and sound first and opens its window this much later.
// windowOpening_ stays true in between, so a second tap cannot queue another window.
constexpr float AREA_DELAY_SECONDS = 1.0f;
constexpr float ORDER_CARD_DELAY_SECONDS = 0.2f;
constexpr float DOOR_BELL_DELAY_SECONDS = 1.5f;
constexpr float FREE_MATCH_AFTER_SERVE_SECONDS = 2.0f;
constexpr float FREE_MATCH_AFTER_DENY_SECONDS = 1.5f;
// Added to the customer's world point before the hint is placed, so the pointer shows above that
// point and not on it.
constexpr float GUIDE_RAISE_POINTS = 120;
// The opening and the closing timeline share this tag, so starting either one can stop the other.
constexpr int TAG_DOOR_TIMELINE = 2001;
// Enough draws to meet any free entry of a short list; a miss falls back to the first one.
constexpr int MAX_REDRAWS = 256;
// Names under which the two timers are scheduled. The same name is needed to cancel a timer, so
// the schedule and unschedule calls must keep using these constants.
const char* const SCHEDULE_SPAWN = "createHeros";
const char* const SCHEDULE_GUIDE = "onScheduleGuide";

// Greeting, refusal and thanks sounds of roles 0..3.
const int GREETING_SOUNDS[4][2] = {{1025, 1026}, {1052, 1053}, {1034, 1035}, {1043, 1044}};
const int REFUSAL_SOUNDS[4] = {1030, 1057, 1039, 1048};
const int THANKS_SOUNDS[4] = {1031, 1058, 1040, 1049};

// Guards the sound tables, which are indexed directly by role id. The -1 that roleIdOf gives for a
// missing customer or role fails here too.
bool isKnownRole(int roleId) {
    return roleId >= 0 && roleId < HallForm::ROLE_COUNT;
}

int roleIdOf(const RoleArmature* customer) {
    return customer && customer->getRole() ? customer->getRole()->ID : -1;
}

// Ids of 0 and below mean silence, so a caller can pass 0 when it has no sound for a role.
void playSound(int soundId) {
    if (soundId > 0)
        SoundManage::instance()->playSound(soundId);
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A random entry of the list (element random mod size); the list is not empty.
int randomEntry(const std::vector<int>& list) {
    // The upper bound is treated as exclusive: a list of 3 entries is read at index 0, 1 or 2. An
    // empty list has no valid index, so callers check for that first.
    return list[lCGTools::random(0, static_cast<int>(list.size()))];
}

// Draws entries of `list` until one is not in `used`; -1 when every entry is used.
int drawUnused(const std::vector<int>& list, const std::vector<int>& used) {
    // Looking for a free entry first settles the all-used case and also keeps a fallback. With
    // list {3, 5} and used {3}, `unused` points at 5: the loop returns 5 as soon as it is drawn,
    // and if it never is, the fallback returns the same 5.
    auto unused = std::find_if(list.begin(), list.end(), [&](int v) { return !contains(used, v); });
    if (unused == list.end())
        return -1;
    for (int i = 0; i < MAX_REDRAWS; ++i) {
        int value = randomEntry(list);
        if (!contains(used, value))
            return value;
    }
    return *unused;
}

// The day plan of the stored day clamped to 1..maxDay.
DailyTask* planOfDay(int maxDay) {
    int day = SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 1);
    // With maxDay 8, a stored day 12 reads plan 8 and a stored day 0 reads plan 1, so the last
    // plan repeats on later days.
    day = std::max(1, std::min(day, maxDay));
    return ItemList::getInstance()->getDailyTaskByDay(day);
}

}  // namespace

// The day flow receives a reference to a form that is still being constructed. That works because
// its constructor only stores the reference and calls nothing on the hall.
HallForm::HallForm() : Form(WINDOW_ID_HALL), dayFlow_(std::make_unique<HallDayFlow>(*this)) {
    ResourceManager::getInstance()->loadResourceByScene(4);
    ResourceManager::getInstance()->loadResourceByScene(1);
    auto* center = engine::NotificationCenter::getInstance();
    // The observers capture `this` and are registered with it as the target, which is what lets
    // the destructor remove them all with one call.
    center->addObserver(
        this, [this](engine::Ref* s) { openDoorNotify(s); }, "ENotify_OpenDoor");
    center->addObserver(
        this, [this](engine::Ref* s) { closeDoorNotify(s); }, "ENotify_CloseDoor");
    center->addObserver(
        this, [this](engine::Ref* s) { finishJob(s); }, "ENotify_FinishJob");
    center->addObserver(
        this, [this](engine::Ref* s) { finishPreparedToy(s); }, "ENotify_FinishPrepareToy");
    center->addObserver(
        this, [this](engine::Ref* s) { refreshRewardShow(s); }, "ENotify_RefreshRewardShow");
    center->addObserver(
        this, [this](engine::Ref* s) { showGuide(s); }, "ENotify_ShowRoleGuid");
}

HallForm::~HallForm() {
    // Without this, a notification posted after the hall is gone would run a lambda that holds a
    // dangling pointer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool HallForm::init() {
    return Form::init();
}

// Runs on the first showing and again whenever the hall returns to the screen. The first time
// builds the layout and starts the morning; later times keep the customers and the hall state and
// only pick up what was interrupted.
void HallForm::onEnter() {
    Form::onEnter();
    if (!isBuilt_) {
        // A new hall is a new day: match flags earned by an unfinished earlier day go.
        Player::getInstance()->resetDay();
        createUI();
    } else {
        for (const auto& hero : heroes_) {
            if (hero->getRoleStatus() == RoleArmature::ROLE_STATUS_WALKING) {
                // A customer caught halfway on its path is put at the end of the walk at once
                // instead of resuming it.
                hero->finishWalkInstance();
            } else if (hero->getRoleStatus() == RoleArmature::ROLE_STATUS_STANDING &&
                       !hero->getIsLeaving()) {
                // Only a customer still waiting for its order asks again.
                hero->showDialog(0);
                hero->setIsTouchable(true);
            }
        }
        if (hallState_ == HALL_STATE_OPEN) {
            // One customer is tried immediately, because startSpawning restarts the timer and the
            // next attempt comes only after a full interval.
            createHeros(0);
            startSpawning();
            Player* player = Player::getInstance();
            if (player->isBackFromMatch()) {
                // The flag is cleared as it is consumed, so a later return to the hall does not
                // close the shop again. The state changes to closing before the 1 s delay, which
                // makes onTouchModuleCallback ignore taps during the wait.
                player->setBackFromMatch(false);
                hallState_ = HALL_STATE_CLOSING;
                if (panelTips_)
                    panelTips_->removeChildByTag(TAG_MATCH_HINT);
                delayExecute(this, 1.0f, [this] { showShopCloseAnimation(); });
            }
        } else if (hallState_ == HALL_STATE_PREPARING && prepareList_.empty()) {
            // The last preparation task was struck off the list before its window opened, so the
            // return from that window is where the shop gets opened.
            delayExecute(this, 1.0f, [this] { showShopOpenAnimation(); });
        }
        if (avatar_)
            avatar_->refreshAvatar();
    }
    // The state is read again here because the branch above may have changed it to closing, and
    // then no hint is wanted. The old hint is cancelled first, since showGuide does nothing while
    // guideShown_ is set.
    if (hallState_ == HALL_STATE_OPEN) {
        cancelGuide();
        delayExecute(this, 1.0f, [this] { showGuide(nullptr); });
    }
}

void HallForm::onEnterTransitionDidFinish() {
    Form::onEnterTransitionDidFinish();
    if (!waiterDialog_)
        return;
    // This also runs on every return to the hall. Stopping the old actions keeps two endless loops
    // from scaling the bubble at the same time.
    waiterDialog_->stopAllActions();
    waiterDialog_->setTouchEnabled(true);
    waiterDialog_->setScale(0);
    // One round takes 8.75 s: 5 s hidden, 0.55 s popping up with a small overshoot to 1.05, 3 s at
    // full size and 0.2 s shrinking back to 0.
    waiterDialog_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(5.0f), engine::ScaleTo::create(0.4f, 1.05f),
         engine::ScaleTo::create(0.1f, 0.95f), engine::ScaleTo::create(0.05f, 1.0f),
         engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 0.0f)})));
}

// --- Building ------------------------------------------------------------------------------

Widget* HallForm::findWidget(Node* root, const std::string& name) const {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

// Builds the hall from its layout and ends by starting the morning. Any widget may be missing from
// the layout, so each lookup is checked and the feature behind it is left out. Without the layout
// itself nothing is built and the morning does not start.
void HallForm::createUI() {
    SoundManage::instance()->playMusic(MUSIC_RESTAURANT);
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_) {
        engine::log("HallForm: the hall layout %s cannot be loaded", LAYOUT_FILE);
        return;
    }
    addChild(root_);
    panelGame_ = findWidget(root_, "Panel_Game");
    panelPop_ = findWidget(root_, "Panel_Pop");
    panelClearing_ = findWidget(root_, "Panel_Clearing");
    panelTouch_ = findWidget(root_, "Panel_Touch");
    panelTips_ = findWidget(root_, "Panel_Tips");
    if (panelPop_) {
        panelPop_->setLocalZOrder(Z_POP);
        panelPop_->setVisible(false);
    }
    setupPictures();
    setupTools();

    if (Widget* waiter = findWidget(root_, "Img_Waiter")) {
        // Made only when the panel will own it: the form keeps the raw pointer.
        avatar_ = panelGame_ ? AvatarRender::create() : nullptr;
        if (avatar_) {
            avatar_->playActorStandAnimation();
            avatar_->setScale(0.5f);
            avatar_->setPosition(waiter->getPosition());
            panelGame_->addChild(avatar_, waiter->getLocalZOrder());
        }
    }
    // The counter's trophy shelf stands where the layout marks it, in the marker's parent.
    Widget* shelfMarker = findWidget(root_, "Img_RewardShow");
    if (shelfMarker && shelfMarker->getParent()) {
        if (RewardShowRender* shelf = RewardShowRender::create()) {
            shelf->setPosition(shelfMarker->getPosition());
            shelfMarker->getParent()->addChild(shelf, Z_REWARD_SHOW);
            rewardShow_ = shelf;
        }
    }

    waiterDialog_ = findWidget(root_, "Img_Waiter_Dialog");
    if (waiterDialog_ && panelGame_) {
        // Removing the bubble from its parent drops the parent's reference. This extra one keeps
        // it alive until panelGame_ holds it.
        engine::RefPtr<Widget> keep(waiterDialog_);
        // Passing false moves the node without cleaning up its actions and callbacks, since it is
        // only changing parents.
        waiterDialog_->removeFromParentAndCleanup(false);
        panelGame_->addChild(waiterDialog_, Z_WAITER_DIALOG);
        waiterDialog_->setScale(0);
        waiterDialog_->setVisible(false);
        waiterDialog_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED)
                onTouchWaiterDialog();
        });
    }
    if (panelTips_)
        panelTips_->setLocalZOrder(Z_TIPS);
    setupTouchAreas();
    newDayPrepare();
}

// Sets the drawing order inside the game panel, lowest first: the air and the door lie behind the
// backgrounds, and the desks at 7 lie in front of the cake corner and the sales stand at 6.
// Pictures the layout lacks are skipped.
void HallForm::setupPictures() {
    static const struct {
        const char* name;
        int z;
    } PICTURES[] = {
        {"Img_Air", -3},      {"Img_Door", -2},     {"Img_Hall_Bg1", -1},  {"Img_Hall_Bg2", -1},
        {"Img_Bar", 2},       {"Img_Cabinet", 2},   {"Img_Desk1", 7},      {"Img_Desk_Sd1", -1},
        {"Img_Desk2", 7},     {"Img_Desk_Sd2", -1}, {"Img_EnjoyCake", 6},  {"Img_Sales", 6},
        {"Img_Sales_Sd", -1}, {"Img_Joys", 6},      {"Img_RewardShow", 2}, {"Img_Waiter", 0},
    };
    for (const auto& picture : PICTURES) {
        if (Widget* widget = findWidget(panelGame_, picture.name))
            widget->setLocalZOrder(picture.z);
    }
    // The waiter picture only marks where the avatar stands.
    if (Widget* waiter = findWidget(panelGame_, "Img_Waiter"))
        waiter->setVisible(false);
}

void HallForm::setupTools() {
    dot1Prop_ = findWidget(panelPop_, "Img_Dot1_Prop");
    dot2Prop_ = findWidget(panelPop_, "Img_Dot2_Prop");
    if (dot2Prop_)
        lCGTools::autoLayoutNode(dot2Prop_, SharedTools::LAYOUT_RIGHT);
    cleaner_ = findWidget(panelPop_, "Img_Cleaner");
    mop_ = findWidget(panelPop_, "Img_Mop");
    if (cleaner_) {
        cleaner_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchMopCallback(s, t); });
    }
    if (mop_) {
        mop_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchCleanerCallback(s, t); });
    }
    for (Widget* tool : {cleaner_, mop_}) {
        if (!tool)
            continue;
        // The layout position is saved as text on the tool before the tool is moved to the second
        // dot below. Done after the move, it would record the dot's position and the original one
        // would be lost.
        tool->setUserText(kel::KelUtils::pointToString(tool->getPosition()));
        tool->setTouchEnabled(true);
        hideWidgetItem(tool);
        if (Node* particle = tool->getChildByName("Particle_Prop"))
            particle->setLocalZOrder(-1);
        if (dot2Prop_)
            tool->setPosition(dot2Prop_->getPosition());
    }
    if (panelClearing_) {
        panelClearing_->setLocalZOrder(0);
        hideWidgetItem(panelClearing_);
    }
}

// Fills the table that links each touch panel to its window, then looks up the widgets. An area
// without a widget stays in the table with a null pointer, which onTouchArea and setLayerTouchAble
// both check.
void HallForm::setupTouchAreas() {
    touchAreas_ = {
        {"Panel_Bar", WINDOW_ID_ACTOR_AVATAR, nullptr},
        {"Panel_Cake", WINDOW_ID_ENJOY_CAKE, nullptr},
        {"Panel_Waiter", WINDOW_ID_ACTOR_AVATAR, nullptr},
        {"Panel_RewardShow", WINDOW_ID_REWARD_SHOW, nullptr},
        {"Panel_JoinGame", WINDOW_ID_PREPARE_MATCH, nullptr},
        {"Panel_Toy", WINDOW_ID_TOY, nullptr},
    };
    for (size_t i = 0; i < touchAreas_.size(); ++i) {
        Widget* widget = findWidget(panelTouch_ ? panelTouch_ : root_, touchAreas_[i].name);
        touchAreas_[i].widget = widget;
        if (!widget)
            continue;
        widget->setTouchEnabled(true);
        // The listener keeps the index and reads the entry when tapped. The table must therefore
        // keep its order and size once the listeners are set.
        widget->addTouchEventListener([this, i](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED)
                onTouchArea(touchAreas_[i]);
        });
    }
}

// --- Hall objects --------------------------------------------------------------------------

void HallForm::onTouchArea(const TouchArea& area) {
    Widget* widget = area.widget;
    if (!widget || isWindowOnItsWay())
        return;
    // Set before any effect plays and cleared by the delayed call below. Meanwhile
    // isWindowOnItsWay turns away taps on other objects, on the waiter's bubble and on customers.
    windowOpening_ = true;
    playSound(SoundManage::SOUND_BUTTON);
    Widget* waiterArea = findWidget(panelTouch_, "Panel_Waiter");
    std::string name = area.name;
    if (name == "Panel_Bar") {
        if (avatar_)
            avatar_->playActorSpeakAnimation();
        // A tap on the bar opens the same window as a tap on the waiter, so the burst appears at
        // the waiter, or at the bar itself if the waiter's panel is missing.
        addStarBurst(worldCenterOf(waiterArea ? waiterArea : widget), FORM_Z_EFFECT);
    } else {
        addStarBurst(worldCenterOf(widget), FORM_Z_EFFECT);
    }
    if (name == "Panel_Waiter")
        playSound(lCGTools::random(0, 2) == 0 ? 1019 : 1020);
    int window = area.window;
    delayExecute(widget, AREA_DELAY_SECONDS, [this, window] {
        windowOpening_ = false;
        onTouchModuleCallback(window);
    });
}

// The bubble is a second way to the avatar window, with the same lock and delay as onTouchArea.
// Unlike the hall objects it reacts only while the shop is open, so it can never count as a
// preparation task.
void HallForm::onTouchWaiterDialog() {
    if (hallState_ != HALL_STATE_OPEN || !waiterDialog_ || isWindowOnItsWay())
        return;
    windowOpening_ = true;
    playSound(SoundManage::SOUND_BUTTON);
    Widget* waiterArea = findWidget(panelTouch_, "Panel_Waiter");
    addStarBurst(worldCenterOf(waiterArea ? waiterArea : waiterDialog_), FORM_Z_EFFECT);
    playSound(lCGTools::random(0, 2) == 0 ? 1019 : 1020);
    delayExecute(waiterDialog_, AREA_DELAY_SECONDS, [this] {
        windowOpening_ = false;
        onTouchModuleCallback(WINDOW_ID_ACTOR_AVATAR);
    });
}

// Decides what a tapped object does, by hall state. Before opening and while closing it does
// nothing; while preparing it may strike a task off the list; while open it shows the window. A
// window without a module entry is ignored in every state.
void HallForm::onTouchModuleCallback(int window) {
    if (hallState_ == HALL_STATE_NOT_OPEN || hallState_ == HALL_STATE_CLOSING)
        return;
    Module* module = ItemList::getInstance()->getModuleByWindowID(window);
    if (!module)
        return;
    // The cake corner opens no window of its own.
    bool opensWindow = window != WINDOW_ID_ENJOY_CAKE;
    if (hallState_ == HALL_STATE_PREPARING) {
        // Only the object of the preparation task reacts while preparing.
        auto listed = std::find(prepareList_.begin(), prepareList_.end(), module->ID);
        if (listed == prepareList_.end())
            return;
        // The toy task ends when the toy shelf reports a chosen toy.
        if (module->ID != 5) {
            // The hint over the object carries the module id as its tag, so the task and its hint
            // are removed together.
            prepareList_.erase(listed);
            if (panelTips_)
                panelTips_->removeChildByTag(module->ID);
        }
        // If a window opens, the check for an empty list is left to onEnter when the hall comes
        // back. If none opens, the hall never leaves the screen, so the opening has to be started
        // from the branch below.
        if (opensWindow && module->IsPrepareEnable) {
            if (GameScene* scene = gameScene())
                scene->showWinForm(window);
        } else if (prepareList_.empty()) {
            dayFlow_->prepareListEmptied();
        }
        return;
    }
    if (opensWindow) {
        if (GameScene* scene = gameScene())
            scene->showWinForm(window);
    }
}

// Covers two stages: the flag covers the delay before a window appears, and the form lookup covers
// the time the order card is up.
bool HallForm::isWindowOnItsWay() const {
    return windowOpening_ || UIManager::findForm(WINDOW_ID_COOK_LIST) != nullptr;
}

// Switches the hall objects and the waiter's bubble together. Customers are switched separately by
// setHeroTouchAbled, so locking the whole hall takes both calls.
void HallForm::setLayerTouchAble(bool touchable) {
    for (const TouchArea& area : touchAreas_) {
        if (area.widget)
            area.widget->setTouchEnabled(touchable);
    }
    if (waiterDialog_)
        waiterDialog_->setTouchEnabled(touchable);
}

void HallForm::setHeroTouchAbled(bool touchable) {
    for (const auto& hero : heroes_) {
        // A customer whose order is settled is never offered again.
        hero->setIsTouchable(touchable && !hero->getIsLeaving());
    }
}

// --- Customers -----------------------------------------------------------------------------

DailyTask* HallForm::customerPlanOfToday() {
    return planOfDay(8);
}

DailyTask* HallForm::preparePlanOfToday() {
    // Kept as designed: preparation tasks stop at day 4 while customers go on to day 8.
    return planOfDay(4);
}

// Gives 0 when there is no plan. The hint then never shows, because servedCount_ is already at the
// limit, and settleOrder never matches it, because it has counted at least one order by then.
int HallForm::GetMaxTaskPerDay() const {
    DailyTask* plan = customerPlanOfToday();
    return plan ? plan->CustomCount : 0;
}

void HallForm::startSpawning() {
    // Cancelling first means repeated calls restart the interval instead of depending on how a
    // second timer of the same name is handled.
    unschedule(SCHEDULE_SPAWN);
    schedule([this](float dt) { createHeros(dt); }, SPAWN_INTERVAL_SECONDS, SCHEDULE_SPAWN);
}

void HallForm::stopSpawning() {
    unschedule(SCHEDULE_SPAWN);
}

// Lets in at most one customer per call. The size of heroes_ serves both as the count against the
// day's limit and as the index of the next customer in the plan's lists, so entries must stay in
// it after the customer has left.
void HallForm::createHeros(float) {
    if (hallState_ == HALL_STATE_PREPARING || !panelGame_)
        return;
    DailyTask* plan = customerPlanOfToday();
    if (!plan)
        return;
    int n = static_cast<int>(heroes_.size());
    if (n >= plan->CustomCount)
        return;
    // A plan without burgers or snacks to draw from has no order to give.
    if (plan->RandBurgerModel.empty() || plan->RandSnacks.empty()) {
        engine::log("HallForm: the plan of day %d lists no burgers or no snacks", plan->ID);
        return;
    }
    std::vector<int> usedRoles;
    for (const auto& hero : heroes_)
        usedRoles.push_back(roleIdOf(hero.get()));
    std::vector<int> roles;
    for (int id = 0; id < ROLE_COUNT; ++id)
        roles.push_back(id);
    // Every role already came today: no further customer can be told apart.
    if (std::all_of(roles.begin(), roles.end(), [&](int id) { return contains(usedRoles, id); }))
        return;

    int moduleId = 0;
    // With custom control the plan's order is followed: for CustomerTask {2, 5, 3} the second
    // customer (n = 1) gets module 5. Otherwise a module not yet given today is drawn. Past the
    // end of the list the module id stays 0.
    if (n < static_cast<int>(plan->CustomerTask.size())) {
        moduleId = plan->IsCustomControl ? plan->CustomerTask[n]
                                         : drawUnused(plan->CustomerTask, usedModules_);
        // Every module of the list was given today: spawning stops.
        if (moduleId < 0)
            return;
        usedModules_.push_back(moduleId);
    }
    Module* module = ItemList::getInstance()->getModuleByID(moduleId);
    if (!module)
        return;

    int roleId = drawUnused(roles, usedRoles);
    // The burger follows the plan's order only under custom control and while the list reaches
    // that far. Later customers get a random entry, and the snack below works the same way under
    // its own switch.
    bool burgerInOrder =
        plan->IsCustomControl && n < static_cast<int>(plan->RandBurgerModel.size());
    int burgerModel = burgerInOrder ? plan->RandBurgerModel[n] : randomEntry(plan->RandBurgerModel);
    bool snackInOrder = plan->IsSnackControl && n < static_cast<int>(plan->RandSnacks.size());
    int snack = snackInOrder ? plan->RandSnacks[n] : randomEntry(plan->RandSnacks);

    RoleArmature* customer =
        RoleArmature::create(RoleList::getInstance()->getRoleByID(roleId), CUSTOMER_SCALE);
    if (!customer) {
        engine::log("HallForm: customer role %d cannot be created", roleId);
        return;
    }
    // Paths come in pairs, odd for coming in and even for going back. PathID 3 gives 5 and 6;
    // PathID 0 is raised to 1 and gives 1 and 2.
    int path = std::max(1, module->PathID);
    customer->setPathIn(2 * path - 1);
    customer->setPathBack(2 * path);
    customer->setBurgerModelID(burgerModel);
    customer->setSnacksID(snack);
    panelGame_->addChild(customer, Z_CUSTOMER);
    customer->startGo();
    customer->setTouchCallback([this](RoleArmature* sender, Widget::TouchEventType type) {
        onTouchHeroCallback(sender, type);
    });
    heroes_.emplace_back(customer);
    delayExecute(this, DOOR_BELL_DELAY_SECONDS, [] { playSound(SOUND_DOOR_BELL); });
}

// Starts an order: locks the hall, greets, records the customer as the current one and opens the
// order card after a short delay. The answer comes back through onCookListResult, which unlocks
// the hall.
void HallForm::onTouchHeroCallback(RoleArmature* sender, Widget::TouchEventType type) {
    // One window at a time: a hall object's window or another card is on its way.
    if (!sender || type != Widget::TouchEventType::ENDED || isWindowOnItsWay() ||
        sender->getIsLeaving())
        return;
    windowOpening_ = true;
    // The delayed calls and the card's listener each hold this counted reference, so the customer
    // cannot be freed before they run.
    engine::RefPtr<RoleArmature> customer(sender);
    cancelGuide();
    setHeroTouchAbled(false);
    setLayerTouchAble(false);
    // Only this customer becomes touchable again after 1 s, unless it is leaving by then. The
    // others wait for the card's result.
    delayExecute(this, 1.0f, [customer] { customer->setIsTouchable(!customer->getIsLeaving()); });

    int role = roleIdOf(sender);
    playSound(isKnownRole(role) ? GREETING_SOUNDS[role][lCGTools::random(0, 2)] : 0);
    // settleOrder later reads the customer from the player, so this must be set before the card
    // can produce a result.
    Player::getInstance()->setCurrentCustomer(sender);
    sender->acceptOrder();

    delayExecute(this, ORDER_CARD_DELAY_SECONDS, [this, customer] {
        // From here on the card itself keeps the hall's taps away while it is up.
        windowOpening_ = false;
        CookListForm* card = CookListForm::create();
        if (!card) {
            // Without a card no result would ever arrive and the hall would stay locked, so the
            // order is handled as if the card had been closed.
            onCookListResult(customer.get(), CookListForm::RESULT_CLOSE);
            return;
        }
        card->setResultListener(
            [this, customer](int result) { onCookListResult(customer.get(), result); });
        card->show();
    });
}

// Unlocks the hall first, whatever the answer. The refusal branch then switches its own customer
// off again, so that step has to come after setHeroTouchAbled(true).
void HallForm::onCookListResult(RoleArmature* customer, int result) {
    setLayerTouchAble(true);
    setHeroTouchAbled(true);
    if (result == CookListForm::RESULT_REFUSE) {
        // Cuts off a greeting that may still be playing, so it does not overlap the refusal sound.
        SoundManage::instance()->stopSound();
        customer->setIsTouchable(false);
        customer->setIsAsking(false);
        int role = roleIdOf(customer);
        if (isKnownRole(role))
            playSound(REFUSAL_SOUNDS[role]);
        denyJob(nullptr);
        showGuide(nullptr);
    } else if (result == CookListForm::RESULT_COOK) {
        if (GameScene* scene = gameScene())
            scene->showWinForm(WINDOW_ID_GET_MATERIAL);
    } else {
        showGuide(nullptr);
    }
}

// Comes from a notification, so it can arrive in any state; outside opening hours it must not
// count as a served order. A refusal comes directly from the order card and needs no such check.
void HallForm::finishJob(engine::Ref*) {
    if (hallState_ != HALL_STATE_OPEN)
        return;
    settleOrder(true);
}

void HallForm::denyJob(engine::Ref*) {
    settleOrder(false);
}

// Ends the current order, served or refused. Both count towards the day, and the order is counted
// even if the player has no current customer. When the count reaches the day's limit, the match
// hint follows.
void HallForm::settleOrder(bool served) {
    ++servedCount_;
    Player* player = Player::getInstance();
    if (RoleArmature* customer = player->getCurrentCustomer()) {
        if (served) {
            int role = roleIdOf(customer);
            if (isKnownRole(role))
                playSound(THANKS_SOUNDS[role]);
            customer->happyAndGoBack();
            customer->setIsAsking(false);
        } else {
            customer->setIsAsking(false);
            customer->denyAndGoBack();
        }
    }
    // Read before the player is reset, so the test below sees the flag as it stood during the
    // order.
    bool hintGiven = player->isFreeMatch();
    player->reset();
    // Testing for equality makes this pass once: with a limit of 3, the third settled order brings
    // the hint and a fourth would not.
    if (servedCount_ != GetMaxTaskPerDay())
        return;
    if (served)
        delayExecute(this, FREE_MATCH_AFTER_SERVE_SECONDS, [this] { showFreeMatch(); });
    else if (!hintGiven)
        delayExecute(this, FREE_MATCH_AFTER_DENY_SECONDS, [this] { showFreeMatch(); });
}

void HallForm::showFreeMatch() {
    Widget* joinGame = findWidget(panelTouch_, "Panel_JoinGame");
    if (joinGame && panelTips_) {
        // An earlier hint is removed first, so a repeated call leaves a single one over the match
        // panel.
        panelTips_->removeChildByTag(TAG_MATCH_HINT);
        addHintOver(joinGame, TAG_MATCH_HINT);
    }
    // Set even when the panel or the hint layer is missing, so the free match does not depend on
    // the picture being shown.
    Player::getInstance()->setFreeMatch(true);
}

// --- The hint at a waiting customer ------------------------------------------------------------

UIGuideForm* HallForm::guide() const {
    GameScene* scene = gameScene();
    return scene ? scene->getGuideForm() : nullptr;
}

// Starts the countdown to the hint. Calling it again before the hint appears restarts the
// countdown. Once the hint is up it does nothing until cancelGuide has been called.
void HallForm::showGuide(engine::Ref*) {
    if (guideShown_)
        return;
    cancelGuide();
    scheduleOnce([this](float dt) { onScheduleGuide(dt); }, GUIDE_DELAY_SECONDS, SCHEDULE_GUIDE);
}

// Clears the flag and the target, hides the pointer and stops a pending countdown, so it works
// whether the hint is already showing or still waiting.
void HallForm::cancelGuide() {
    guideShown_ = false;
    guideTarget_ = nullptr;
    if (UIGuideForm* form = guide())
        form->autoHideGuide();
    unschedule(SCHEDULE_GUIDE);
}

void HallForm::onScheduleGuide(float) {
    std::vector<RoleArmature*> asking;
    for (const auto& hero : heroes_) {
        if (hero->getIsAsking())
            asking.push_back(hero.get());
    }
    if (asking.empty()) {
        // Nobody is asking yet, so the countdown starts over; the hall keeps looking at this
        // interval until a customer asks or the hint is cancelled.
        showGuide(nullptr);
        return;
    }
    if (guideShown_ || servedCount_ >= GetMaxTaskPerDay())
        return;
    // Random customers until one is asking (bounded; the first asking one otherwise).
    RoleArmature* target = asking.front();
    for (int i = 0; i < MAX_REDRAWS; ++i) {
        // heroes_ cannot be empty here, because at least one of its customers was found asking
        // above.
        RoleArmature* drawn = heroes_[lCGTools::random(0, static_cast<int>(heroes_.size()))].get();
        if (drawn->getIsAsking()) {
            target = drawn;
            break;
        }
    }
    guideShown_ = true;
    guideTarget_ = target;
    Vec2 point = lCGTools::toWorldPoint(target);
    point.y += GUIDE_RAISE_POINTS;
    if (UIGuideForm* form = guide())
        form->showClick(form->convertToNodeSpace(point));
}

void HallForm::hideGuideTrack() {
    if (UIGuideForm* form = guide())
        form->hideTrack();
}

// --- Notifications -----------------------------------------------------------------------------

void HallForm::openDoorNotify(engine::Ref*) {
    if (!panelGame_)
        return;
    // A door timeline that is still running is stopped first, otherwise opening and closing would
    // move the same nodes at once.
    panelGame_->stopActionByTag(TAG_DOOR_TIMELINE);
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(LAYOUT_FILE)) {
        timeline->setTag(TAG_DOOR_TIMELINE);
        panelGame_->runAction(timeline);
        timeline->play("aniOpenDoor", false);
    }
    playSound(SOUND_DOOR);
}

void HallForm::closeDoorNotify(engine::Ref*) {
    if (!panelGame_)
        return;
    panelGame_->stopActionByTag(TAG_DOOR_TIMELINE);
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(LAYOUT_FILE)) {
        timeline->setTag(TAG_DOOR_TIMELINE);
        panelGame_->runAction(timeline);
        timeline->play("aniCloseDoor", false);
    }
    playSound(SOUND_DOOR);
}

void HallForm::refreshRewardShow(engine::Ref*) {
    if (rewardShow_)
        rewardShow_->updateRewardShow();
}

// --- Shared helpers ----------------------------------------------------------------------------

GameScene* HallForm::gameScene() const {
    // The parent is tried first and the running scene is the fallback. Both can fail to be a
    // GameScene, so callers must check for null.
    if (auto* scene = dynamic_cast<GameScene*>(getParent()))
        return scene;
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
}

// Puts a looping hint over a node, as a child of the tips panel. The tag is the only handle for
// taking it away again with removeChildByTag, so it must be unique among that panel's children.
// Gives null if the node, the panel or the animation is missing.
engine::SkeletonAnimation* HallForm::addHintOver(Node* node, int tag) {
    if (!node || !panelTips_)
        return nullptr;
    auto* hint = engine::SkeletonAnimation::createWithJsonFile(HINT_JSON, HINT_ATLAS, 1.0f);
    if (!hint)
        return nullptr;
    hint->setAnimation(0, "animation", true);
    hint->setPosition(panelTips_->convertToNodeSpace(worldCenterOf(node)));
    panelTips_->addChild(hint, Z_HINT, tag);
    return hint;
}

void HallForm::addStarBurst(const Vec2& worldPoint, int z) {
    addParticleOnNode(STAR_PARTICLE, this, convertToNodeSpace(worldPoint), z);
}

Vec2 HallForm::windowCenter() const {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    return Vec2(size.width * 0.5f, size.height * 0.5f);
}

// Treats the node's world point as its lower left corner and adds half its scaled size. For a
// point (100, 50), size 80 x 40 and scale 0.5 the result is (120, 60). Only the node's own scale
// is counted, not that of its parents.
Vec2 HallForm::worldCenterOf(Node* node) {
    Vec2 origin = lCGTools::toWorldPoint(node);
    const engine::Size& size = node->getContentSize();
    return Vec2(origin.x + size.width * 0.5f * node->getScaleX(),
                origin.y + size.height * 0.5f * node->getScaleY());
}

// --- Morning and closing, run by the day flow ---------------------------------------------

void HallForm::newDayPrepare() {
    // This and the calls below pass straight to the day flow, so callers can keep talking to the
    // hall while the state of the morning and the closing is held in one place.
    dayFlow_->newDayPrepare();
}

void HallForm::showCheckInLayer() {
    dayFlow_->showCheckInLayer();
}

void HallForm::showShopCleaningMode() {
    dayFlow_->showShopCleaningMode();
}

void HallForm::showCleaningGuide() {
    dayFlow_->showCleaningGuide();
}

bool HallForm::checkFinishClean() const {
    return dayFlow_->checkFinishClean();
}

void HallForm::hideShopCleaningMode() {
    dayFlow_->hideShopCleaningMode();
}

void HallForm::showDailyWorkBeforeShopOpened() {
    dayFlow_->showDailyWorkBeforeShopOpened();
}

// Registered for the toy notification. It completes the toy task, which onTouchModuleCallback
// leaves on the list when the toy shelf is tapped.
void HallForm::finishPreparedToy(engine::Ref*) {
    dayFlow_->finishPreparedToy();
}

void HallForm::showShopOpenAnimation() {
    dayFlow_->showShopOpenAnimation();
}

void HallForm::showShopCloseAnimation() {
    dayFlow_->showShopCloseAnimation();
}

void HallForm::finishOneDay() {
    dayFlow_->finishOneDay();
}

void HallForm::showRateAppDialog() {
    dayFlow_->showRateAppDialog();
}

void HallForm::onTouchMopCallback(engine::Ref* sender, Widget::TouchEventType type) {
    dayFlow_->onTouchMopCallback(sender, type);
}

void HallForm::onTouchCleanerCallback(engine::Ref* sender, Widget::TouchEventType type) {
    dayFlow_->onTouchCleanerCallback(sender, type);
}

int HallForm::getCleaningKind() const {
    return dayFlow_->getCleaningKind();
}

// Refers to the day flow's own list, not a copy, so the reference must not outlive this form.
const std::vector<HallForm::CleaningPiece>& HallForm::getDirtPieces() const {
    return dayFlow_->getDirtPieces();
}

const std::vector<HallForm::CleaningPiece>& HallForm::getWaterPieces() const {
    return dayFlow_->getWaterPieces();
}

Widget* HallForm::getCleaningTool() const {
    return dayFlow_->getCleaningTool();
}
