// Makes the item widget of a widget kind on a layout placeholder.
#pragma once

#include <string>

#include "GUI/Item/ItemWidget.h"
#include "engine/Node.h"

namespace engine::ui {
class Widget;
}

class ItemFactory : public engine::Node {
  public:
    // Created on first use; never added to a scene.
    static ItemFactory* getInstance();

    // The widget of `kind` (EGameItemType) built from the item record on the placeholder,
    // which owns it from then on. Null (and nothing made) without a placeholder or an item
    // record. Empty picture names are not stored.
    ItemWidget* create(engine::ui::Widget* placeholder, int kind, int itemId,
                       const std::string& idlePicture = "", const std::string& heldPicture = "");

  private:
    ItemFactory() = default;
};
