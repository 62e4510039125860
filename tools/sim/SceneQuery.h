// Questions the runner asks about the running scene: node kinds, visibility, what can be
// touched, and the forms on screen in draw order.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Scene;
}  // namespace engine
class Form;

namespace SceneQuery {

// The node's class name, demangled.
std::string kindOf(const engine::Node* node);
// The node and all its ancestors are visible.
bool allVisible(const engine::Node* node);
// The centre of the node's content rectangle in design points.
engine::Vec2 centreOf(const engine::Node* node);
// The node is a visible widget that takes touches at its centre.
bool isTappable(const engine::Node* node);
// The first tappable node of that name, depth first; null when there is none.
engine::Node* findTappable(engine::Node* root, const std::string& name);
// Every tappable node under root, in draw order.
std::vector<engine::Node*> tappables(engine::Node* root);
// Every node under root (root included) in draw order, parents before children.
std::vector<engine::Node*> drawOrder(engine::Node* root);
// The same list, valid until the next call (the cached one while a DrawOrderCache lives).
const std::vector<engine::Node*>& drawOrderView(engine::Node* root);

// While one lives, drawOrder() walks a root again only when the tree's shape changed
// (engine::Node::getTreeSerial) and otherwise hands out the same list: the autoplayer asks
// every strategy whether its screen is up between two frames, and most frames change no
// node's place.
class DrawOrderCache {
  public:
    DrawOrderCache();
    ~DrawOrderCache();
    DrawOrderCache(const DrawOrderCache&) = delete;
    DrawOrderCache& operator=(const DrawOrderCache&) = delete;
};
// The visible forms in the running scene, the one drawn last (the topmost) first.
std::vector<Form*> formsTopFirst(engine::Scene* scene);

// The classes of the nodes of a list drawOrderView gave, each with the place of its first
// node, in the order they first appear: a tree has a few dozen classes and hundreds of
// nodes, so a search by type asks each class once. Valid like the list.
struct FirstOfKind {
    const std::type_info* kind;
    size_t first;
};
const std::vector<FirstOfKind>& kindsView(const std::vector<engine::Node*>& nodes);
// The node as a T, or null. The autoplayer asks this of every node of the tree several
// times a frame, and a failed dynamic_cast compares type names base by base; whether a
// class is a T never changes, so the answer is kept per class in a small table (two
// classes sharing a slot only cost a cast again).
// Whether a node of the class `kind` (that node) is a T, kept per class.
template <typename T>
bool isKind(const std::type_info* kind, engine::Node* node) {
    struct Answer {
        const std::type_info* kind = nullptr;
        bool isKind = false;
    };
    static Answer answers[256];
    Answer& answer = answers[(reinterpret_cast<uintptr_t>(kind) >> 3) & 255];
    if (answer.kind != kind)
        answer = {kind, dynamic_cast<T*>(node) != nullptr};
    return answer.isKind;
}
template <typename T>
T* as(engine::Node* node) {
    if (!node)
        return nullptr;
    if (!isKind<T>(&typeid(*node), node))
        return nullptr;
    // The class is known to be a T: a node class converts without another look.
    if constexpr (std::is_base_of_v<engine::Node, T>)
        return static_cast<T*>(node);
    else
        return dynamic_cast<T*>(node);
}
// The first node of type T under root, depth first; null when there is none. The answer
// depends on the tree's shape alone, so it is kept until that changes.
template <typename T>
T* findOfType(engine::Node* root) {
    struct Answer {
        const engine::Node* root = nullptr;
        uint64_t treeSerial = 0;
        bool known = false;
        T* found = nullptr;
    };
    static Answer answer;
    const uint64_t treeSerial = engine::Node::getTreeSerial();
    if (answer.known && answer.root == root && answer.treeSerial == treeSerial)
        return answer.found;
    const std::vector<engine::Node*>& nodes = drawOrderView(root);
    size_t first = nodes.size();
    for (const FirstOfKind& kind : kindsView(nodes)) {
        if (kind.first < first && isKind<T>(kind.kind, nodes[kind.first]))
            first = kind.first;
    }
    answer = {root, treeSerial, true, first < nodes.size() ? as<T>(nodes[first]) : nullptr};
    return answer.found;
}

}  // namespace SceneQuery
