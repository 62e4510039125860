// The item factory: the widget class of each kind.
#include "GUI/Item/ItemFactory.h"

#include <cassert>

#include "Entity/ItemList.h"
#include "GUI/Item/OilWidget.h"
#include "GUI/Item/SaltWidget.h"
#include "GUI/Item/SesameWidget.h"
#include "GUI/Item/WaterWidget.h"
#include "GUI/Item/YeastWidget.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"
#include "engine/ui/Widget.h"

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
    if (ItemList::getInstance()->getItemByID(itemId) == nullptr) {
        engine::log("ItemFactory: no item record %d; the item is not offered", itemId);
        engine::StrictContent::reportMissing("item record", "config/Item.json",
                                             std::to_string(itemId));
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
