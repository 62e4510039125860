// Which nodes paint one point of a frame. The scene is drawn the way a frame is drawn, onto a
// single pixel, each node's own drawing onto a cleared pixel, so tools and tests can ask what
// a player sees on top at a point instead of reading visibility flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Node;
class Renderer;

class PaintProbe {
  public:
    struct Paint {
        Node* node = nullptr;
        // The alpha this node's own drawing leaves at the point (0..255).
        uint8_t alpha = 0;
    };

    // Draws `root` with its own transform only (as a frame draws its scene) through the
    // director's scale, and returns every node whose own drawing paints `worldPoint` (design
    // points), in drawing order: the topmost last. A widget's inner pictures count as the
    // widget's own drawing.
    static std::vector<Paint> paintsAt(Node* root, const Vec2& worldPoint);

    // What a player sees of a node at the centre of its content rectangle.
    struct Sight {
        enum State {
            // Visible and nothing outside its own subtree paints over its centre.
            DRAWN,
            // The node or an ancestor is hidden.
            HIDDEN,
            // Its displayed opacity is 0 and none of its children paints at its centre.
            TRANSPARENT,
            // Its centre lies outside the frame.
            OFF_FRAME,
            // Another node paints over its centre (`cover`, the topmost such).
            COVERED,
        };
        State state = HIDDEN;
        Node* cover = nullptr;
        uint8_t coverAlpha = 0;
        Vec2 centre;
    };
    // A node's paint hides what lies under it from this alpha on (dimming masks do, faint
    // glows do not).
    static constexpr uint8_t OPAQUE_ALPHA = 128;
    // The sight of `node` in the scene it belongs to, drawn as the frame is now.
    static Sight sightOf(Node* node);
    // The world rectangle (design points) the director's frame shows.
    static Rect visibleWorldRect();

    // Node::visit's drawing step while a renderer carries this probe.
    void drawNode(Node& node, Renderer& renderer, const AffineTransform& transform);

  private:
    // Draws root onto the probe's pixel at the point, noting when `watched_` draws.
    void probe(Node* root, const Vec2& worldPoint);

    std::vector<Paint> paints_;
    // The node whose place in the drawing order is asked, and that place (-1: not drawn).
    const Node* watched_ = nullptr;
    int watchedOrder_ = -1;
    std::vector<int> paintOrders_;
    int order_ = 0;
    // Drawing nested in a node's own drawing (a widget's inner pictures) is that node's.
    int depth_ = 0;
};

}  // namespace engine
