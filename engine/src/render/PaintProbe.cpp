// The paint probe: a one-pixel renderer whose view puts the asked point on that pixel.
#include "engine/PaintProbe.h"

#include <cairo.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

void clearPixel(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::memset(cairo_image_surface_get_data(surface), 0, 4);
    cairo_surface_mark_dirty(surface);
}

uint8_t pixelAlpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    uint32_t argb = 0;
    std::memcpy(&argb, cairo_image_surface_get_data(surface), 4);
    return uint8_t(argb >> 24);
}

}  // namespace

void PaintProbe::probe(Node* root, const Vec2& worldPoint) {
    Renderer renderer(1, 1);
    // The frame's scale, so thin lines and text cover what they cover on screen, with the
    // point on the centre of the one pixel.
    float scale = Director::getInstance()->getContentScale();
    if (!(scale > 0))
        scale = 1;
    AffineTransform view;
    view.a = scale;
    view.d = -scale;
    view.tx = 0.5f - scale * worldPoint.x;
    view.ty = 0.5f + scale * worldPoint.y;
    renderer.setViewTransform(view);
    renderer.setPaintProbe(this);
    root->visit(renderer, AffineTransform());
    renderer.setPaintProbe(nullptr);
}

std::vector<PaintProbe::Paint> PaintProbe::paintsAt(Node* root, const Vec2& worldPoint) {
    if (!root)
        return {};
    PaintProbe probe;
    probe.probe(root, worldPoint);
    return std::move(probe.paints_);
}

Rect PaintProbe::visibleWorldRect() {
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    const Rect viewport = director->getViewport();
    const float scale = director->getContentScale();
    if (!(scale > 0) || !(frame.width > 0) || !(frame.height > 0))
        return Rect(Vec2::ZERO, director->getWinSize());
    return Rect(-viewport.origin.x / scale, -viewport.origin.y / scale, frame.width / scale,
                frame.height / scale);
}

PaintProbe::Sight PaintProbe::sightOf(Node* node) {
    Sight sight;
    if (!node)
        return sight;
    Node* root = node;
    for (Node* up = node; up; up = up->getParent()) {
        if (!up->isVisible())
            return sight;
        root = up;
    }
    const Size& size = node->getContentSize();
    sight.centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    if (!visibleWorldRect().containsPoint(sight.centre)) {
        sight.state = node->getDisplayedOpacity() == 0 ? Sight::TRANSPARENT : Sight::OFF_FRAME;
        return sight;
    }
    sight.state = Sight::DRAWN;
    PaintProbe probe;
    probe.watched_ = node;
    probe.probe(root, sight.centre);
    auto isOwn = [node](const Node* painter) {
        for (const Node* up = painter; up; up = up->getParent()) {
            if (up == node)
                return true;
        }
        return false;
    };
    // A see-through holder (opacity 0, its children not faded with it) is seen through what
    // its children paint at its centre; with nothing there it is not seen at all.
    if (node->getDisplayedOpacity() == 0) {
        bool childPaints = false;
        for (const Paint& paint : probe.paints_)
            childPaints = childPaints || (paint.node != node && isOwn(paint.node));
        if (!childPaints) {
            sight.state = Sight::TRANSPARENT;
            return sight;
        }
    }
    // Only what is drawn after the node can cover it (its own children are its own).
    for (size_t i = probe.paints_.size(); i-- > 0;) {
        const Paint& paint = probe.paints_[i];
        if (probe.paintOrders_[i] < probe.watchedOrder_)
            break;
        if (isOwn(paint.node))
            break;
        if (paint.alpha >= OPAQUE_ALPHA) {
            sight.state = Sight::COVERED;
            sight.cover = paint.node;
            sight.coverAlpha = paint.alpha;
            break;
        }
    }
    return sight;
}

void PaintProbe::drawNode(Node& node, Renderer& renderer, const AffineTransform& transform) {
    if (depth_ > 0) {
        node.draw(renderer, transform);
        return;
    }
    ++depth_;
    const int order = order_++;
    if (&node == watched_)
        watchedOrder_ = order;
    clearPixel(renderer.getSurface());
    node.draw(renderer, transform);
    const uint8_t alpha = pixelAlpha(renderer.getSurface());
    --depth_;
    if (alpha > 0) {
        paints_.push_back({&node, alpha});
        paintOrders_.push_back(order);
    }
}

}  // namespace engine
