// The shared moves of the stations.
#include "StationPlay.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Widget.h"

namespace StationPlay {

namespace {
// Height of the high carry: above every place of a station's layout.
constexpr float CARRY_HEIGHT = 600;
// A station leaves one second after its Next button; a few frames more cover the rounding.
constexpr double NEXT_WAIT_SECONDS = 1.3;
// A shake and its stand; the first waits a little for the drop to settle.
constexpr double SHAKE_SECONDS = 0.8;
constexpr double SHAKE_SECONDS_FIRST = 0.2;
}  // namespace

engine::Vec2 centre(const engine::Node* node) {
    engine::Rect rect = engine::headless::Harness::worldRectOf(node);
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

bool shown(const engine::Node* node) {
    if (!node)
        return false;
    return node->isVisibleInTree();
}

engine::Node* named(engine::Node* root, const std::string& name) {
    return root ? root->findNodeByName(name) : nullptr;
}

bool touchable(const engine::Node* node) {
    auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    // The order matters: a null node or a non-widget stops at the first test, before anything is
    // called on it.
    return widget && shown(node) && widget->acceptsTouchAt(centre(node));
}

// Unlike named(), a match that takes no touches does not end the search: its children and the
// nodes after it are still tried, so a hidden namesake cannot mask a usable one.
engine::Node* findTouchable(engine::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    if (root->getName() == name && touchable(root))
        return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findTouchable(child, name))
            return found;
    }
    return nullptr;
}

// Being shown is enough here; whether the node takes touches is not checked, so true means the tap
// was sent, not that it had an effect.
bool tap(StationHands& hands, const engine::Node* node) {
    if (!shown(node))
        return false;
    hands.tap(centre(node));
    return true;
}

bool tapNamed(StationHands& hands, engine::Node* root, const std::string& name) {
    engine::Node* node = findTouchable(root, name);
    if (!node)
        return false;
    hands.tap(centre(node));
    return true;
}

void drag(StationHands& hands, const engine::Node* from, const engine::Node* to, int frames) {
    hands.drag(centre(from), centre(to), frames);
}

// Three straight legs of 6, 10 and 6 moves. Each counts from 1 because the finger already stands
// at the leg's start, and its last step lands on the corner: from y = 120 the rise goes 200, 280
// and so on up to 600.
void carryHigh(StationHands& hands, const engine::Vec2& from, const engine::Vec2& to) {
    hands.press(from);
    for (int i = 1; i <= 6; ++i)
        hands.move(engine::Vec2(from.x, from.y + (CARRY_HEIGHT - from.y) * i / 6));
    for (int i = 1; i <= 10; ++i)
        hands.move(engine::Vec2(from.x + (to.x - from.x) * i / 10, CARRY_HEIGHT));
    for (int i = 1; i <= 6; ++i)
        hands.move(engine::Vec2(to.x, CARRY_HEIGHT + (to.y - CARRY_HEIGHT) * i / 6));
    hands.release(to);
}

void shake(StationHands& hands, const engine::Node* node, int times, double gapSeconds) {
    for (int i = 0; i < times; ++i) {
        hands.tap(centre(node));
        hands.wait(gapSeconds);
    }
    // Waits only for what the gaps have not already covered: 3 taps 0.5 s apart need 0.2 + 2.4 -
    // 1.5 = 1.1 s more. With gaps of 1 s the sum is negative, and the clamp makes it no wait.
    hands.wait(std::max(0.0, SHAKE_SECONDS_FIRST + SHAKE_SECONDS * times - gapSeconds * times));
}

bool tapNext(StationHands& hands, engine::Node* station) {
    return tapNamed(hands, station, "Btn_Next");
}

bool next(StationHands& hands, engine::Node* station) {
    if (!tapNext(hands, station))
        return false;
    hands.wait(NEXT_WAIT_SECONDS);
    return true;
}

}  // namespace StationPlay

void StationHands::drag(const engine::Vec2& from, const engine::Vec2& to, int frames) {
    press(from);
    // At least one move is made, so zero or negative frames neither divide by zero below nor
    // release at `to` without first moving there.
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        move(engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    release(to);
}
