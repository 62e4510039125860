// The mixing-bowl station: recipe card, two portions per material, pours and bowl layers.
#include "GUI/Game/Forms/AddMaterialForm.h"

#include <algorithm>
#include <string>

#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Runs the dough-mixing step, in which five materials go into the bowl one after another. createUI
// loads the layout, lets initDatas count the recipe's portions, then makes up to two item widgets
// per material and hooks their callbacks to the form. A pour passes through onItemHit, which
// starts the sounds and the bowl layer, and then onItemFinish, which enables the next widget; this
// chain is what keeps the order. The portion lists, portionCounts_ and checkMarks_ share one
// index, the material number minus one, and guideWidget_ tells the idle hint which widget to point
// at.
constexpr int SOUND_PICK = 151;

// What each material (1..5) is made of and sounds like when poured.
struct MaterialRow {
    EGameItemType kind;
    int itemId;
    int hitSound;  // 0: none
    int laterSound;
    // Counted from the hit, and read only when laterSound is above 0.
    float laterDelaySeconds;
};

// Row n - 1 belongs to material n, so the rows must keep the order of the layout's numbered names.
// Flour is silent on the hit and plays 202 one second later; butter plays 204 at once and 205
// after half a second.
const MaterialRow MATERIALS[AddMaterialForm::MATERIAL_COUNT] = {
    {ITEM_NORMAL, 1, 0, 202, 1.0f},    // flour
    {ITEM_NORMAL, 2, 203, 0, 0.0f},    // egg
    {ITEM_YEAST, 3, 201, 0, 0.0f},     // yeast
    {ITEM_NORMAL, 4, 204, 205, 0.5f},  // butter
    {ITEM_WATER, 5, 200, 0, 0.0f},     // water
};

}  // namespace

AddMaterialForm* AddMaterialForm::create() {
    return engine::createAutoreleased<AddMaterialForm>();
}

engine::Scene* AddMaterialForm::scene() {
    return StationTools::sceneOf<AddMaterialForm>();
}

AddMaterialForm::AddMaterialForm() : Form(WINDOW_ID_ADD_MATERIAL) {}

// Emptying the lists deletes no widget, since they hold plain pointers.
AddMaterialForm::~AddMaterialForm() {
    firstPortions_.clear();
    secondPortions_.clear();
    ResourceManager::getInstance()->delayClearMemory();
}

bool AddMaterialForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// Needs root_ and bowlContents_ to be set already, so createUI calls it only after looking both
// up. Without the model every count is 0: the card reads x0, and onItemFinish, which asks for a
// second pour only above 1, moves on after a single one.
void AddMaterialForm::initDatas() {
    BurgerModel* model = ItemList::getInstance()->getBurgerModelById(DOUGH_MODEL_ID);
    if (!model)
        engine::log("AddMaterialForm: no burger model %d; every material needs one pour",
                    DOUGH_MODEL_ID);
    Widget* info = Helper::seekWidgetByName(root_, "Img_Info");
    lCGTools::layoutRight(info);
    lCGTools::layoutTop(info);

    portionCounts_.clear();
    checkMarks_.clear();
    for (int n = 1; n <= MATERIAL_COUNT; ++n) {
        // The ingredient list names a material once per portion, so the number of times n occurs
        // is its portion count. A list holding 1 twice and 2 once gives x2 for flour and x1 for
        // egg.
        int count =
            model
                ? static_cast<int>(std::count(model->Burdening.begin(), model->Burdening.end(), n))
                : 0;
        Widget* line = Helper::seekWidgetByName(info, StationTools::numbered("Img_Item%d", n));
        StationTools::makeTransparent(line);
        if (auto* text =
                dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(line, "Text_Count")))
            text->setString(StationTools::numbered("x%d", count));
        portionCounts_.push_back(count);
        // Pushed even when the mark is not found, so that index n - 1 still means material n;
        // onItemFinish tests for null before using it.
        checkMarks_.push_back(Helper::seekWidgetByName(line, "Img_Sel"));
    }

    for (int n = 1; n <= MATERIAL_COUNT; ++n) {
        for (const char* format : {"Img_Item%d", "Img_Item%d_0"}) {
            if (Widget* layer =
                    Helper::seekWidgetByName(bowlContents_, StationTools::numbered(format, n))) {
                // Layers are hidden by opacity and kept visible, because onItemHit reveals them by
                // raising the opacity alone, either with a fade or by setting 255.
                layer->setOpacity(0);
                layer->setVisible(true);
            }
        }
    }
}

// If the layout cannot be loaded this returns early, leaving the portion lists empty and no hint
// scheduled.
void AddMaterialForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });

    Widget* background = Helper::seekWidgetByName(root_, "Img_Bg");
    lCGTools::layoutScaleX(background);
    lCGTools::layoutScaleY(background);
    center_ = Helper::seekWidgetByName(root_, "Img_Center");
    if (center_) {
        center_->setPositionX(engine::Director::getInstance()->getWinSize().width * 0.5f);
        StationTools::makeTransparent(center_);
    }
    panelGuo_ = Helper::seekWidgetByName(root_, "Panel_Guo");
    bowlContents_ = Helper::seekWidgetByName(root_, "Img_Part1");
    if (bowlContents_) {
        StationTools::makeTransparent(bowlContents_);
        bowlContents_->setVisible(true);
    }
    panelGame_ = Helper::seekWidgetByName(root_, "Panel_Game");
    initDatas();

    for (int n = 1; n <= MATERIAL_COUNT; ++n) {
        const MaterialRow& row = MATERIALS[n - 1];
        Widget* firstHolder =
            Helper::seekWidgetByName(center_, StationTools::numbered("Img_Material_%d", n));
        Widget* secondHolder =
            Helper::seekWidgetByName(center_, StationTools::numbered("Img_Material_%d_0", n));
        ItemWidget* widgets[2] = {nullptr, nullptr};
        Widget* holders[2] = {firstHolder, secondHolder};
        const char* areas[2] = {"Panel_Collision%d", "Panel_Collision%d_0"};
        for (int p = 0; p < 2; ++p) {
            if (!holders[p])
                continue;
            if (Widget* shadow =
                    Helper::seekWidgetByName(holders[p], StationTools::numbered("Img_Sd_%d", n)))
                shadow->setLocalZOrder(-1);
        }
        // The resting position is written down before the holder is shifted aside further below;
        // taken later, it would already include the 400-point offset.
        if (secondHolder)
            secondHolder->setUserText(kel::KelUtils::pointToString(secondHolder->getPosition()));
        for (int p = 0; p < 2; ++p) {
            if (holders[p])
                widgets[p] = ItemFactory::getInstance()->create(holders[p], row.kind, row.itemId);
        }
        // Just the first portion of material 1 can be picked up at the start. The others wait
        // until onItemFinish enables them.
        for (int p = 0; p < 2; ++p) {
            if (widgets[p])
                widgets[p]->setEnabled(p == 0 && n == 1);
        }
        if (secondHolder) {
            // Materials 1 to 3 wait to the left and 4 and 5 to the right. A holder at x 200 for
            // egg moves to -200, one at x 500 for butter to 900.
            float offset = n <= 3 ? -SECOND_PORTION_OFFSET : SECOND_PORTION_OFFSET;
            secondHolder->setPositionX(secondHolder->getPositionX() + offset);
            secondHolder->setVisible(false);
        }
        for (int p = 0; p < 2; ++p) {
            ItemWidget* item = widgets[p];
            if (!item)
                continue;
            item->heldZOrder = Z_HELD;
            // The tag carries the material number, from which onItemHit and onItemFinish work out
            // the sounds, the layer and the next step.
            item->setTag(n);
            hideSubWidgetByName(holders[p], StationTools::numbered("Img_Sd_%d", n));
            if (Widget* area =
                    Helper::seekWidgetByName(root_, StationTools::numbered(areas[p], n))) {
                area->setTag(1);
                item->setTargetWidget(area);
            }
            item->touchCallback = [this](ItemWidget* w) { onItemTouch(w); };
            item->triggerCallback = [this](ItemWidget*) { cancelGuid(); };
            item->releaseCallback = [this](ItemWidget*) { showGuide(); };
            item->hitCallback = [this](ItemWidget* w) { onItemHit(w); };
            item->finishCallback = [this](ItemWidget* w) { onItemFinish(w); };
        }
        // A missing widget is stored as null rather than skipped, which keeps both lists aligned
        // with the material numbers.
        firstPortions_.push_back(widgets[0]);
        secondPortions_.push_back(widgets[1]);
    }
    guideWidget_ = portion(firstPortions_, 1);
    showGuide();
}

// Turns a material number counted from 1 into a list index. With five entries, 5 gives the last
// one, while 0 and 6 give null, so onItemFinish can ask for material + 1 without checking first.
ItemWidget* AddMaterialForm::portion(const std::vector<ItemWidget*>& list, int material) {
    return material >= 1 && material <= static_cast<int>(list.size()) ? list[material - 1]
                                                                      : nullptr;
}

// Both portions of a material carry the same tag, so membership of the first list is what tells
// them apart.
bool AddMaterialForm::isFirstPortion(const ItemWidget* item) const {
    return std::find(firstPortions_.begin(), firstPortions_.end(), item) != firstPortions_.end();
}

void AddMaterialForm::onItemTouch(ItemWidget* item) {
    // A portion caught again on its way home is no fresh pick-up.
    if (item->isPickedUp)
        return;
    cancelGuid();
    StationTools::playSound(SOUND_PICK);
}

// Starts the pour: the item is disabled so that it cannot be taken again, and pouring_ stays true
// until onItemFinish, which changes the kind of hint shown meanwhile.
void AddMaterialForm::onItemHit(ItemWidget* item) {
    pouring_ = true;
    item->setEnabled(false);
    int material = item->getTag();
    if (material < 1 || material > MATERIAL_COUNT)
        return;
    const MaterialRow& row = MATERIALS[material - 1];
    if (row.hitSound > 0)
        StationTools::playSound(row.hitSound);
    if (row.laterSound > 0) {
        int later = row.laterSound;
        delayExecute(this, row.laterDelaySeconds, [later] { StationTools::playSound(later); });
    }

    // Ends a timeline still running on the root, such as the one from the first water pour, before
    // another starts. The fades run on the layers themselves and are not touched.
    root_->stopAllActions();
    bool first = isFirstPortion(item);
    // Water has one layer for both portions, shown at once, and the timeline provides the
    // movement. The other materials have a layer per portion, the second named with the suffix _0,
    // and fade it in.
    if (material == MATERIAL_WATER) {
        if (Widget* layer = Helper::seekWidgetByName(
                bowlContents_, StationTools::numbered("Img_Item%d", material))) {
            layer->setOpacity(255);
        }
        if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(LAYOUT_FILE)) {
            root_->runAction(timeline);
            timeline->play(first ? ANIMATION_WATER_FIRST : ANIMATION_WATER_SECOND, false);
        }
    } else {
        const char* format = first ? "Img_Item%d" : "Img_Item%d_0";
        if (Widget* layer =
                Helper::seekWidgetByName(bowlContents_, StationTools::numbered(format, material)))
            layer->runAction(engine::FadeIn::create(LAYER_FADE_SECONDS));
    }
}

// Decides what comes next. With a count of 2, finishing the first flour portion brings in the
// second; finishing that one ticks flour off and enables the egg. With a count of 1 the first
// portion already goes straight to the tick. After material 5 the Next panel appears instead of
// another item.
void AddMaterialForm::onItemFinish(ItemWidget* item) {
    pouring_ = false;
    item->setEnabled(false);
    currentMaterial_ = item->getTag();
    int material = currentMaterial_;
    ItemWidget* second = portion(secondPortions_, material);

    int count = material >= 1 && material <= static_cast<int>(portionCounts_.size())
                    ? portionCounts_[material - 1]
                    : 0;
    if (isFirstPortion(item) && count > 1 && second) {
        second->setEnabled(true);
        Widget* holder = second->getPlaceholder();
        holder->setVisible(true);
        restoreWidgetPosition(holder, SECOND_PORTION_SLIDE_SECONDS);
        // The hint switches to the second portion after half a second, when its 0.2-second slide
        // is over and well before the two-second hint started at the end of this method can fire.
        delayExecute(this, SECOND_PORTION_HINT_DELAY_SECONDS,
                     [this, second] { guideWidget_ = second; });
    } else {
        if (material >= MATERIAL_COUNT) {
            if (panelButton_)
                panelButton_->setVisible(true);
            StationTools::addCenterParticle(this, PARTICLE_DONE);
            StationTools::playSound(SoundManage::SOUND_STATION_DONE);
        } else if (ItemWidget* next = portion(firstPortions_, material + 1)) {
            next->setEnabled(true);
            guideWidget_ = next;
        }
        Widget* mark = material >= 1 && material <= static_cast<int>(checkMarks_.size())
                           ? checkMarks_[material - 1]
                           : nullptr;
        if (mark) {
            mark->setVisible(true);
            addParticleOnNode(PARTICLE_STAR, this, lCGTools::toWorldPoint(mark), FORM_Z_EFFECT);
        }
        StationTools::playSound(SoundManage::SOUND_ITEM_DONE);
        // Also covers a second portion the recipe never asked for, so it does not remain marked as
        // unfinished.
        if (second)
            second->isFinished = true;
    }
    item->isFinished = true;
    showGuide();
}

// Cancels before scheduling, so each call starts the two-second wait afresh instead of adding
// another hint.
void AddMaterialForm::showGuide() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

void AddMaterialForm::cancelGuid() {
    StationTools::cancelHint(this);
}

// Stays quiet once the Next panel is visible, since nothing is left to pour. Otherwise it shows a
// slide from the item to its target, or a click on the target while a pour is running.
void AddMaterialForm::onScheduleGuid(float dt) {
    if (!guideWidget_ || (panelButton_ && panelButton_->isVisible()))
        return;
    delayExecuteWithNode(guideWidget_, 0, [this](engine::Node*) {
        UIGuideForm* guide = StationTools::guide();
        // guideWidget_ is read and tested again here because this callback is handed on to run
        // separately from the check above.
        engine::Node* target = guideWidget_ ? guideWidget_->getTargetWidget() : nullptr;
        if (!guide || !target)
            return;
        if (!pouring_) {
            if (guideWidget_->getRender())
                guide->showSlideGuide(lCGTools::toWorldPoint(guideWidget_->getRender()),
                                      lCGTools::toWorldPoint(target));
        } else {
            guide->showClick(lCGTools::toWorldPoint(target));
        }
    });
}

void AddMaterialForm::showResultLayer(engine::Ref* sender) {
    ButtonAction(btnNext_);
    cancelGuid();
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(btnNext_, 0.5f);
    // Touches on the form are switched off for the second that passes before the oven station
    // opens.
    setFormTouchDisEnabled();
    delayExecute(this, NEXT_DELAY_SECONDS, [] { StationTools::goToStation(WINDOW_ID_BAKE_BREAD); });
}
