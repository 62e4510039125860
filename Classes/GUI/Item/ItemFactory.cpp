// The item factory: the widget class of each kind.
#include "GUI/Item/ItemFactory.h"

#include <cassert>
#include <string>
#include <vector>

#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "GUI/Item/OilWidget.h"
#include "GUI/Item/SaltWidget.h"
#include "GUI/Item/SesameWidget.h"
#include "GUI/Item/WaterWidget.h"
#include "GUI/Item/YeastWidget.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"
#include "engine/ui/Widget.h"

namespace {

// The oil, the salt and the sesame of the frying station and the oven: a station cannot be
// finished without them, so a pack that lacks their row (or whose row was dropped as
// damaged) plays them as the sample content has them. Other items, and other ids of these
// kinds, are only offered when their row is there.
struct ShakerDefaults {
    int kind;
    int itemId;
    int scene;
    const char* name;
    int armatureId;
};

constexpr ShakerDefaults SHAKER_DEFAULTS[] = {
    {ITEM_OIL, 6, 13, "Oil", 606},
    {ITEM_SALT, 7, 13, "Salt", 607},
    {ITEM_SESAME, 135, 11, "Sesame", 608},
};

Item makeShaker(const ShakerDefaults& defaults) {
    Item item;
    item.ID = defaults.itemId;
    item.Scene = defaults.scene;
    item.Name = defaults.name;
    item.IsUnlock = true;
    item.ItemKey = "ITEM_" + std::to_string(defaults.itemId);
    item.AniType = 1;
    item.StandScale = 1.0f;
    item.TouchScale = 1.1f;
    // Dragged onto the target, the item lands there and each tap is one hit.
    item.TriggerType = 2;
    item.ArmatureID = defaults.armatureId;
    item.TipsArmatureID = -1;
    item.SoundID = {0, 0};
    return item;
}

// Dragged on, landed and tapped: the way the stations work their shakers, on an animation
// that can be made.
bool worksAsShaker(const Item& item) {
    return item.AniType == 1 && item.TriggerType == 2 &&
           AniList::getInstance()->getAniByID(item.ArmatureID) != nullptr;
}

}  // namespace

const Item* ItemFactory::builtInShaker(int kind, int itemId) {
    // Made once and kept for the process: widgets hold their record by pointer.
    static const std::vector<Item> made = [] {
        std::vector<Item> items;
        for (const ShakerDefaults& defaults : SHAKER_DEFAULTS)
            items.push_back(makeShaker(defaults));
        return items;
    }();
    for (size_t i = 0; i < made.size(); ++i) {
        if (SHAKER_DEFAULTS[i].kind == kind && SHAKER_DEFAULTS[i].itemId == itemId)
            return &made[i];
    }
    return nullptr;
}

ItemFactory* ItemFactory::getInstance() {
    static ItemFactory* factory = [] {
        auto* made = new ItemFactory();
        made->init();
        return made;
    }();
    return factory;
}

ItemWidget* ItemFactory::create(engine::ui::Widget* placeholder, int kind, int itemId,
                                const std::string& idlePicture, const std::string& heldPicture) {
    // The stations keep the widget by a raw pointer: it is made only when the placeholder
    // will own it, never left to the end-of-frame release.
    if (placeholder == nullptr) {
        engine::log("ItemFactory: item %d has no placeholder; not made", itemId);
        return nullptr;
    }
    const Item* record = ItemList::getInstance()->getItemByID(itemId);
    const Item* builtIn = nullptr;
    if (record == nullptr) {
        engine::StrictContent::reportMissing("item record", "config/Item.json",
                                             std::to_string(itemId));
        builtIn = builtInShaker(kind, itemId);
        if (builtIn == nullptr) {
            engine::log("ItemFactory: no item record %d; the item is not offered", itemId);
            return nullptr;
        }
        engine::log("ItemFactory: no item record %d; the built-in %s is used", itemId,
                    builtIn->Name.c_str());
    } else if (const Item* shaker = builtInShaker(kind, itemId);
               shaker != nullptr && !worksAsShaker(*record)) {
        // A row kept with a dangling animation or another way of working: the station would
        // wait for shakes that never come.
        builtIn = shaker;
        engine::log(
            "ItemFactory: item record %d cannot be shaken (animation %d, kind %d, "
            "trigger %d); the built-in %s is used",
            itemId, record->ArmatureID, record->AniType, record->TriggerType,
            builtIn->Name.c_str());
    }
    // Without its animation even the built-in one cannot be shaken: none is made, and the
    // station goes on without that step.
    if (builtIn != nullptr && !worksAsShaker(*builtIn)) {
        engine::log("ItemFactory: the built-in %s has no animation %d; not made",
                    builtIn->Name.c_str(), builtIn->ArmatureID);
        return nullptr;
    }
    ItemWidget* widget = nullptr;
    switch (kind) {
        case ITEM_NORMAL:
            widget = new ItemWidget(ITEM_NORMAL);
            break;
        case ITEM_WATER:
            widget = new WaterWidget();
            break;
        case ITEM_SESAME:
            widget = new SesameWidget();
            break;
        case ITEM_YEAST:
            widget = new YeastWidget();
            break;
        case ITEM_OIL:
            widget = new OilWidget();
            break;
        case ITEM_SALT:
            widget = new SaltWidget();
            break;
        default:
            // Kinds are constants of the station code: any other is a programming error.
            engine::log("ItemFactory: unknown item kind %d", kind);
            assert(false && "unknown item kind");
            return nullptr;
    }
    widget->init();
    widget->autorelease();
    widget->placeholder_ = placeholder;
    widget->itemId_ = itemId;
    widget->item_ = builtIn;
    if (!idlePicture.empty()) {
        widget->idlePicture_ = idlePicture;
    }
    if (!heldPicture.empty()) {
        widget->heldPicture_ = heldPicture;
    }
    widget->doWidget();
    if (widget->getParent() != placeholder) {
        engine::log("ItemFactory: item %d was not attached to its placeholder; not made", itemId);
        return nullptr;
    }
    return widget;
}
