// The helpers GTools and lCGTools have in common: keeping editor-made nodes (drawn for a
// 960 x 640 canvas) at a screen edge or centre, world-space geometry, random numbers
// from the shared sequence and the wall-clock time.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class SharedTools {
  public:
    // Layout codes of autoLayoutNode.
    enum LayoutCode {
        LAYOUT_TOP = 1,
        LAYOUT_BOTTOM = 2,
        LAYOUT_LEFT = 3,
        LAYOUT_RIGHT = 4,
        LAYOUT_CENTER = 5,
        LAYOUT_CENTER_X = 6,
        LAYOUT_CENTER_Y = 7,
        LAYOUT_CENTER_X_TOP = 8,
        LAYOUT_CENTER_X_BOTTOM = 9,
        LAYOUT_CENTER_Y_LEFT = 10,
        LAYOUT_CENTER_Y_RIGHT = 11,
        LAYOUT_SCALE = 12,
        LAYOUT_SCALE_X = 13,
        LAYOUT_SCALE_Y = 14,
        LAYOUT_SCALE_POSITION = 15,
        LAYOUT_SCALE_CONTENT_SIZE = 16,
    };

    static void layoutScale(engine::Node* node);
    static void layoutScaleX(engine::Node* node);
    static void layoutScaleY(engine::Node* node);
    // Keeps the node's distance from the top edge: y = window height - (640 - y).
    static void layoutTop(engine::Node* node);
    // Keeps the node's distance from the right edge: x = window width - (960 - x).
    static void layoutRight(engine::Node* node);
    static void layoutBottom(engine::Node* node) {}
    static void layoutLeft(engine::Node* node) {}
    static void layoutCenter(engine::Node* node);
    static void adjustLayoutPostion(engine::Node* node) {}

    // Applies the codes in order; the list ends at the first code <= 0, codes above 16
    // are skipped: autoLayoutNode(node, 4, 2, 0).
    template <typename... Codes>
    static void autoLayoutNode(engine::Node* node, Codes... codes) {
        applyLayoutCodes(node, {static_cast<int>(codes)...});
    }
    static void applyLayoutCodes(engine::Node* node, std::initializer_list<int> codes);
    static void applyLayoutCode(engine::Node* node, int code);

    // The node's position in world space (converted by its parent).
    static engine::Vec2 toWorldPoint(engine::Node* node);
    // The node's bounding box with its origin in world space; size unchanged.
    static engine::Rect toWorldRect(engine::Node* node);

    // a + (next shared random value mod n): a number from a to a + n - 1. A count of 0 or
    // less has no values to choose from and gives a.
    static int random(int a, int n);
    // Wall-clock seconds since the epoch.
    static int64_t currentMachineTime();

  protected:
    SharedTools() = default;
};
