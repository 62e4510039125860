// Scene questions of the runner, shared by the script commands, autoplay and the monkey.
#include "SceneQuery.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "GUI/Form/Form.h"
#include "StationPlay.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Widget.h"

namespace SceneQuery {

namespace {

void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildrenInDrawOrder())
        collect(child, out);
}

// The cache of DrawOrderCache: the root and the tree's shape it holds, and the list. It is
// kept between the caches' lives, so a turn of the autoplayer walks the tree again only when
// its shape changed since the last turn.
struct OrderCache {
    int users = 0;
    const engine::Node* root = nullptr;
    uint64_t treeSerial = 0;
    std::vector<engine::Node*> nodes;
    // The classes of `nodes`, found at the first search by type of the frame.
    std::vector<FirstOfKind> kinds;
    bool kindsFound = false;
};

// Each class once, with its first node. The classes seen are kept in a small open table
// stamped per call (a tree has a few dozen classes, the program a few hundred); should it
// fill up, the list itself is searched.
void collectKinds(const std::vector<engine::Node*>& nodes, std::vector<FirstOfKind>& kinds) {
    constexpr size_t SLOTS = 1024;
    struct Slot {
        const std::type_info* kind = nullptr;
        uint32_t stamp = 0;
    };
    static std::vector<Slot> table(SLOTS);
    static uint32_t stamp = 0;
    if (++stamp == 0) {
        std::fill(table.begin(), table.end(), Slot{});
        stamp = 1;
    }
    kinds.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = *nodes[i];
        const std::type_info* kind = &typeid(node);
        if (kinds.size() >= SLOTS / 2) {
            if (std::none_of(kinds.begin(), kinds.end(),
                             [kind](const FirstOfKind& seen) { return seen.kind == kind; }))
                kinds.push_back({kind, i});
            continue;
        }
        size_t at = (reinterpret_cast<uintptr_t>(kind) >> 4) % SLOTS;
        while (table[at].stamp == stamp && table[at].kind != kind)
            at = (at + 1) % SLOTS;
        if (table[at].stamp != stamp) {
            table[at] = {kind, stamp};
            kinds.push_back({kind, i});
        }
    }
}

OrderCache& orderCache() {
    static OrderCache cache;
    return cache;
}

}  // namespace

DrawOrderCache::DrawOrderCache() {
    ++orderCache().users;
}

DrawOrderCache::~DrawOrderCache() {
    --orderCache().users;
}

std::string kindOf(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

bool allVisible(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

engine::Vec2 centreOf(const engine::Node* node) {
    engine::Rect rect = engine::headless::Harness::worldRectOf(node);
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

bool isTappable(const engine::Node* node) {
    return StationPlay::touchable(node);
}

engine::Node* findTappable(engine::Node* root, const std::string& name) {
    return StationPlay::findTouchable(root, name);
}

std::vector<engine::Node*> drawOrder(engine::Node* root) {
    return drawOrderView(root);
}

const std::vector<engine::Node*>& drawOrderView(engine::Node* root) {
    OrderCache& cache = orderCache();
    if (cache.users == 0) {
        static std::vector<engine::Node*> nodes;
        nodes.clear();
        if (root)
            collect(root, nodes);
        return nodes;
    }
    const uint64_t treeSerial = engine::Node::getTreeSerial();
    if (cache.root != root || cache.treeSerial != treeSerial) {
        cache.root = root;
        cache.treeSerial = treeSerial;
        cache.nodes.clear();
        cache.kindsFound = false;
        if (root)
            collect(root, cache.nodes);
    }
    return cache.nodes;
}

const std::vector<FirstOfKind>& kindsView(const std::vector<engine::Node*>& nodes) {
    OrderCache& cache = orderCache();
    if (cache.users == 0 || &nodes != &cache.nodes) {
        static std::vector<FirstOfKind> kinds;
        collectKinds(nodes, kinds);
        return kinds;
    }
    if (!cache.kindsFound) {
        collectKinds(nodes, cache.kinds);
        cache.kindsFound = true;
    }
    return cache.kinds;
}

std::vector<engine::Node*> tappables(engine::Node* root) {
    std::vector<engine::Node*> found;
    for (engine::Node* node : drawOrderView(root)) {
        if (isTappable(node))
            found.push_back(node);
    }
    return found;
}

std::vector<Form*> formsTopFirst(engine::Scene* scene) {
    // Every form of the tree in drawing order, kept while the tree's shape is the same;
    // whether each is visible is asked every time.
    static struct {
        const engine::Node* root = nullptr;
        uint64_t treeSerial = 0;
        bool known = false;
        std::vector<Form*> forms;
    } all;
    const uint64_t treeSerial = engine::Node::getTreeSerial();
    if (!all.known || all.root != scene || all.treeSerial != treeSerial) {
        all.forms.clear();
        for (engine::Node* node : drawOrderView(scene)) {
            if (Form* form = as<Form>(node))
                all.forms.push_back(form);
        }
        all.root = scene;
        all.treeSerial = treeSerial;
        all.known = true;
    }
    std::vector<Form*> forms;
    for (auto form = all.forms.rbegin(); form != all.forms.rend(); ++form) {
        if (allVisible(*form))
            forms.push_back(*form);
    }
    return forms;
}

}  // namespace SceneQuery
