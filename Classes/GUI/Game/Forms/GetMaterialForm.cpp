// The fridge station: fridge door, the eight shelf materials, the desk places and the bar.
#include "GUI/Game/Forms/GetMaterialForm.h"

#include <string>

#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

constexpr int SOUND_ENTER = 1013;
constexpr int SOUND_DOOR = 150;
constexpr int SOUND_PICK = 151;
constexpr int SOUND_PLACED = 152;
constexpr int SOUND_PROGRESS = 57;
constexpr int SOUND_PLACED_VOICE = 1015;
constexpr int SOUND_DECOY = 1017;

// The two pictures of one material, in the order ItemFactory::create takes them: the one at rest
// on the shelf, then the one for dragging.
struct MaterialPictures {
    const char* idle;
    const char* held;
};

// Row n - 1 belongs to material n, and n is also the number in the layout names Img_Item1 to
// Img_Item8. The first five rows must stay the needed materials, because the desk has places for 1
// to 5 only; reordering rows would put a picture on the wrong place.
const MaterialPictures PICTURES[GetMaterialForm::MATERIAL_COUNT] = {
    {"imgs/material/base/ui_item_cailiao_mianfen_1.png",
     "imgs/material/base/ui_item_cailiao_mianfen_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_jidan_1.png",
     "imgs/material/base/ui_item_cailiao_jidan_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_jiaomu_1.png",
     "imgs/material/base/ui_item_cailiao_jiaomu_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_huangyou_1.png",
     "imgs/material/base/ui_item_cailiao_huangyou_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_shui_1.png",
     "imgs/material/base/ui_item_cailiao_shui_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_milk_1.png",
     "imgs/material/base/ui_item_cailiao_milk_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_mangguo_1.png",
     "imgs/material/base/ui_item_cailiao_mangguo_nosd.png"},
    {"imgs/material/base/ui_item_cailiao_tang_1.png",
     "imgs/material/base/ui_item_cailiao_tang_nosd.png"},
};

}  // namespace

// Materials count from 1 while the table counts from 0: material 1 reads row 0 and material 8
// reads row 7. For 0 or 9 the range check answers with an empty string instead of reading outside
// the table.
const char* GetMaterialForm::idlePicture(int material) {
    return material >= 1 && material <= MATERIAL_COUNT ? PICTURES[material - 1].idle : "";
}

const char* GetMaterialForm::heldPicture(int material) {
    return material >= 1 && material <= MATERIAL_COUNT ? PICTURES[material - 1].held : "";
}

GetMaterialForm* GetMaterialForm::create() {
    return engine::createAutoreleased<GetMaterialForm>();
}

engine::Scene* GetMaterialForm::scene() {
    return StationTools::sceneOf<GetMaterialForm>();
}

GetMaterialForm::GetMaterialForm() : Form(WINDOW_ID_GET_MATERIAL) {}

GetMaterialForm::~GetMaterialForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool GetMaterialForm::init() {
    if (!Form::init())
        return false;
    // The result of init does not depend on the layout: when it cannot be loaded, createUI returns
    // early and the form is still created, with its widget pointers left null.
    createUI();
    return true;
}

void GetMaterialForm::createUI() {
    StationTools::playSound(SOUND_ENTER);
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);

    // The panel onItemTrigger reveals at the end is the one handed to this call; the class assigns
    // panelButton_ nowhere else.
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });

    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    panelGame_ = Helper::seekWidgetByName(root_, "Panel_Game");
    iceBox_ = Helper::seekWidgetByName(panelGame_, "Img_IceBox");
    panelItems_ = Helper::seekWidgetByName(panelGame_, "Panel_Items");
    coolAir_ = Helper::seekChildByName(iceBox_, "Particle_CoolAir");
    if (coolAir_)
        coolAir_->setVisible(false);
    desk_ = Helper::seekWidgetByName(panelGame_, "Img_Desk");

    // The desk shows faint outlines of the places and their labels behind them.
    for (int n = 1; n <= NEEDED_COUNT; ++n) {
        if (Widget* place =
                Helper::seekWidgetByName(desk_, StationTools::numbered("Img_Item%d", n))) {
            // The place starts at opacity 150 and goes to 255 in onItemTrigger, so a filled place
            // stands out from the open ones.
            place->setVisible(true);
            place->setOpacity(DESK_PLACE_FAINT_OPACITY);
        }
        if (Widget* label =
                Helper::seekWidgetByName(desk_, StationTools::numbered("Img_Item_Tag%d", n))) {
            // More than decoration: isGetAllNeed demands that all five labels are visible, so a
            // hidden label would keep the station from ever counting as complete.
            label->setVisible(true);
            label->setLocalZOrder(-1);
        }
    }

    iceBoxDoor1_ = Helper::seekWidgetByName(iceBox_, "Img_IceBoxDoor1");
    iceBoxDoor2_ = Helper::seekWidgetByName(iceBox_, "Img_IceBoxDoor2");
    if (iceBoxDoor1_) {
        iceBoxDoor1_->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) {
                onTouchOpenIceBox(sender, type);
            });
        iceBoxDoor1_->setTouchEnabled(true);
        if (UIGuideForm* guide = StationTools::guide())
            guide->showClick(lCGTools::toWorldPoint(iceBoxDoor1_));
    }

    for (int n = 1; n <= MATERIAL_COUNT; ++n) {
        Widget* shelf =
            Helper::seekWidgetByName(panelItems_, StationTools::numbered("Img_Item%d", n));
        if (!shelf)
            continue;
        shelf->setTag(n);
        shelf->setVisible(true);
        // Only the needed materials have a place on the desk; the decoys have none.
        Widget* place = getChildWidgetByName(desk_, StationTools::numbered("Img_Item%d", n));
        // The shelf picture becomes the item's placeholder, which onItemTrigger later hides
        // through getPlaceholder.
        ItemWidget* item = ItemFactory::getInstance()->create(shelf, ITEM_NORMAL, ITEM_ID,
                                                              idlePicture(n), heldPicture(n));
        if (!item)
            continue;
        // The tag carries the material number; onScheduleGuid compares it with the item's index
        // plus one.
        item->setTag(n);
        item->heldZOrder = Z_HELD;
        item->setDefaultScale(1.0f);
        // For n = 6 to 8 the desk lookup gives null and the target stays unset. That empty target
        // is how the rest of the form recognises a decoy: onItemTouch plays an extra sound for it
        // and the hint passes over it.
        if (place)
            item->setTargetWidget(place);
        item->touchCallback = [this](ItemWidget* w) { onItemTouch(w); };
        item->triggerCallback = [this](ItemWidget* w) { onItemTrigger(w); };
        item->releaseCallback = [this](ItemWidget* w) { onItemRelease(w); };
        materials_.push_back(item);
    }

    Widget* percent = Helper::seekWidgetByName(panelGame_, "Img_Percent");
    StationTools::makeTransparent(percent);
    lCGTools::autoLayoutNode(percent, SharedTools::LAYOUT_CENTER_X);
    // The cast gives null when the named widget is absent or of another type, so later uses of the
    // bar check the pointer first.
    loadingBar_ =
        dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(panelGame_, "Loading_Bar"));
}

// Opens the fridge once: other touch phases are ignored, and iceBoxOpen_ turns away a second touch
// end. It swaps the closed door for the open one, reveals the shelves and then demonstrates the
// first drag.
void GetMaterialForm::onTouchOpenIceBox(engine::Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || iceBoxOpen_)
        return;
    cancelGuid();
    StationTools::playSound(SOUND_DOOR);
    iceBoxDoor1_->setTouchEnabled(false);
    iceBoxDoor1_->setVisible(false);
    if (iceBoxDoor2_)
        iceBoxDoor2_->setVisible(true);
    if (panelItems_) {
        panelItems_->setVisible(true);
        const engine::Size& size = panelItems_->getContentSize();
        // The middle of the panel, scaled by the panel's own scale: a width of 400 at scale 0.5
        // gives x = 400 * 0.5 * 0.5 = 100.
        addParticleOnNode(PARTICLE_SNOW, panelItems_,
                          engine::Vec2(size.width * 0.5f * panelItems_->getScaleX(),
                                       size.height * 0.5f * panelItems_->getScaleY()),
                          FORM_Z_EFFECT);
    }
    if (coolAir_)
        coolAir_->setVisible(true);
    iceBoxOpen_ = true;

    // The shelves get their touch here, after the closed door is gone, and not in createUI.
    for (int n = 1; n <= MATERIAL_COUNT; ++n) {
        if (Widget* shelf =
                getChildWidgetByName(panelItems_, StationTools::numbered("Img_Item%d", n)))
            shelf->setTouchEnabled(true);
    }
    Widget* firstShelf = getChildWidgetByName(panelItems_, "Img_Item1");
    Widget* firstPlace = getChildWidgetByName(desk_, "Img_Item1");
    UIGuideForm* guide = StationTools::guide();
    if (guide && firstShelf && firstPlace)
        guide->showSlideGuide(lCGTools::toWorldPoint(firstShelf),
                              lCGTools::toWorldPoint(firstPlace));
}

// Besides answering, this moves the bar: 3 placed materials give 3 * 20 = 60 percent and 5 give
// 100. Calling it again without a new placement just sets the same value, which is why the hint
// timer may use it too.
bool GetMaterialForm::isGetAllNeed() {
    if (loadingBar_)
        loadingBar_->setPercent(static_cast<float>(placedCount_ * PERCENT_PER_MATERIAL));
    if (placedCount_ < NEEDED_COUNT)
        return false;
    for (int n = 1; n <= NEEDED_COUNT; ++n) {
        Widget* label = getChildWidgetByName(desk_, StationTools::numbered("Img_Item_Tag%d", n));
        if (!label || !label->isVisible())
            return false;
    }
    return true;
}

// Picking an item up drops the pending hint, so no guide appears during the drag; onItemRelease
// starts the wait again.
void GetMaterialForm::onItemTouch(ItemWidget* item) {
    cancelGuid();
    StationTools::playSound(SOUND_PICK);
    if (!item->getTargetWidget())
        StationTools::playSound(SOUND_DECOY);
}

void GetMaterialForm::onItemTrigger(ItemWidget* item) {
    cancelGuid();
    StationTools::playSound(SOUND_PLACED);
    // Marks the item for onScheduleGuid, which then suggests the next unfinished material.
    item->isFinished = true;
    if (Widget* shelf = item->getPlaceholder()) {
        shelf->setTouchEnabled(false);
        shelf->setVisible(false);
    }
    item->setEnabled(false);
    // Must come before isGetAllNeed, which reads the count for both the bar and its answer;
    // otherwise the fifth material would not complete the station.
    ++placedCount_;

    if (auto* place = dynamic_cast<Widget*>(item->getTargetWidget())) {
        place->setOpacity(255);
        ButtonAction(place);
    }

    // Runs before the particle is added, because it sets the percentage the particle's position is
    // read from. With 2 placed the bar is at 40, so on a bar 300 wide the burst sits at x = 120.
    bool all = isGetAllNeed();
    if (loadingBar_) {
        const engine::Size& size = loadingBar_->getContentSize();
        addParticleOnNode(
            PARTICLE_PROGRESS, loadingBar_,
            engine::Vec2(size.width * loadingBar_->getPercent() / 100.0f, size.height * 0.5f),
            FORM_Z_EFFECT);
    }
    StationTools::playSound(SOUND_PROGRESS);

    if (all) {
        allPlaced_ = true;
        StationTools::addCenterParticle(this, PARTICLE_DONE);
        StationTools::playSound(SoundManage::SOUND_STATION_DONE);
        if (panelButton_)
            panelButton_->setVisible(true);
    } else {
        // While materials remain, the hint wait starts over. After the last one it stays cancelled
        // by the call at the top of this method.
        showGuid();
    }
    StationTools::playSound(SOUND_PLACED_VOICE);
}

void GetMaterialForm::onItemRelease(ItemWidget* item) {
    showGuid();
}

// Cancelling first makes each call restart the full 2-second wait, so the hint measures idle time
// since the latest placement or release.
void GetMaterialForm::showGuid() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

void GetMaterialForm::cancelGuid() {
    StationTools::cancelHint(this);
}

// Suggests the unfinished material with the lowest number: with 1 and 3 placed, the hand slides
// from material 2 to its place.
void GetMaterialForm::onScheduleGuid(float dt) {
    if (isGetAllNeed())
        return;
    for (size_t i = 0; i < materials_.size(); ++i) {
        ItemWidget* item = materials_[i];
        if (item->getTag() != static_cast<int>(i) + 1 || item->isFinished)
            continue;
        // A decoy has nowhere to point at.
        engine::Node* target = item->getTargetWidget();
        UIGuideForm* guide = StationTools::guide();
        if (target && guide && item->getRender())
            guide->showSlideGuide(lCGTools::toWorldPoint(item->getRender()),
                                  lCGTools::toWorldPoint(target));
        // Stops at the first unfinished material even if no guide could be drawn for it, so a
        // single run shows one hint at most.
        return;
    }
}

void GetMaterialForm::showResultLayer(engine::Ref* sender) {
    ButtonAction(btnNext_);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(btnNext_, 0.5f);
    // Blocks the form's touches for the second before the station changes, so nothing can be
    // dragged meanwhile.
    setFormTouchDisEnabled();
    cancelGuid();
    // The callback captures nothing, so it needs no member of this form when it moves on to the
    // mixing bowl.
    delayExecute(this, NEXT_DELAY_SECONDS,
                 [] { StationTools::goToStation(WINDOW_ID_ADD_MATERIAL); });
}
