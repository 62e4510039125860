// Finding the widgets of a loaded layout by name or tag (a miss is reported once to
// StrictContent with the layout file and the name, and answered with null), and setting
// a label's text whatever its kind.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

class Helper {
  public:
    // The first widget named `name` in `root`'s subtree, depth-first with `root` first.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // The same for any node kind (particles, skeletons, plain nodes).
    static Node* seekNodeByName(Node* root, const std::string& name);
    // A direct child of `parent` by name.
    static Node* seekChildByName(Node* parent, const std::string& name);
    // The layout file `node` was loaded from (its own or the nearest loaded ancestor's).
    static std::string layoutFileOf(const Node* node);
    // Sets the text of a text, atlas or bitmap-font label, whichever kind the layout used.
    // False, changing nothing, for a null node or one of another kind.
    static bool setLabelText(Node* label, const std::string& text);
};

}  // namespace engine::ui
