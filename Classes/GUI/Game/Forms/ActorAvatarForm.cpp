// The dressing room: layout, category board, putting items on, random outfit, photo, home.
#include "GUI/Game/Forms/ActorAvatarForm.h"

#include <cstdio>

#include "Characters/AvatarRender.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/Permission.h"
#include "Services/ResourceManager.h"
#include "Services/SaveManage.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

using engine::ui::Helper;
using engine::ui::Widget;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {

// The first six records of a category fill the board.
std::vector<Avatar*> boardRecords(int category) {
    // The list is held by value, so cutting it leaves the item table's own list whole: 9 records
    // come back as 6, while 4 stay 4.
    std::vector<Avatar*> records = ItemList::getInstance()->getAvatarClass(category);
    if (records.size() > static_cast<size_t>(ActorAvatarForm::BOARD_ITEM_COUNT))
        records.resize(ActorAvatarForm::BOARD_ITEM_COUNT);
    return records;
}

}  // namespace

engine::Scene* ActorAvatarForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        // If the form cannot be created, the caller still gets a scene, only an empty one.
        if (ActorAvatarForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

ActorAvatarForm::ActorAvatarForm() : Form(WINDOW_ID_ACTOR_AVATAR) {
    auto* center = engine::NotificationCenter::getInstance();
    // Both notifications lead to the same refresh. The lambda captures this, so the destructor has
    // to remove each name registered here; a name added to this list needs its own removal there.
    for (const char* name : {"ENotify_UnlockItem", "ENotify_Refresh"})
        center->addObserver(
            this, [this](engine::Ref* sender) { refresh(sender); }, name);
}

ActorAvatarForm::~ActorAvatarForm() {
    auto* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, "ENotify_UnlockItem");
    center->removeObserver(this, "ENotify_Refresh");
    ResourceManager::getInstance()->delayClearMemory();
}

bool ActorAvatarForm::init() {
    // The base has to be set up first, since createUI adds children and runs delayed actions on
    // this form.
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void ActorAvatarForm::createUI() {
    StationTools::playSound(SOUND_OPEN);
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // Without the layout nothing below runs: no widgets are looked up, no touch handlers attached
    // and no guide scheduled.
    if (!root_)
        return;
    addChild(root_);
    lCGTools::adjustLayoutPostion(root_);

    btnNext_ = Helper::seekWidgetByName(root_, "Btn_Next");
    btnCapture_ = Helper::seekWidgetByName(root_, "Btn_Capture");
    btnRandom_ = Helper::seekWidgetByName(root_, "Btn_Random");
    using Handler = void (ActorAvatarForm::*)(engine::Ref*, TouchType);
    // Pairs each button with its member handler so that the loop can skip a missing button and lay
    // out and wire the others the same way.
    const std::pair<Widget*, Handler> buttons[] = {
        {btnNext_, &ActorAvatarForm::onTouchGoHomeCallback},
        {btnCapture_, &ActorAvatarForm::onTouchCaptureCallback},
        {btnRandom_, &ActorAvatarForm::onTouchRandomCallback},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button)
            continue;
        lCGTools::layoutTop(button);
        button->addTouchEventListener(
            [this, handler = handler](engine::Ref* sender, TouchType type) {
                (this->*handler)(sender, type);
            });
    }

    engine::Size win = engine::Director::getInstance()->getWinSize();
    panelContent_ = Helper::seekWidgetByName(root_, "Panel_Content");
    panelTools_ = Helper::seekWidgetByName(root_, "Panel_Tools");
    if (panelContent_) {
        if (Widget* base = Helper::seekWidgetByName(panelContent_, "Img_Base"))
            base->setPositionX(win.width / 2);
        avatar_ = AvatarRender::create();
        Widget* center = Helper::seekWidgetByName(panelContent_, "Img_Avatar_Center");
        if (avatar_) {
            // The marker may sit deeper in the layout, so its position goes through world space
            // into that of the panel, which becomes the avatar's parent. As a child of the panel,
            // the avatar slides along when the item board opens or closes.
            if (center)
                avatar_->setPosition(
                    panelContent_->convertToNodeSpace(lCGTools::toWorldPoint(center)));
            panelContent_->addChild(avatar_, Z_AVATAR);
        }
    }

    toolsBg_ = Helper::seekWidgetByName(root_, "Img_Tools_Bg");
    if (toolsBg_) {
        lCGTools::layoutTop(toolsBg_);
        lCGTools::layoutRight(toolsBg_);
        elasticPanelAction(toolsBg_);
        for (int n = 1; n <= CATEGORY_COUNT; ++n) {
            char name[32];
            // The board's slots use the same "Img_Item_%d" names, so the search starts at this
            // panel and not at the root.
            std::snprintf(name, sizeof name, "Img_Item_%d", n);
            Widget* category = Helper::seekWidgetByName(toolsBg_, name);
            if (!category)
                continue;
            // Layout names count from 1 but categories from 0, so "Img_Item_1" gets tag 0. A tap
            // reads the tag back as the category for the item table and the avatar.
            category->setTag(n - 1);
            category->setTouchEnabled(true);
            category->addTouchEventListener([this](engine::Ref* sender, TouchType type) {
                onTouchToolsCallback(sender, type);
            });
            categoryButtons_.push_back(category);
        }
    }

    itemBg_ = Helper::seekWidgetByName(root_, "Img_Item_Bg");
    if (itemBg_) {
        lCGTools::layoutTop(itemBg_);
        // Records the resting place that restoreAndDisableWidget returns the board to when it
        // closes. It has to follow layoutTop, or closing would undo that adjustment.
        itemBg_->setUserText(kel::KelUtils::pointToString(itemBg_->getPosition()));
        for (int n = 1; n <= BOARD_ITEM_COUNT; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Img_Item_%d", n);
            Widget* item = Helper::seekWidgetByName(itemBg_, name);
            if (!item)
                continue;
            // The slot number is only a first value; opening a category replaces it with the
            // AvatarID of the record shown in the slot.
            item->setTag(n);
            item->setScale(BOARD_ITEM_SCALE);
            item->setUserText(kel::KelUtils::pointToString(item->getPosition()));
            item->setTouchEnabled(true);
            item->addTouchEventListener([this](engine::Ref* sender, TouchType type) {
                onTouchItemsCallback(sender, type);
            });
            // A name missing from the layout is skipped, so the list stays dense and records fill
            // it by index, not by the number in the name.
            boardItems_.push_back(item);
        }
        if (Widget* close = Helper::seekWidgetByName(itemBg_, "Btn_Close")) {
            close->addTouchEventListener([this](engine::Ref* sender, TouchType type) {
                onTouchCloseCallback(sender, type);
            });
        }
    }
    // The wait is an action on this form, so it ends with the form and the captured this cannot
    // outlive it.
    delayExecute(this, GUIDE_DELAY_SECONDS, [this] { randomClickGuide(); });
}

void ActorAvatarForm::onTouchCloseCallback(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    StationTools::playSound(SOUND_BUTTON);
    // Closing the board starts a new guide hint through randomClickGuide, so hideGuide has to come
    // second to put that one away too.
    hideItemBoard();
    StationTools::hideGuide();
}

// Reached from both notifications and from each tap on a category; the sender is not used, so null
// is fine. The permissions granted here are the ones getUnlockItemsByClass checks, so a category
// that has been opened offers all its items to the random outfit.
void ActorAvatarForm::refresh(engine::Ref*) {
    // Kept as designed: refreshing unlocks every item of the current category.
    for (Avatar* record : ItemList::getInstance()->getAvatarClass(currentCategory_))
        Permission::getInstance()->unlockItemPermission(record->ItemKey);
    for (Widget* item : boardItems_)
        hideSubWidgetByName(item, "Img_Lock");
}

void ActorAvatarForm::openItemBoard() {
    // Item taps are ignored unless this flag is set.
    boardOpen_ = true;
    if (itemBg_ && toolsBg_) {
        itemBg_->setPosition(lCGTools::toWorldPoint(toolsBg_).x, itemBg_->getPositionY());
        elasticPanelAction(itemBg_);
    }
    if (panelContent_) {
        // The target is absolute, so opening another category while the board is already open does
        // not push the content further.
        panelContent_->runAction(
            engine::MoveTo::create(CONTENT_MOVE_SECONDS, engine::Vec2(CONTENT_SHIFT_POINTS, 0)));
    }
}

void ActorAvatarForm::hideItemBoard() {
    boardOpen_ = false;
    // A duration of 0 puts the board back at its recorded position at once, without a slide.
    restoreAndDisableWidget(itemBg_, 0, 0);
    // Returns the content to the panel's origin, the counterpart of the shift in openItemBoard.
    if (panelContent_)
        panelContent_->runAction(engine::MoveTo::create(CONTENT_MOVE_SECONDS, engine::Vec2(0, 0)));
    randomClickGuide();
}

void ActorAvatarForm::setButtonVisible(bool visible) {
    for (Widget* widget : {btnNext_, btnCapture_, btnRandom_, panelTools_}) {
        if (widget)
            widget->setVisible(visible);
    }
}

void ActorAvatarForm::randomClickGuide() {
    // There is nothing to point at without a guide or without category buttons, and the empty
    // check also keeps the index below from reading an empty list.
    UIGuideForm* guide = StationTools::guide();
    if (!guide || categoryButtons_.empty())
        return;
    Widget* button = categoryButtons_[static_cast<size_t>(
        lCGTools::random(0, static_cast<int>(categoryButtons_.size())))];
    guide->showClick(lCGTools::toWorldPoint(button));
}

std::vector<int> ActorAvatarForm::getUnlockItemsByClass(int category) const {
    std::vector<int> ids;
    for (Avatar* record : ItemList::getInstance()->getAvatarClass(category)) {
        // An item counts as available when its record was never locked or when its key has been
        // granted since.
        if (record->IsLock == 0 || Permission::getInstance()->getItemPermission(record->ItemKey))
            ids.push_back(record->AvatarID);
    }
    return ids;
}

void ActorAvatarForm::playChangeClothSoundEffect() {
    int r = lCGTools::random(0, 100);
    // Rolls of 0 to 32 play the first sound, 33 to 65 the second and the rest the third, so 50
    // plays the second.
    StationTools::playSound(r <= 32 ? SOUND_CLOTH_1 : r <= 65 ? SOUND_CLOTH_2 : SOUND_CLOTH_3);
}

void ActorAvatarForm::onTouchToolsCallback(engine::Ref* sender, TouchType type) {
    // Pressing a category only clears the hint; the board changes when the finger lifts on the
    // button.
    if (type == TouchType::BEGAN) {
        if (UIGuideForm* guide = StationTools::guide())
            guide->hideClick();
        return;
    }
    auto* button = dynamic_cast<Widget*>(sender);
    if (type != TouchType::ENDED || !button)
        return;
    StationTools::playSound(SOUND_BUTTON);
    // Set before refresh, which unlocks the items of whatever category is current, and used again
    // when an item is put on.
    currentCategory_ = button->getTag();
    std::vector<Avatar*> records = boardRecords(currentCategory_);
    for (size_t i = 0; i < boardItems_.size(); ++i) {
        Widget* item = boardItems_[i];
        // A short category leaves its last slots empty.
        item->setVisible(i < records.size());
        if (i >= records.size())
            continue;
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(item)) {
            image->loadTexture(records[i]->UIIcon);
            // Lets the slot take the size of its new icon instead of stretching the icon to the
            // layout's size.
            image->ignoreContentAdaptWithSize(true);
        }
        // onTouchItemsCallback passes this tag to the avatar, so it has to match the icon just
        // loaded.
        item->setTag(records[i]->AvatarID);
    }
    refresh(nullptr);
    openItemBoard();
}

void ActorAvatarForm::onTouchItemsCallback(engine::Ref* sender, TouchType type) {
    auto* item = dynamic_cast<Widget*>(sender);
    // A touch that arrives once the board has been closed changes nothing on the avatar.
    if (!boardOpen_ || !item)
        return;
    if (type == TouchType::BEGAN) {
        ButtonAction(item);
        StationTools::playSound(SOUND_BUTTON);
        return;
    }
    if (type != TouchType::ENDED)
        return;
    item->setScale(1.0f);
    // The category comes from the last category tap and the item from the slot's tag; together
    // they name what to put on.
    if (avatar_)
        avatar_->setAvatarItem(currentCategory_, item->getTag());
    StationTools::playSound(SOUND_PUT_ON);
    playChangeClothSoundEffect();
}

void ActorAvatarForm::onTouchRandomCallback(engine::Ref* sender, TouchType type) {
    if (type == TouchType::BEGAN) {
        ButtonAction(dynamic_cast<Widget*>(sender));
        StationTools::playSound(SOUND_BUTTON);
        return;
    }
    if (type != TouchType::ENDED)
        return;
    // The outfit lives in the save store, where the renderer reads it back.
    SaveManage* save = SaveManage::instance();
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        std::vector<int> ids = getUnlockItemsByClass(category);
        // A category with nothing available is saved as 0.
        int pick =
            ids.empty()
                ? 0
                : ids[static_cast<size_t>(lCGTools::random(0, static_cast<int>(ids.size())))];
        // Adding the category to the first id relies on the outfit's save ids being consecutive
        // and in category order: category 2 is stored at SAVE_ID_INT_AVATAR_SUITID + 2.
        save->setIntSave(static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + category), pick);
    }
    // Redrawn once, after all the categories are saved, because the renderer reads the whole
    // outfit from the store.
    if (avatar_)
        avatar_->refreshAvatar();
    playChangeClothSoundEffect();
}

void ActorAvatarForm::onTouchCaptureCallback(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type == TouchType::BEGAN) {
        ButtonAction(button);
        // The controls go away as soon as the button is pressed, well before the photo is
        // requested, so that they are not in the picture.
        setButtonVisible(false);
        hideItemBoard();
        // Has to follow hideItemBoard, which shows a new hint that would otherwise be in the
        // photo.
        StationTools::hideGuide();
        StationTools::playSound(SOUND_BUTTON);
        return;
    }
    if (type == TouchType::CANCELED) {
        // The finger left the camera: no photo, but the controls come back.
        setButtonVisible(true);
        randomClickGuide();
        return;
    }
    if (type != TouchType::ENDED)
        return;
    // Keeps a second tap from queueing another photo while this one is pending.
    delayEnableWidget(button, BUTTON_ENABLE_SECONDS);
    // The photo is only requested here, by notification. This delay has to stay shorter than
    // CAPTURE_RESTORE_SECONDS, or the controls would be back on screen before the request goes
    // out.
    delayExecute(this, CAPTURE_DELAY_SECONDS, [] {
        engine::NotificationCenter::getInstance()->postNotification("ENotify_CapturePhoto");
    });
    delayExecute(this, CAPTURE_RESTORE_SECONDS, [this] {
        setButtonVisible(true);
        if (boardOpen_)
            openItemBoard();
        else
            hideItemBoard();
        randomClickGuide();
    });
}

void ActorAvatarForm::onTouchGoHomeCallback(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (type == TouchType::BEGAN) {
        ButtonAction(button);
        StationTools::playSound(SOUND_BUTTON);
        return;
    }
    if (type != TouchType::ENDED)
        return;
    // The button is blocked because the station changes only after HOME_DELAY_SECONDS, and another
    // tap in that time would queue a second change.
    delayEnableWidget(button, BUTTON_ENABLE_SECONDS);
    delayExecute(this, HOME_DELAY_SECONDS, [] { StationTools::goToStation(WINDOW_ID_HALL); });
}
