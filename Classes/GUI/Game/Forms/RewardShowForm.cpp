// The reward showcase: tab lists, the dish and its picker, the nine shelf slots, the title
// and the box, all written to the save store as they change.
#include "GUI/Game/Forms/RewardShowForm.h"

#include <cmath>
#include <cstdio>

#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "Services/Permission.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

constexpr float DISABLE_SECONDS = 0.5f;
constexpr float SLOT_DISABLE_SECONDS = 1.5f;
constexpr float PICKER_RETURN_SECONDS = 0.2f;
constexpr float SLOT_RETURN_SECONDS = 0.1f;
constexpr float REMOVE_SHRINK_SECONDS = 0.1f;
constexpr float REMOVE_DELAY_SECONDS = 0.2f;
constexpr float BOB_POINTS = 5.0f;
constexpr float BOB_SECONDS = 0.5f;
constexpr float ARROW_STEP_PERCENT = 2.0f;
// The scroll callback casts the engine's event type to int and compares it with these two values,
// so they must stay equal to the engine's enum.
constexpr int SCROLL_EVENT_BOUNCE_TOP = 5;
constexpr int SCROLL_EVENT_BOUNCE_BOTTOM = 6;

// Builds a widget name from a format with exactly one %d, so "Panel_Item%d" with 3 gives
// "Panel_Item3". Names longer than 63 characters would be cut by snprintf.
std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void playSound(int id) {
    SoundManage::instance()->playSound(id);
}

// An id of 0 or below means that nothing is stored, and it gives null without asking the item
// list. Callers test for null instead of checking the id themselves.
const Rewards* rewardOf(int id) {
    return id > 0 ? ItemList::getInstance()->getRewardById(id) : nullptr;
}

// Null counts as no ornament, so callers may pass the result of rewardOf directly. Only these two
// types are drawn in the shelf slots.
bool isOrnament(const Rewards* reward) {
    return reward && (reward->Type == RewardShowForm::REWARD_TYPE_ORNAMENT_1 ||
                      reward->Type == RewardShowForm::REWARD_TYPE_ORNAMENT_2);
}

// The centre in the node's own coordinates, fit for placing a child: a 200 by 100 node gives (100,
// 50).
Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

}  // namespace

RewardShowForm* RewardShowForm::create() {
    return engine::createAutoreleased<RewardShowForm>();
}

engine::Scene* RewardShowForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        // If the form cannot be created, the scene is still returned, only empty.
        if (RewardShowForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

RewardShowForm::RewardShowForm() : Form(WINDOW_ID_REWARD_SHOW) {
    auto* centre = engine::NotificationCenter::getInstance();
    // Both notifications lead to the same refresh. The lambdas hold a bare this, so the destructor
    // has to remove the observers under exactly these names, or a later post would reach a dead
    // form.
    centre->addObserver(
        this, [this](engine::Ref* s) { refresh(s); }, "ENotify_UnlockReward");
    centre->addObserver(
        this, [this](engine::Ref* s) { refresh(s); }, "ENotify_Refresh");
}

RewardShowForm::~RewardShowForm() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, "ENotify_UnlockReward");
    centre->removeObserver(this, "ENotify_Refresh");
}

bool RewardShowForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // A missing layout makes init fail, so the rest of the class may rely on root_ after a
    // successful init.
    return root_ != nullptr;
}

void RewardShowForm::onEnter() {
    Form::onEnter();
}

// Slot numbers start at 1 and their save ids are consecutive: slot 1 maps to
// SAVE_ID_INT_REWARDSHOW_POS1 and slot 4 to the id three after it. The range is not checked, and
// the ids must stay adjacent in the enum.
SAVE_ID RewardShowForm::slotSaveId(int slotNumber) {
    return static_cast<SAVE_ID>(SAVE_ID_INT_REWARDSHOW_POS1 + slotNumber - 1);
}

// The save store is the one record of what stands on the shelf. 0 means an empty slot, which is
// also the default for a slot never written.
int RewardShowForm::slotReward(int slotNumber) {
    return SaveManage::instance()->getIntSave(slotSaveId(slotNumber), 0);
}

// Turns the 1-based slot number into the 0-based array index. Numbers outside the range give null,
// as does a slot absent from the layout.
Widget* RewardShowForm::getSlot(int slotNumber) const {
    return slotNumber >= 1 && slotNumber <= SLOT_COUNT ? slots_[slotNumber - 1] : nullptr;
}

// Searches the list rows by the reward ID kept in their tags and gives null if no row carries it.
Widget* RewardShowForm::getEntry(int rewardId) const {
    for (Widget* entry : entries_) {
        if (entry->getTag() == rewardId)
            return entry;
    }
    return nullptr;
}

void RewardShowForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    const float windowWidth = getScreenSize().width;
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    Widget* toolsBg = Helper::seekWidgetByName(root_, "Img_Tools_Bg");
    if (toolsBg)
        toolsBg->setPositionX(windowWidth);
    if (Widget* itemBg = Helper::seekWidgetByName(root_, "Img_Item_Bg")) {
        float toolsWidth = toolsBg ? toolsBg->getContentSize().width : 0;
        // Placed against the left side of the tools panel with a shift of 10 points. With a window
        // 1136 wide and a panel 200 wide, x becomes 946; without the panel, its width counts as 0.
        itemBg->setPositionX(windowWidth - toolsWidth + 10);
    }
    // Titles and boxes keep the widget's size whatever their picture's.
    title_ = dynamic_cast<ImageView*>(Helper::seekWidgetByName(root_, "Img_Title"));
    box_ = dynamic_cast<ImageView*>(Helper::seekWidgetByName(root_, "Img_Box"));
    lCGTools::layoutRight(Helper::seekWidgetByName(root_, "Img_Shadow"));
    btnUp_ = Helper::seekWidgetByName(root_, "Btn_1");
    btnDown_ = Helper::seekWidgetByName(root_, "Btn_2");
    for (Widget* arrow : {btnUp_, btnDown_}) {
        if (arrow)
            arrow->setTouchEnabled(false);
    }
    if (btnUp_) {
        // The up arrow starts hidden because the opening scroll ends at the top of the list.
        // onTouchScrollCallBack decides its visibility afterwards.
        btnUp_->setVisible(false);
        btnUp_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { btnUpCallBack(s, t); });
    }
    if (btnDown_)
        btnDown_->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { btnDownCallBack(s, t); });
    panelDish_ = Helper::seekWidgetByName(root_, "Panel_Dish");
    // Hidden until moveDish(false) further down has put the dish at its lower place and shows it.
    if (panelDish_)
        panelDish_->setVisible(false);
    dishPot1_ = Helper::seekWidgetByName(root_, "Img_DishPot1");
    dishPot2_ = Helper::seekWidgetByName(root_, "Img_DishPot2");
    panelReward_ = Helper::seekWidgetByName(root_, "Panel_Reward");
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        // The layout numbers its widgets from 1 and the arrays start at 0, hence n - 1 here and in
        // the other loops over slots and tabs.
        slots_[n - 1] = Helper::seekWidgetByName(panelReward_, numbered("Panel_Item%d", n));
        markers_[n - 1] = Helper::seekWidgetByName(panelReward_, numbered("Img_Node%d", n));
    }
    newBadge1_ = Helper::seekWidgetByName(root_, "Img_New_1");
    newBadge2_ = Helper::seekWidgetByName(root_, "Img_New_2");

    // The picker carries an ornament from the dish; it rests at Img_ToyPot.
    picker_ = ImageView::create();
    picker_->setVisible(false);
    if (Widget* pot = Helper::seekWidgetByName(root_, "Img_ToyPot"))
        picker_->setPosition(convertToNodeSpace(lCGTools::toWorldPoint(pot)));
    // The resting place is written down as text after the position is set. Dragging later changes
    // the position but not this text, so the original place is not lost.
    picker_->setUserText(kel::KelUtils::pointToString(picker_->getPosition()));
    addChild(picker_, Z_PICKER);
    picker_->addTouchEventListener(
        [this](engine::Ref* s, Widget::TouchEventType t) { onTouchSelectItem(s, t); });
    picker_->setTouchEnabled(true);

    // The order matters for the last step: listScroll needs the lists that createItemLists stores
    // in lists_.
    moveDish(false);
    createItemLists();
    updateRewardShow();
    for (Widget* marker : markers_) {
        engine::Node* arrow = marker ? Helper::seekWidgetByName(marker, "Img_To1") : nullptr;
        if (!arrow)
            continue;
        // The starting place is read once, and both moves aim at fixed points around it, so the
        // arrow swings between 5 points above and 5 below without drifting. One full cycle takes 1
        // s.
        Vec2 place = arrow->getPosition();
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(BOB_SECONDS, place + Vec2(0, BOB_POINTS)),
             engine::MoveTo::create(BOB_SECONDS, place - Vec2(0, BOB_POINTS))})));
    }
    listScroll();
}

void RewardShowForm::createItemLists() {
    Widget* model = Helper::seekWidgetByName(root_, "Img_ItemBg");
    if (!model)
        return;
    // With cascading off, the zero opacity hides only the row's own background and leaves its
    // children visible. It is set before the cloning loop so that the clones take it over.
    model->setCascadeOpacityEnabled(false);
    model->setOpacity(0);
    for (int n = 1; n <= TAB_COUNT; ++n) {
        // The loop number ties four things together: ListView_n, the tab Img_ItemBg_n, index n - 1
        // in the arrays and the rewards of type n. A new tab needs all of them.
        auto* list = dynamic_cast<engine::ui::ListView*>(
            Helper::seekWidgetByName(root_, numbered("ListView_%d", n)));
        lists_[n - 1] = list;
        if (list) {
            list->setTouchEnabled(true);
            list->setScrollBarEnabled(false);
            list->addEventListener([this](engine::Ref* s, engine::ui::ScrollView::EventType t) {
                onTouchScrollCallBack(s, t);
            });
        }
        Widget* tab = Helper::seekWidgetByName(root_, numbered("Img_ItemBg_%d", n));
        tabs_[n - 1] = tab;
        if (tab) {
            // The tag is the 0-based tab index, which onClickedType copies into currentTab_.
            tab->setTag(n - 1);
            tab->setTouchEnabled(true);
            tab->addClickEventListener([this](engine::Ref* s) { onClickedType(s); });
        }
        for (Rewards* reward : ItemList::getInstance()->getRewardsByType(n)) {
            Widget* entry = model->clone();
            auto* icon = dynamic_cast<ImageView*>(Helper::seekWidgetByName(entry, "Img_Icon"));
            if (icon) {
                // Ornaments have to be carried to a slot, so their tap loads the picker. Titles
                // and boxes have one fixed place each, so their tap applies them at once.
                if (isOrnament(reward))
                    icon->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) {
                        onTouchRewardItem(s, t);
                    });
                else
                    icon->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) {
                        onClickedRewardItem(s, t);
                    });
                icon->setTouchEnabled(true);
                // The icon takes the size of its loaded picture instead of keeping the size from
                // the layout.
                icon->ignoreContentAdaptWithSize(true);
                showIconOn(icon, reward);
                // The icon carries the reward ID because it is the sender in the touch handlers.
                // The row gets the same ID below for refresh and getEntry.
                icon->setTag(reward->ID);
            }
            entry->setTag(reward->ID);
            // entries_ keeps plain pointers for refresh and getEntry, while the list view holds
            // the rows as its items. Removing a row from a list would require removing it here
            // too.
            entries_.push_back(entry);
            if (list)
                list->pushBackCustomItem(entry);
        }
    }
    resetListView();
    // Run after all rows exist, so that their locks, icons and new marks are set before the lists
    // are first shown.
    refresh(nullptr);
}

// Does nothing if the view or the reward is null. If the picture is not found, the view keeps its
// former texture and the log names the reward and the picture number.
void RewardShowForm::showIconOn(ImageView* view, const Rewards* reward) {
    if (!view || !reward)
        return;
    if (Images* image = ItemList::getInstance()->getImageById(reward->Icon1))
        view->loadTexture(image->Path);
    else
        engine::log("RewardShowForm: reward %d has no picture %d", reward->ID, reward->Icon1);
}

// Exactly the list at currentTab_ is visible, and the other tabs' lists are hidden.
void RewardShowForm::resetListView() {
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (lists_[tab])
            lists_[tab]->setVisible(tab == currentTab_);
    }
}

void RewardShowForm::onClickedType(engine::Ref* sender) {
    auto* tab = dynamic_cast<Widget*>(sender);
    if (!tab)
        return;
    playSound(SoundManage::SOUND_BUTTON);
    currentTab_ = tab->getTag();
    resetListView();
    listScroll();
}

// Starts the current list at its bottom and lets it run up to the top, which shows the player that
// there is more than one screen of rewards.
void RewardShowForm::listScroll() {
    engine::ui::ListView* list = lists_[currentTab_];
    if (!list)
        return;
    scrollPercent_ = 100;
    list->jumpToPercentVertical(scrollPercent_);
    // An earlier run may still be going when the player changes tabs. Removing it first leaves a
    // single schedule under this key, and the interval of 0 makes it run every frame.
    unschedule(SCHEDULE_SCROLL);
    schedule([this](float dt) { scrollListPercent(dt); }, 0, SCHEDULE_SCROLL);
}

// Moves the list one step per frame. Once the value falls below SCROLL_END_PERCENT, it jumps to 0
// and the schedule ends, so the list stops exactly at the top. The list is looked up on each call,
// so the run follows currentTab_.
void RewardShowForm::scrollListPercent(float) {
    engine::ui::ListView* list = lists_[currentTab_];
    scrollPercent_ -= SCROLL_STEP_PERCENT;
    if (scrollPercent_ < SCROLL_END_PERCENT) {
        scrollPercent_ = 0;
        unschedule(SCHEDULE_SCROLL);
    }
    if (list)
        list->jumpToPercentVertical(scrollPercent_);
}

void RewardShowForm::refresh(engine::Ref*) {
    Permission* permission = Permission::getInstance();
    {
        // The grants of one refresh are saved together, in one commit.
        engine::UserDefault::Batch grants;
        // Kept as designed: refreshing grants every reward, so later match prizes are coins.
        for (Rewards* reward : ItemList::getInstance()->getRewards()) {
            permission->unlockItemPermission(reward->Key);
            // Only a count of 0 is turned into the new mark. A reward already marked as seen keeps
            // its mark, so repeated refreshes do not make it new again.
            if (reward->GetType == 1 && permission->getItemCount(reward->New) == 0)
                permission->setItemCount(reward->New, NEW_MARK_NEW);
        }
    }
    bool newOfType1 = false;
    bool newOfType2 = false;
    for (Widget* entry : entries_) {
        const Rewards* reward = rewardOf(entry->getTag());
        if (!reward)
            continue;
        const int count = permission->getItemCount(reward->New);
        bool showNew = false;
        // The two kinds of reward mark newness differently. GetType 1 is new while its count
        // equals NEW_MARK_NEW; GetType 0 is new while the count is still 0, and only for
        // ornaments. Other values show no mark.
        if (reward->GetType == 1)
            showNew = count == NEW_MARK_NEW;
        else if (reward->GetType == 0)
            showNew = count == 0 && isOrnament(reward);
        hideSubWidgetByName(entry, "Img_Lock");
        showIconOn(dynamic_cast<ImageView*>(Helper::seekWidgetByName(entry, "Img_Icon")), reward);
        if (Widget* mark = Helper::seekWidgetByName(entry, "Img_New"))
            mark->setVisible(showNew);
        // One new ornament of a type is enough to light that type's badge. Titles and boxes do not
        // affect either badge.
        newOfType1 = newOfType1 || (showNew && reward->Type == REWARD_TYPE_ORNAMENT_1);
        newOfType2 = newOfType2 || (showNew && reward->Type == REWARD_TYPE_ORNAMENT_2);
    }
    if (newBadge1_)
        newBadge1_->setVisible(newOfType1);
    if (newBadge2_)
        newBadge2_->setVisible(newOfType2);
    // Applies the last chosen title or box again as if it had just been tapped. That repeats the
    // button sound and the write to the save store as well.
    if (lastClickedEntry_)
        onClickedRewardItem(lastClickedEntry_, Widget::TouchEventType::ENDED);
}

// Adds the ornament on top of whatever the slot already contains, so callers clear the slot first.
// Anything that is not an ornament, null included, leaves the slot unchanged.
void RewardShowForm::showOrnament(int slotNumber, const Rewards* reward) {
    Widget* slot = getSlot(slotNumber);
    if (!slot || !isOrnament(reward))
        return;
    // For ornaments, AniFileName is a layout under "ui/", used for both the node and its timeline.
    // For titles and boxes, the same field is passed unchanged as a texture path.
    const std::string file = "ui/" + reward->AniFileName;
    engine::Node* ornament = engine::LayoutLoader::createNode(file);
    if (!ornament)
        return;
    ornament->setPosition(centreOf(slot));
    slot->addChild(ornament);
    // A file without a timeline still shows its ornament, only without movement. The animation
    // plays once and does not loop.
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(file)) {
        ornament->runAction(timeline);
        timeline->play(ORNAMENT_ANIMATION, false);
    }
}

// Clears the picture and the stored ID together, so that screen and save store agree. The stored
// value becomes 0 even if the slot widget is absent.
void RewardShowForm::emptySlot(int slotNumber) {
    if (Widget* slot = getSlot(slotNumber))
        slot->removeAllChildren();
    SaveManage::instance()->setIntSave(slotSaveId(slotNumber), 0);
}

// Rebuilds the whole showcase from the save store. It runs at start and after a swap on the shelf,
// so a caller only has to write the new IDs before calling it.
void RewardShowForm::updateRewardShow() {
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        Widget* slot = slots_[n - 1];
        if (!slot)
            continue;
        slot->stopAllActions();
        slot->addTouchEventListener(
            [this](engine::Ref* s, Widget::TouchEventType t) { onTouchShowItem(s, t); });
        slot->setTouchEnabled(true);
        delayEnableWidget(slot, DISABLE_SECONDS);
        // The tag is the 0-based index, and onTouchShowItem adds 1 to get the slot number back.
        slot->setTag(n - 1);
        // Emptied before the ornament is added, since repeated calls would otherwise stack
        // ornaments in the slot.
        slot->removeAllChildren();
        showOrnament(n, rewardOf(slotReward(n)));
    }
    SaveManage* save = SaveManage::instance();
    int boxId = save->getIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, 0);
    // With nothing stored, the default box is used. The type check below keeps an ID of another
    // kind from being loaded as the box picture; the title is handled the same way.
    const Rewards* box = rewardOf(boxId > 0 ? boxId : DEFAULT_BOX_REWARD);
    if (box_ && box && box->Type == REWARD_TYPE_BOX)
        box_->loadTexture(box->AniFileName);
    int titleId = save->getIntSave(SAVE_ID_INT_REWARDSHOW_TITLE, 0);
    // Kept as designed: the showcase takes a stored title above 0, the hall's shelf above 5.
    const Rewards* title = rewardOf(titleId > 0 ? titleId : DEFAULT_TITLE_REWARD);
    if (title_ && title && title->Type == REWARD_TYPE_TITLE)
        title_->loadTexture(title->AniFileName);
}

void RewardShowForm::showToPut(bool show) {
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        Widget* marker = markers_[n - 1];
        if (!marker)
            continue;
        // The marker's own image is made transparent while its children, such as the bobbing
        // arrow, stay visible.
        marker->setCascadeOpacityEnabled(false);
        marker->setOpacity(0);
        // Only empty slots are pointed out: with show set, a slot storing 0 gets its marker and
        // one storing 12 does not. With show false, every marker is hidden.
        marker->setVisible(show && slotReward(n) < 1);
    }
}

// Copies the position of one of two placeholder widgets: Img_DishPot2 when raised, Img_DishPot1 at
// rest. If the placeholder is absent, the dish stays where it is but is still made visible.
void RewardShowForm::moveDish(bool raised) {
    if (!panelDish_)
        return;
    Widget* pot = raised ? dishPot2_ : dishPot1_;
    if (pot)
        panelDish_->setPosition(pot->getPosition());
    panelDish_->setVisible(true);
}

// The picker and the node can have different parents, so their rectangles are compared in world
// coordinates. A null node counts as not touched, which lets overlappedSlot pass absent slots.
bool RewardShowForm::checkCollisionTarget(engine::Node* node) const {
    return node && lCGTools::toWorldRect(picker_).intersectsRect(lCGTools::toWorldRect(node));
}

// Returns the 1-based number of the first slot touched, or 0 for none. If the picker covers slots
// 4 and 5, the answer is 4, however small the overlap with it is.
int RewardShowForm::overlappedSlot() const {
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        if (checkCollisionTarget(slots_[n - 1]))
            return n;
    }
    return 0;
}

// Returns a 0-based index or -1, unlike the 1-based slot numbers used elsewhere, so the caller
// adds 1 before emptying the slot.
int RewardShowForm::checkRewardHaveShow(int rewardId) {
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        if (slotReward(n) == rewardId)
            return n - 1;
    }
    return -1;
}

void RewardShowForm::checkSendRewardToShow(int rewardId) {
    const int target = overlappedSlot();
    // Dropped beside every slot, the ornament is not given up. The picker, hidden by the caller
    // just before, is shown again and the dish stays raised for another try.
    if (target == 0) {
        picker_->setVisible(true);
        moveDish(true);
        return;
    }
    // Dropping an ornament on the slot that already holds it writes nothing; the picker is simply
    // put away.
    if (slotReward(target) != rewardId) {
        const Rewards* reward = rewardOf(rewardId);
        if (isOrnament(reward)) {
            // An ornament stands in one slot at a time. If reward 12 is in slot 2 and is dropped
            // on slot 5, the search gives 1, so slot 2 is emptied before slot 5 is filled.
            int former = checkRewardHaveShow(rewardId);
            if (former >= 0)
                emptySlot(former + 1);
        }
        // Kept as designed: a list drop replaces the slot's ornament, where a shelf drag swaps.
        emptySlot(target);
        showOrnament(target, reward);
        // Written after emptySlot(target), which stores 0 and would otherwise erase the new ID.
        SaveManage::instance()->setIntSave(slotSaveId(target), rewardId);
        if (reward)
            Permission::getInstance()->setItemCount(reward->New, NEW_MARK_SEEN);
        // Comes after the seen mark is set, so the row's new mark and the tab badges are worked
        // out from the updated count.
        refresh(nullptr);
        showToPut(false);
    }
    picker_->setVisible(false);
    moveDish(false);
}

// Touch points arrive in world coordinates, while setPosition expects those of the picker's
// parent. Without a parent, the point is passed through unchanged.
Vec2 RewardShowForm::pickerPoint(const Vec2& worldPoint) const {
    return picker_->getParent() ? picker_->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
}

void RewardShowForm::onTouchRewardItem(engine::Ref* sender, Widget::TouchEventType type) {
    auto* icon = dynamic_cast<Widget*>(sender);
    if (!icon ||
        (type != Widget::TouchEventType::ENDED && type != Widget::TouchEventType::CANCELED))
        return;
    // Separates a tap from scrolling the list by the straight distance between press and release:
    // a move of (3, 4) counts as 5 points. A distance of PICK_MOVE_POINTS or more is taken as a
    // scroll and picks nothing.
    Vec2 moved = icon->getTouchEndPosition() - icon->getTouchBeganPosition();
    if (std::hypot(moved.x, moved.y) >= PICK_MOVE_POINTS)
        return;
    const Rewards* reward = rewardOf(icon->getTag());
    if (!reward)
        return;
    showIconOn(picker_, reward);
    playSound(SoundManage::SOUND_BUTTON);
    moveDish(true);
    // A return movement from an earlier drag may still be running. It is stopped before the picker
    // is put back at rest, or it would go on moving the newly loaded ornament.
    picker_->stopAllActions();
    restoreWidgetPosition(picker_, 0);
    picker_->setVisible(true);
    // Needed because onTouchShowItem turns the picker's touch off whenever a filled slot is
    // handled.
    picker_->setTouchEnabled(true);
    // The tag carries the reward ID through the drag; onTouchSelectItem passes it to
    // checkSendRewardToShow on release.
    picker_->setTag(reward->ID);
    showToPut(true);
    // The stars appear at the picker's current place, converted from world coordinates to this
    // form's, so this comes after the picker has been put back.
    addParticleOnNode(PARTICLE_STAR, this, convertToNodeSpace(lCGTools::toWorldPoint(picker_)),
                      FORM_Z_EFFECT);
    playSound(SoundManage::SOUND_ITEM_DONE);
    delayEnableWidget(icon, DISABLE_SECONDS);
}

// Applies a title or a box at once, to the screen and to the save store. Besides real taps,
// refresh calls it with the remembered widget and ENDED.
void RewardShowForm::onClickedRewardItem(engine::Ref* sender, Widget::TouchEventType type) {
    auto* entry = dynamic_cast<Widget*>(sender);
    if (!entry || type != Widget::TouchEventType::ENDED)
        return;
    const Rewards* reward = rewardOf(entry->getTag());
    if (!reward)
        return;
    playSound(SoundManage::SOUND_BUTTON);
    // The sender set up in createItemLists is the icon inside the row, so that icon is what is
    // remembered. It carries the reward ID in its tag, which is all a replay needs.
    lastClickedEntry_ = entry;
    if (reward->Type == REWARD_TYPE_TITLE) {
        if (title_)
            title_->loadTexture(reward->AniFileName);
        SaveManage::instance()->setIntSave(SAVE_ID_INT_REWARDSHOW_TITLE, reward->ID);
    } else if (reward->Type == REWARD_TYPE_BOX) {
        if (box_)
            box_->loadTexture(reward->AniFileName);
        SaveManage::instance()->setIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, reward->ID);
    }
}

// Drives the drag of an ornament already loaded into the picker: the press stops any return
// movement, moves follow the finger and the release tries to place it.
void RewardShowForm::onTouchSelectItem(engine::Ref*, Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            playSound(SoundManage::SOUND_BUTTON);
            picker_->stopAllActions();
            picker_->setPosition(pickerPoint(picker_->getTouchBeganPosition()));
            break;
        case Widget::TouchEventType::MOVED:
            picker_->setPosition(pickerPoint(picker_->getTouchMovePosition()));
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            playSound(SoundManage::SOUND_BUTTON);
            // Hidden before the drop is judged, because checkSendRewardToShow makes it visible
            // again when no slot was hit. The other way round, a missed drop would leave the
            // picker hidden.
            picker_->setVisible(false);
            checkSendRewardToShow(picker_->getTag());
            // Comes after the drop is judged, since the overlap test needs the picker where the
            // finger left it.
            restoreWidgetPosition(picker_, PICKER_RETURN_SECONDS);
            delayEnableWidget(picker_, DISABLE_SECONDS);
            break;
    }
}

// Moves an ornament that already stands on the shelf. The slot receives the touches, while the
// picker only shows the picture under the finger. The drag ends in a swap, a return to the slot or
// a removal, depending on where it is released.
void RewardShowForm::onTouchShowItem(engine::Ref* sender, Widget::TouchEventType type) {
    auto* slot = dynamic_cast<Widget*>(sender);
    if (!slot)
        return;
    const int source = slot->getTag() + 1;
    const int rewardId = slotReward(source);
    // An empty slot has nothing to drag, so the picker and the markers are not touched.
    if (rewardId <= 0)
        return;
    // The slot owns this drag, so the picker must not take touches of its own. onTouchRewardItem
    // turns them on again.
    picker_->setTouchEnabled(false);
    showIconOn(picker_, rewardOf(rewardId));
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            playSound(SoundManage::SOUND_BUTTON);
            picker_->stopAllActions();
            picker_->setPosition(pickerPoint(slot->getTouchBeganPosition()));
            picker_->setVisible(true);
            slot->stopAllActions();
            // The slot is hidden while the picker stands in for its ornament. Each of the three
            // endings below makes it visible again.
            slot->setVisible(false);
            showToPut(true);
            return;
        case Widget::TouchEventType::MOVED:
            picker_->setPosition(pickerPoint(slot->getTouchMovePosition()));
            return;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            break;
    }
    showToPut(false);
    delayEnableWidget(slot, SLOT_DISABLE_SECONDS);
    // Released over the shelf panel, the ornament stays on the shelf, either in the slot that was
    // hit or back in its own. Released outside the panel, it is removed.
    if (checkCollisionTarget(panelReward_)) {
        const int target = overlappedSlot();
        if (target > 0) {
            playSound(SoundManage::SOUND_BUTTON);
            // The target's ID is read before it is overwritten. With 7 in slot 2 and 9 in slot 5,
            // dragging 2 onto 5 stores 7 in slot 5 and 9 in slot 2. An empty target leaves the
            // source at 0, and a drop on its own slot changes nothing.
            const int former = slotReward(target);
            SaveManage::instance()->setIntSave(slotSaveId(target), rewardId);
            // Kept as designed: a shelf drag swaps the two slots, where a list drop replaces.
            SaveManage::instance()->setIntSave(slotSaveId(source), former);
            // Draws all slots again from the two IDs just stored, so no ornament node has to be
            // moved between slots.
            updateRewardShow();
            picker_->setVisible(false);
            slot->setVisible(true);
            return;
        }
        // The slot's centre is taken through world coordinates into those of the picker's parent,
        // where the movement below takes place.
        Vec2 home = pickerPoint(slot->convertToWorldSpace(centreOf(slot)));
        // The slot stays hidden during the 0.1 s flight and appears only when the picker has
        // arrived, so the ornament is not seen twice.
        picker_->runAction(
            engine::Sequence::create({engine::MoveTo::create(SLOT_RETURN_SECONDS, home),
                                      engine::CallFunc::create([this, slot] {
                                          picker_->setVisible(false);
                                          slot->setVisible(true);
                                      })}));
        return;
    }
    // Dragged off the shelf: the ornament is taken away.
    picker_->runAction(engine::ScaleTo::create(REMOVE_SHRINK_SECONDS, 0));
    // The 0.2 s wait covers the 0.1 s shrink. Until it ends, the save store still holds the
    // ornament in this slot.
    delayExecute(this, REMOVE_DELAY_SECONDS, [this, slot, source] {
        emptySlot(source);
        slot->setVisible(true);
        picker_->setVisible(false);
        // The same picker serves every later drag, so the scale that was shrunk to 0 has to be
        // restored.
        picker_->setScale(1.0f);
    });
}

// A bounce at the top hides the up arrow and a bounce at the bottom hides the down arrow. Every
// other scroll event shows both again.
void RewardShowForm::onTouchScrollCallBack(engine::Ref*, engine::ui::ScrollView::EventType type) {
    const int event = static_cast<int>(type);
    bool showUp = true;
    bool showDown = true;
    if (event == SCROLL_EVENT_BOUNCE_TOP)
        showUp = false;
    else if (event == SCROLL_EVENT_BOUNCE_BOTTOM)
        showDown = false;
    if (btnUp_)
        btnUp_->setVisible(showUp);
    if (btnDown_)
        btnDown_->setVisible(showDown);
}

// The arrows stay untouchable; holding one would scroll the list step by step.
void RewardShowForm::btnUpCallBack(engine::Ref*, Widget::TouchEventType type) {
    // The press starts a step on every frame and a moving finger keeps it going. ENDED and
    // CANCELED both stop it, so the scrolling cannot outlast the touch.
    if (type == Widget::TouchEventType::BEGAN)
        schedule([this](float dt) { scrollListViewUp(dt); }, 0, "RewardShowForm.up");
    else if (type != Widget::TouchEventType::MOVED)
        unschedule("RewardShowForm.up");
}

void RewardShowForm::btnDownCallBack(engine::Ref*, Widget::TouchEventType type) {
    // Uses a key of its own, so stopping one direction leaves the other's schedule alone.
    if (type == Widget::TouchEventType::BEGAN)
        schedule([this](float dt) { scrollListViewDown(dt); }, 0, "RewardShowForm.down");
    else if (type != Widget::TouchEventType::MOVED)
        unschedule("RewardShowForm.down");
}

void RewardShowForm::scrollListViewUp(float) {
    // Held at 0, so a value of 1 minus the step of 2 gives 0 and not -1. scrollPercent_ is shared
    // with the opening scroll, and onTouchScrollCallBack does not update it.
    scrollPercent_ = std::max(0.0f, scrollPercent_ - ARROW_STEP_PERCENT);
    if (lists_[currentTab_])
        lists_[currentTab_]->jumpToPercentVertical(scrollPercent_);
}

void RewardShowForm::scrollListViewDown(float) {
    // The mirror of the step up, held at 100: from 99, the step of 2 gives 100 and not 101.
    scrollPercent_ = std::min(100.0f, scrollPercent_ + ARROW_STEP_PERCENT);
    if (lists_[currentTab_])
        lists_[currentTab_]->jumpToPercentVertical(scrollPercent_);
}
