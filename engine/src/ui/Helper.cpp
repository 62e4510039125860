// Name and tag lookups over loaded layouts, with strict-content reports on a miss.
#include "engine/ui/Helper.h"

#include "engine/StrictContent.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "ui/LayoutFileNode.h"

namespace engine::ui {

namespace {

template <typename Match>
Node* searchDepthFirst(Node* node, const Match& match) {
    if (match(node))
        return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = searchDepthFirst(child, match))
            return found;
    }
    return nullptr;
}

}  // namespace

std::string Helper::layoutFileOf(const Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<const Widget*>(node)) {
            if (!widget->getLayoutFile().empty())
                return widget->getLayoutFile();
        } else if (auto* plain = dynamic_cast<const LayoutFileNode*>(node)) {
            if (!plain->getLayoutFile().empty())
                return plain->getLayoutFile();
        }
    }
    return "";
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    Node* found = root ? searchDepthFirst(root,
                                          [&name](Node* node) {
                                              return node->getName() == name &&
                                                     dynamic_cast<Widget*>(node) != nullptr;
                                          })
                       : nullptr;
    if (!found)
        StrictContent::reportMissing("widget", layoutFileOf(root), name);
    return static_cast<Widget*>(found);
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    Node* found = root ? searchDepthFirst(root,
                                          [tag](Node* node) {
                                              return node->getTag() == tag &&
                                                     dynamic_cast<Widget*>(node) != nullptr;
                                          })
                       : nullptr;
    if (!found) {
        StrictContent::reportMissing("widget", layoutFileOf(root), "tag " + std::to_string(tag));
    }
    return static_cast<Widget*>(found);
}

Node* Helper::seekNodeByName(Node* root, const std::string& name) {
    Node* found = root ? root->findNodeByName(name) : nullptr;
    if (!found)
        StrictContent::reportMissing("node", layoutFileOf(root), name);
    return found;
}

Node* Helper::seekChildByName(Node* parent, const std::string& name) {
    Node* found = parent ? parent->getChildByName(name) : nullptr;
    if (!found)
        StrictContent::reportMissing("node", layoutFileOf(parent), name);
    return found;
}

bool Helper::setLabelText(Node* label, const std::string& text) {
    if (auto* plain = dynamic_cast<Text*>(label)) {
        plain->setString(text);
    } else if (auto* atlas = dynamic_cast<TextAtlas*>(label)) {
        atlas->setString(text);
    } else if (auto* bitmap = dynamic_cast<TextBMFont*>(label)) {
        bitmap->setString(text);
    } else {
        return false;
    }
    return true;
}

}  // namespace engine::ui
