// The box station: the box list with its video locks, the box on the counter and the
// reward of a video.
#include "GUI/Game/Forms/SelectPackBoxForm.h"

#include <vector>

#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/StationTools.h"
#include "Services/Permission.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

// Lets the player choose a pack box from a list whose entries are clones of one template. Each
// entry's tag is its position in the pack box table, which boxAt turns back into a record. A tap
// on a box that Permission has opened stores it in Player and flies it to the counter; a tap on a
// locked one starts a video. When the video ends, finishVideoWatch grants the permission and, once
// the pop-up closes, repeats the tap through lastEntry_. Permission holds the lock state, and
// refreshLock copies it to the lock icons.
constexpr int SOUND_BOX = 1003;

// A null widget, a widget that is no ImageView, a null box or an empty path leaves the present
// picture in place.
void showBoxPicture(Widget* widget, const PackBox* box) {
    auto* picture = dynamic_cast<ImageView*>(widget);
    std::string path = box ? StationTools::imagePath(box->Icon) : std::string();
    if (picture && !path.empty())
        picture->loadTexture(path);
}

// Gives null outside the table: with 5 boxes, index 4 is the last record, while 5 and -1 give
// null. The table is fetched anew, so its order must be the one createItemLists numbered the
// entries by.
PackBox* boxAt(int index) {
    std::vector<PackBox*> boxes = ItemList::getInstance()->getPackBoxs();
    return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[index] : nullptr;
}

}  // namespace

SelectPackBoxForm* SelectPackBoxForm::create() {
    return engine::createAutoreleased<SelectPackBoxForm>();
}

engine::Scene* SelectPackBoxForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        // If the form can't be made, the caller still gets a scene, only without a form in it.
        if (SelectPackBoxForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

SelectPackBoxForm::SelectPackBoxForm() : Form(WINDOW_ID_SELECT_PACK_BOX) {}

SelectPackBoxForm::~SelectPackBoxForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool SelectPackBoxForm::init() {
    if (!Form::init())
        return false;
    // Replaces whatever box Player held before, on each creation of the form. This is what makes
    // leaving through Next without a tap valid.
    Player::getInstance()->setPackBox(PRESELECTED_BOX_ID);
    createUI();
    return true;
}

void SelectPackBoxForm::onEnter() {
    Form::onEnter();
}

void SelectPackBoxForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    boxList_ =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(root_, "ListView_Boxes"));
    if (boxList_) {
        boxList_->setTouchEnabled(true);
        boxList_->setScrollBarEnabled(false);
    }
    entryTemplate_ = Helper::seekWidgetByName(root_, "Img_BoxItem");
    btnNext_ = Helper::seekWidgetByName(root_, "Btn_Next");
    if (btnNext_) {
        RepeatButtonAction(btnNext_);
        lCGTools::autoLayoutNode(btnNext_, SharedTools::LAYOUT_RIGHT);
        btnNext_->addClickEventListener([this](engine::Ref* sender) { showResultLayer(sender); });
        delayEnableWidget(btnNext_, 0.5f);
    }
    box_ = Helper::seekWidgetByName(root_, "Img_Box");
    if (box_) {
        showBoxPicture(box_, ItemList::getInstance()->getPackBoxById(PRESELECTED_BOX_ID));
        box_->setVisible(true);
        lCGTools::autoLayoutNode(box_, SharedTools::LAYOUT_CENTER_X);
        // Noted after autoLayoutNode has moved the box, so the text holds its final place on the
        // counter and not the one from the layout file.
        box_->setUserText(kel::KelUtils::pointToString(box_->getPosition()));
    }
    shadow_ = Helper::seekWidgetByName(root_, "Img_Sd");
    if (shadow_)
        shadow_->setLocalZOrder(-1);
    StationTools::playSound(SOUND_BOX);
    {
        // The boxes the list unlocks are saved together, in one commit.
        engine::UserDefault::Batch unlocks;
        createItemLists();
    }
    // Must follow createItemLists, which adds the entries and grants the permissions read here.
    refreshLock();
}

void SelectPackBoxForm::createItemLists() {
    if (!boxList_ || !entryTemplate_)
        return;
    std::vector<PackBox*> boxes = ItemList::getInstance()->getPackBoxs();
    for (size_t i = 0; i < boxes.size(); ++i) {
        PackBox* box = boxes[i];
        Widget* entry = entryTemplate_->clone();
        StationTools::makeTransparent(entry);
        // The tag is the table index, not the box ID; onClickedItem hands it to boxAt.
        entry->setTag(static_cast<int>(i));
        entry->addClickEventListener([this](engine::Ref* sender) { onClickedItem(sender); });
        entry->setTouchEnabled(true);
        boxList_->pushBackCustomItem(entry);
        if (auto* icon = dynamic_cast<ImageView*>(getChildWidgetByName(entry, "Img_Icon"))) {
            // The icon is scaled by the entry's width over its own layout width: an entry 150 wide
            // with an icon 100 wide gives 1.5. A width of zero skips the division and keeps the
            // scale.
            float iconWidth = icon->getCustomSize().width;
            showBoxPicture(icon, box);
            icon->ignoreContentAdaptWithSize(true);
            if (iconWidth > 0)
                icon->setScale(entry->getContentSize().width / iconWidth);
        }
        if (auto* lock = dynamic_cast<ImageView*>(getChildWidgetByName(entry, "Img_Lock"))) {
            lock->loadTexture(LOCK_PICTURE);
            lock->ignoreContentAdaptWithSize(true);
        }
        // Taps and lock icons ask Permission and not IsLock whether a box is open, so boxes the
        // table leaves free need their permission granted here.
        if (box->IsLock == 0)
            Permission::getInstance()->unlockItemPermission(box->Key);
    }
}

void SelectPackBoxForm::refreshLock() {
    if (!boxList_)
        return;
    std::vector<PackBox*> boxes = ItemList::getInstance()->getPackBoxs();
    std::vector<Widget*> entries = boxList_->getItems();
    // Entries and records are paired by position, and the loop ends with the shorter of the two.
    for (size_t i = 0; i < entries.size() && i < boxes.size(); ++i) {
        if (Widget* lock = getChildWidgetByName(entries[i], "Img_Lock"))
            lock->setVisible(!Permission::getInstance()->getItemPermission(boxes[i]->Key));
    }
}

void SelectPackBoxForm::onClickedItem(engine::Ref* sender) {
    auto* entry = dynamic_cast<Widget*>(sender);
    if (!entry)
        return;
    // Remembered before the permission test, so that a locked entry can be tapped again in code
    // after its video.
    lastEntry_ = entry;
    StationTools::stopSound();
    delayEnableWidget(entry, 1.0f);
    lastIndex_ = entry->getTag();
    PackBox* box = boxAt(lastIndex_);
    if (!box)
        return;

    if (Permission::getInstance()->getItemPermission(box->Key)) {
        if (shadow_)
            shadow_->setVisible(false);
        StationTools::playSound(SOUND_BOX);
        Player::getInstance()->setPackBox(box->ID);
        if (!box_)
            return;
        // MoveTo works in the coordinates of the box's parent, so the entry's world point is
        // converted to them first.
        engine::Vec2 from = box_->getParent()->convertToNodeSpace(lCGTools::toWorldPoint(entry));
        // Only the tapped entry is disabled, so another one can be tapped in mid-flight. Without
        // this stop two sequences would pull at the same box.
        box_->stopAllActions();
        engine::RefPtr<Widget> counter(box_);
        engine::RefPtr<Widget> shadow(shadow_);
        // The box shrinks to nothing, moves to the entry and changes its picture while it can't be
        // seen, then grows to 0.4. The return begins after 0.3 + 0.1 + 0.3 = 0.7 seconds, and
        // three squash steps of 0.1 bring the total to 1 second, the delay given to the entry
        // above.
        box_->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 0.0f), engine::MoveTo::create(0.1f, from),
             engine::CallFunc::create([counter, box] { showBoxPicture(counter.get(), box); }),
             engine::ScaleTo::create(0.3f, 0.4f), engine::CallFunc::create([this, counter, shadow] {
                 restoreWidgetPosition(counter.get(), 0.2f);
                 if (shadow)
                     shadow->setVisible(true);
             }),
             engine::ScaleTo::create(0.1f, 1.3f, 0.7f), engine::ScaleTo::create(0.1f, 0.7f, 1.3f),
             engine::ScaleTo::create(0.1f, 1.0f, 1.0f)}));
        return;
    }
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    if (box->IsLock == 1) {
        playVideo(box->Key, entry);
        delayEnableWidget(entry, 0.5f);
    }
}

// An empty key is ignored. A key that matches no box unlocks nothing, yet the pop-up still appears
// with the fallback picture.
void SelectPackBoxForm::finishVideoWatch(const std::string& key) {
    if (key.empty())
        return;
    PackBox* box = ItemList::getInstance()->getPackBoxByKey(key);
    if (box)
        Permission::getInstance()->unlockItemPermission(box->Key);
    std::string picture = box ? StationTools::imagePath(box->Icon) : std::string();
    if (picture.empty())
        picture = REWARD_FALLBACK_PICTURE;
    delayExecute(this, REWARD_DELAY_SECONDS, [this, picture] {
        BuySuccessForm* reward = BuySuccessForm::create(
            picture, 0, 1.0f,
            [this](BuySuccessForm*) {
                // The permission was granted before the pop-up opened, so the repeated tap takes
                // the open branch and chooses the box.
                refreshLock();
                if (lastEntry_)
                    onClickedItem(lastEntry_);
            },
            0);
        if (reward)
            addChild(reward, FORM_Z_POPUP);
    });
}

void SelectPackBoxForm::showResultLayer(engine::Ref* sender) {
    ButtonAction(btnNext_);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(btnNext_, 0.5f);
    setFormTouchDisEnabled();
    // Comes before delayExecute because it drops the form's scheduled callbacks; in the other
    // order it could drop the pending change of station as well.
    cancelGuid();
    delayExecute(this, NEXT_DELAY_SECONDS,
                 [] { StationTools::goToStation(WINDOW_ID_SELECT_SNACK); });
}

void SelectPackBoxForm::showGuid() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

// Clears every callback scheduled on this form, not just the hint. Anything that has to outlive it
// must be scheduled afterwards.
void SelectPackBoxForm::cancelGuid() {
    StationTools::hideGuide();
    unscheduleAllCallbacks();
}

void SelectPackBoxForm::onScheduleGuid(float dt) {}
