// Building and redrawing of the counter's trophy shelf.
#include "Characters/RewardShowRender.h"

#include <cstdio>
#include <string>

#include "Entity/ItemList.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

namespace {

// Builds a shelf from an editor layout and fills it with rewards looked up by the ids in the save
// store. create and init lead to createUI, which finds the widgets once and keeps plain pointers
// to them. updateRewardShow then redraws slots, box and title through those pointers, and it can
// be called again after the stored ids change. A widget that the layout lacks stays null and is
// skipped when drawing, so a partial layout still shows the rest.
engine::ui::ImageView* seekImage(engine::Node* root, const char* name) {
    return dynamic_cast<engine::ui::ImageView*>(engine::ui::Helper::seekWidgetByName(root, name));
}

}  // namespace

RewardShowRender* RewardShowRender::create() {
    auto* render = new RewardShowRender();
    if (!render->init()) {
        // Not yet handed to autorelease at this point, so a failed object has to be deleted by
        // hand.
        delete render;
        return nullptr;
    }
    render->autorelease();
    return render;
}

bool RewardShowRender::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    createUI();
    return true;
}

void RewardShowRender::createUI() {
    shelf_ = engine::LayoutLoader::createNode(SHELF_LAYOUT);
    if (shelf_ != nullptr) {
        addChild(shelf_);
        // The full-size shelf is shrunk to the counter's space.
        auto* target = engine::ui::Helper::seekWidgetByName(shelf_, "Img_ConSize");
        auto* base = engine::ui::Helper::seekWidgetByName(shelf_, "Img_Base");
        // The width test keeps the division below from dividing by zero. With a target 300 wide
        // and a base 600 wide the scale becomes 0.5, and it is set on this sprite, so it applies
        // to everything under it.
        if (target != nullptr && base != nullptr && base->getCustomSize().width > 0) {
            setScale(target->getCustomSize().width / base->getCustomSize().width);
        } else if (base != nullptr) {
            engine::log("RewardShowRender: Img_Base of %s has no width; the shelf keeps scale 1",
                        SHELF_LAYOUT);
        }
        title_ = seekImage(shelf_, "Img_Title");
        box_ = seekImage(shelf_, "Img_Box");
        for (engine::ui::ImageView* view : {title_, box_}) {
            if (view != nullptr) {
                // With size adaptation off, both views keep the size given by the layout when
                // showRewardPicture loads a picture of another size.
                view->ignoreContentAdaptWithSize(false);
            }
        }
        engine::Node* slots = engine::ui::Helper::seekWidgetByName(shelf_, "Panel_Reward");
        // Widget names count from 1 and the array from 0, so Panel_Item1 lands in slots_[0] and
        // Panel_Item9 in slots_[8]. Without Panel_Reward the loop does not run and the slots stay
        // null.
        for (int n = 1; n <= SLOT_COUNT && slots != nullptr; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "Panel_Item%d", n);
            slots_[static_cast<size_t>(n - 1)] = engine::ui::Helper::seekWidgetByName(slots, name);
        }
    }
    // The save ids of the slots are consecutive: slot 1 reads SAVE_ID_INT_REWARDSHOW_POS1 and slot
    // 9 reads that value plus 8, so those enum values must stay in a row. The table has to be
    // filled before updateRewardShow, which reads through it.
    for (int n = 0; n < SLOT_COUNT; ++n) {
        slotSaveIds_[static_cast<size_t>(n)] =
            static_cast<SAVE_ID>(SAVE_ID_INT_REWARDSHOW_POS1 + n);
    }
    updateRewardShow();
}

engine::ui::Widget* RewardShowRender::getSlot(int slotNumber) const {
    // Slot numbers run from 1 to 9 here; 0 and 10 give null, as does a slot that was not found in
    // the layout.
    if (slotNumber < 1 || slotNumber > SLOT_COUNT) {
        return nullptr;
    }
    return slots_[static_cast<size_t>(slotNumber - 1)];
}

void RewardShowRender::updateRewardShow() {
    SaveManage* save = SaveManage::instance();
    for (size_t n = 0; n < slots_.size(); ++n) {
        if (slots_[n] != nullptr) {
            fillSlot(slots_[n], save->getIntSave(slotSaveIds_[n], 0));
        }
    }
    const int border = save->getIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, 0);
    showRewardPicture(box_, border > 0 ? border : DEFAULT_BOX_REWARD, REWARD_TYPE_BOX);
    // Titles are stored from reward 6 on; smaller values mean the default title.
    const int title = save->getIntSave(SAVE_ID_INT_REWARDSHOW_TITLE, 0);
    // Kept as designed: the shelf takes a stored title above 5, the showcase any above 0.
    showRewardPicture(title_, title > 5 ? title : DEFAULT_TITLE_REWARD, REWARD_TYPE_TITLE);
}

// The slot is emptied before the id is checked, so an id of 0, an unknown reward or one that is
// not an ornament leaves an empty slot instead of the old ornament.
void RewardShowRender::fillSlot(engine::ui::Widget* slot, int rewardId) {
    // The previous ornament's timeline goes with it.
    slot->stopAllActions();
    slot->removeAllChildren();
    if (rewardId <= 0) {
        return;
    }
    Rewards* reward = ItemList::getInstance()->getRewardById(rewardId);
    if (reward == nullptr) {
        engine::log("RewardShowRender: no reward %d for a shelf slot", rewardId);
        return;
    }
    if (reward->Type != REWARD_TYPE_ORNAMENT_1 && reward->Type != REWARD_TYPE_ORNAMENT_2) {
        return;
    }
    const std::string file = "ui/" + reward->AniFileName;
    engine::Node* ornament = engine::LayoutLoader::createNode(file);
    if (ornament == nullptr) {
        return;
    }
    const engine::Size& size = slot->getCustomSize();
    ornament->setPosition(size.width / 2, size.height / 2);
    slot->addChild(ornament);
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(file)) {
        // The timeline runs on the slot rather than on the ornament, which is why the next fill
        // has to stop the slot's actions. It plays once, without looping.
        slot->runAction(timeline);
        timeline->play(ORNAMENT_ANIMATION, false);
    }
}

void RewardShowRender::showRewardPicture(engine::ui::ImageView* view, int rewardId, int type) {
    if (view == nullptr) {
        return;
    }
    Rewards* reward = ItemList::getInstance()->getRewardById(rewardId);
    if (reward == nullptr) {
        engine::log("RewardShowRender: no reward %d for the shelf", rewardId);
        return;
    }
    // A reward of another type, like an unknown one, leaves the picture already in the view
    // unchanged.
    if (reward->Type == type) {
        view->loadTexture(reward->AniFileName);
    }
}
