// Dressing, drawing and idling of the player's avatar.
#include "Characters/AvatarRender.h"

#include <cstdio>

#include "Entity/ItemList.h"
#include "Services/SaveManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

namespace {

// Class k is stored under save id 6 + k.
SAVE_ID saveIdOfClass(int avatarClass) {
    // The cast relies on the save ids of the classes lying next to each other in class order, so
    // inserting a class in the middle of AVATAR_CLASS would move the later classes to other ids.
    return static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + avatarClass);
}

// Slots are null when the clothes layout or one of its widgets could not be found, so
// refreshAvatar can switch them without checking each one.
void setSlotVisible(engine::ui::ImageView* slot, bool visible) {
    if (slot != nullptr) {
        slot->setVisible(visible);
    }
}

}  // namespace

AvatarRender* AvatarRender::create() {
    // A render whose init fails has no other owner yet and is deleted here. One that succeeds is
    // autoreleased, so the caller has to add it to a parent or retain it.
    auto* render = new AvatarRender();
    if (!render->init()) {
        delete render;
        return nullptr;
    }
    render->autorelease();
    return render;
}

bool AvatarRender::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    createUI();
    return true;
}

// The idle loop starts anew at each entry into a scene. That cannot stack two loops, because
// playActorStandAnimation first stops whatever carries the loop's tag.
void AvatarRender::onEnter() {
    engine::Sprite::onEnter();
    playActorStandAnimation();
}

void AvatarRender::createUI() {
    clothes_ = engine::LayoutLoader::createNode(CLOTHES_LAYOUT);
    if (clothes_ != nullptr) {
        addChild(clothes_);
    }
    animationNode_ = engine::LayoutLoader::createNode(ANIMATION_LAYOUT);
    if (animationNode_ != nullptr) {
        // Order 1 draws the animation node above the clothes, which were added with the default
        // order.
        addChild(animationNode_, 1);
        playTimeline(ANIMATION_STAND, false);
    }
    // Looks up Img_Avatar_0 to Img_Avatar_5. A widget that is missing or is no ImageView leaves
    // null in its slot, and the rest of the avatar still works.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "Img_Avatar_%d", slot);
        slots_[static_cast<size_t>(slot)] =
            clothes_ != nullptr ? dynamic_cast<engine::ui::ImageView*>(
                                      engine::ui::Helper::seekWidgetByName(clothes_, name))
                                : nullptr;
    }
    // Has to come after the lookup, since it puts the stored outfit into the slots just found.
    refreshAvatar();
}

// Overwrites the whole of outfit_, so a change made there and not yet saved is lost.
void AvatarRender::readAvatar() {
    for (int avatarClass = 0; avatarClass < AVATAR_CLASS_COUNT; ++avatarClass) {
        outfit_[static_cast<size_t>(avatarClass)] =
            SaveManage::instance()->getIntSave(saveIdOfClass(avatarClass), 0);
    }
}

void AvatarRender::saveAvatar() {
    // One outfit, one commit: never half of it saved.
    engine::UserDefault::Batch outfit;
    // The batch above lasts until the method returns, so the writes have to stay within its scope
    // to go out together.
    for (int avatarClass = 0; avatarClass < AVATAR_CLASS_COUNT; ++avatarClass) {
        SaveManage::instance()->setIntSave(saveIdOfClass(avatarClass),
                                           outfit_[static_cast<size_t>(avatarClass)]);
    }
}

// Works from the store, not from what outfit_ held before the call. With coat 12 stored and all
// else 0, the body and suit slots are hidden, slot 2 shows record 12, slot 3 is shown with the
// picture it already had, and the hat slot gets the default hat.
void AvatarRender::refreshAvatar() {
    readAvatar();
    const int suit = outfit_[AVATAR_CLASS_SUIT];
    const int coat = outfit_[AVATAR_CLASS_COAT];
    const int pants = outfit_[AVATAR_CLASS_PANTS];
    const int hat = outfit_[AVATAR_CLASS_HAT];
    const int item = outfit_[AVATAR_CLASS_ITEM];
    // Slot s shows class s - 1.
    auto slotOf = [](int avatarClass) { return avatarClass + 1; };

    if (suit != 0 || coat != 0 || pants != 0) {
        setSlotVisible(slots_[SLOT_BODY], false);
        // A suit takes precedence: should the store hold a suit and a coat together, only the suit
        // is shown.
        if (suit >= 1) {
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_SUIT)], true);
            loadAvatarPicture(slotOf(AVATAR_CLASS_SUIT), suit);
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_COAT)], false);
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_PANTS)], false);
        } else {
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_SUIT)], false);
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_COAT)], true);
            setSlotVisible(slots_[slotOf(AVATAR_CLASS_PANTS)], true);
            // A shown slot whose class is empty keeps the picture it had.
            if (coat != 0) {
                loadAvatarPicture(slotOf(AVATAR_CLASS_COAT), coat);
            }
            if (pants != 0) {
                loadAvatarPicture(slotOf(AVATAR_CLASS_PANTS), pants);
            }
        }
    } else {
        setSlotVisible(slots_[SLOT_BODY], true);
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_SUIT)], false);
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_COAT)], false);
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_PANTS)], false);
        // This is not the final word on the item slot: the item check below sets it again, so a
        // hand-held item also shows on the plain body.
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_ITEM)], false);
    }

    engine::ui::ImageView* hatSlot = slots_[slotOf(AVATAR_CLASS_HAT)];
    // Unlike the other slots, the hat slot is always shown; without a hat it carries the default
    // picture instead of being hidden.
    setSlotVisible(hatSlot, true);
    if (hat < 1) {
        if (hatSlot != nullptr) {
            hatSlot->loadTexture(DEFAULT_HAT);
        }
    } else {
        loadAvatarPicture(slotOf(AVATAR_CLASS_HAT), hat);
    }

    if (item < 1) {
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_ITEM)], false);
    } else {
        setSlotVisible(slots_[slotOf(AVATAR_CLASS_ITEM)], true);
        loadAvatarPicture(slotOf(AVATAR_CLASS_ITEM), item);
    }
    // Nothing above changes outfit_ after readAvatar, so this writes back the values just loaded,
    // with 0 for a class that had nothing stored.
    saveAvatar();
}

// Reads the store, changes the class, saves and then redraws. The save must precede refreshAvatar,
// which reads the store again and would otherwise drop the change. For example, coat 12 put on
// over suit 3 gives suit 0, coat 12 and the first trousers of the table.
void AvatarRender::setAvatarItem(int avatarClass, int avatarId) {
    lastClass_ = avatarClass;
    // Another render may have dressed the avatar since this one last drew it.
    readAvatar();
    switch (avatarClass) {
        case AVATAR_CLASS_SUIT:
            // Id 0 takes the suit off; with coat and trousers emptied as well, the plain body
            // shows.
            outfit_[AVATAR_CLASS_SUIT] = avatarId;
            outfit_[AVATAR_CLASS_COAT] = 0;
            outfit_[AVATAR_CLASS_PANTS] = 0;
            break;
        case AVATAR_CLASS_COAT:
            outfit_[AVATAR_CLASS_SUIT] = 0;
            outfit_[AVATAR_CLASS_COAT] = avatarId;
            // A coat never goes without trousers.
            if (outfit_[AVATAR_CLASS_PANTS] == 0) {
                outfit_[AVATAR_CLASS_PANTS] = firstOfClass(AVATAR_CLASS_PANTS);
            }
            break;
        case AVATAR_CLASS_PANTS:
            outfit_[AVATAR_CLASS_PANTS] = avatarId;
            outfit_[AVATAR_CLASS_SUIT] = 0;
            // Only a gap is filled: a coat already worn stays on with the new trousers.
            if (outfit_[AVATAR_CLASS_COAT] == 0) {
                outfit_[AVATAR_CLASS_COAT] = firstOfClass(AVATAR_CLASS_COAT);
            }
            break;
        case AVATAR_CLASS_HAT:
            outfit_[AVATAR_CLASS_HAT] = avatarId;
            break;
        case AVATAR_CLASS_ITEM:
            outfit_[AVATAR_CLASS_ITEM] = avatarId;
            break;
        default:
            // An unknown class leaves the outfit as it was read, though lastClass_ has already
            // taken its number.
            break;
    }
    saveAvatar();
    refreshAvatar();
}

// A result of 0 means either that nothing is worn in the class or that the class is out of range.
int AvatarRender::getAvatarId(int avatarClass) const {
    if (avatarClass < 0 || avatarClass >= AVATAR_CLASS_COUNT) {
        return 0;
    }
    return outfit_[static_cast<size_t>(avatarClass)];
}

engine::ui::ImageView* AvatarRender::getSlot(int slot) const {
    if (slot < 0 || slot >= SLOT_COUNT) {
        return nullptr;
    }
    return slots_[static_cast<size_t>(slot)];
}

// Each round lasts 6 seconds: stand plays at 5 s, speak at 6 s, then stand again at 11 s and speak
// at 12 s. Until the first stand the animation node rests, because its timeline is stopped here.
void AvatarRender::playActorStandAnimation() {
    if (animationNode_ != nullptr) {
        animationNode_->stopAllActions();
    }
    // When the hand-back of a speech makes this call, it stops the very sequence that is running.
    // The call is that sequence's last step, so nothing is cut off.
    stopAllActionsByTag(TAG_IDLE_LOOP);
    engine::Action* loop = runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(IDLE_WAIT_SECONDS),
         engine::CallFunc::create([this] { playTimeline(ANIMATION_STAND, false); }),
         engine::DelayTime::create(STAND_TO_SPEAK_SECONDS),
         engine::CallFunc::create([this] { playTimeline(ANIMATION_SPEAK, false); })})));
    loop->setTag(TAG_IDLE_LOOP);
}

// The looping timeline would not end by itself; the hand-back after one second ends it through
// playActorStandAnimation. A second call during a speech removes the pending hand-back by its tag,
// so the second is counted afresh.
void AvatarRender::playActorSpeakAnimation() {
    playTimeline(ANIMATION_SPEAK, true);
    // The speech takes the idle loop's place and hands back to it.
    stopAllActionsByTag(TAG_IDLE_LOOP);
    engine::Action* handBack = runAction(engine::Sequence::create(
        {engine::DelayTime::create(SPEAK_SECONDS),
         engine::CallFunc::create([this] { playActorStandAnimation(); })}));
    handBack->setTag(TAG_IDLE_LOOP);
}

void AvatarRender::playTimeline(const char* name, bool loop) {
    if (animationNode_ == nullptr) {
        return;
    }
    // Clearing the node first keeps a single timeline on it. If no new timeline can be made, the
    // node is left still.
    animationNode_->stopAllActions();
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(ANIMATION_LAYOUT);
    if (timeline == nullptr) {
        return;
    }
    timeline->setTag(TAG_TIMELINE);
    animationNode_->runAction(timeline);
    timeline->play(name, loop);
}

void AvatarRender::loadAvatarPicture(int slot, int avatarId) {
    engine::ui::ImageView* view = getSlot(slot);
    if (view == nullptr) {
        return;
    }
    Avatar* avatar = ItemList::getInstance()->getAvatarByID(avatarId);
    if (avatar == nullptr) {
        engine::log("AvatarRender: no avatar record %d, slot %d keeps its picture", avatarId, slot);
        return;
    }
    view->loadTexture(avatar->AniIcon);
}

// Supplies the missing half when a coat or trousers are put on alone. The returned 0 is the same
// value that stands for nothing worn.
int AvatarRender::firstOfClass(int avatarClass) {
    std::vector<Avatar*> records = ItemList::getInstance()->getAvatarClass(avatarClass);
    if (records.empty()) {
        engine::log("AvatarRender: the avatar table has no record of class %d", avatarClass);
        return 0;
    }
    return records.front()->AvatarID;
}
