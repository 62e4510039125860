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
    // which owns it from then on. Null (and nothing made) without a placeholder, or without
    // an item record for a kind that has no built-in one. An oil, salt or sesame without its
    // record, or with one that cannot be shaken, gets the built-in one (logged) so that its
    // station can still be finished; null when even that has no animation. Empty picture names are
    // not stored.
    ItemWidget* create(engine::ui::Widget* placeholder, int kind, int itemId,
                       const std::string& idlePicture = "", const std::string& heldPicture = "");

    // The built-in record of the stations' oil, salt or sesame (that kind and that id);
    // null for any other kind or id. Lives for the process.
    static const Item* builtInShaker(int kind, int itemId);

  private:
    ItemFactory() = default;
};
