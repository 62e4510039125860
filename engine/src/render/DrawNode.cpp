// Draw nodes: shapes kept in node space and replayed through the renderer every draw.
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine {

// Records shapes as point lists in node space and hands them to the renderer on each draw. The
// adding methods reduce circles, rectangles and polygons to four kinds of shape appended to
// shapes_, and draw walks that list in order, so a later shape lands on top of an earlier one.
// Shapes stay until clear, so a caller that adds the same ones every frame without clearing makes
// the list grow. Blend and opacity are applied at draw time and affect shapes already recorded.
DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

// Spaces the points evenly from angleRadians and doesn't repeat the first at the end: 4 segments
// of radius 10 from angle 0 give offsets (10,0), (0,10), (-10,0), (0,-10). The scales apply after
// the angle, so an ellipse keeps its axes along the node's and the angle only shifts where the
// points fall.
std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angleRadians,
                                         unsigned segments, float scaleX, float scaleY) {
    std::vector<Vec2> points;
    // Fewer than three points enclose no area, and zero would divide by zero in the step below.
    if (segments < 3)
        segments = 3;
    points.reserve(segments);
    const double step = 2 * 3.14159265358979323846 / segments;
    for (unsigned i = 0; i < segments; ++i) {
        const double angle = angleRadians + step * i;
        points.emplace_back(center.x + float(radius * std::cos(angle) * scaleX),
                            center.y + float(radius * std::sin(angle) * scaleY));
    }
    return points;
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4B& color) {
    // Fine enough that a dot looks round at any size the game draws.
    const unsigned segments = unsigned(std::max(16.0f, std::min(128.0f, radius)));
    // One segment per unit of radius within the limits: radius 5 gives 16, 40.7 gives 40, 500
    // gives 128.
    shapes_.push_back({ShapeKind::FILL, circlePoints(center, radius, 0, segments, 1, 1), 0, color});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angleRadians,
                               unsigned segments, const Color4B& color) {
    drawSolidCircle(center, radius, angleRadians, segments, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angleRadians,
                               unsigned segments, float scaleX, float scaleY,
                               const Color4B& color) {
    shapes_.push_back({ShapeKind::FILL,
                       circlePoints(center, radius, angleRadians, segments, scaleX, scaleY), 0,
                       color});
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angleRadians, unsigned segments,
                          bool lineToCenter, const Color4B& color) {
    std::vector<Vec2> points = circlePoints(center, radius, angleRadians, segments, 1, 1);
    // The spoke copies the first point, so it has to be added before the list is moved into the
    // outline.
    if (lineToCenter) {
        shapes_.push_back({ShapeKind::OPEN_LINE, {center, points.front()}, 1, color});
    }
    shapes_.push_back({ShapeKind::OUTLINE, std::move(points), 1, color});
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4B& color) {
    if (points.size() >= 3)
        shapes_.push_back({ShapeKind::FILL, points, 0, color});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4B& fillColor,
                           float borderWidth, const Color4B& borderColor) {
    if (points.size() < 2)
        return;
    // A fully transparent fill changes nothing under ordinary alpha blending, but with DISABLE it
    // replaces what is beneath, so it is kept. Two points get past the check above and yield only
    // a border.
    if (fillColor.a > 0 || blend_ == BlendFunc::DISABLE)
        drawSolidPoly(points, fillColor);
    if (borderWidth > 0)
        shapes_.push_back({ShapeKind::OUTLINE, points, borderWidth, borderColor});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    // The width field carries the radius for this kind, and draw reads exactly these two points.
    shapes_.push_back({ShapeKind::SEGMENT, {from, to}, radius, color});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4B& color) {
    shapes_.push_back({ShapeKind::OPEN_LINE, {from, to}, 1, color});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    // Corners go round the rectangle; swapping two neighbours would make the edges cross.
    drawSolidPoly({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}},
                  color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    shapes_.push_back({ShapeKind::OUTLINE,
                       {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}},
                       1,
                       color});
}

void DrawNode::clear() {
    shapes_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    for (const Shape& shape : shapes_) {
        // Works on a copy, so the opacity never builds up in the stored shape: alpha 200 at
        // opacity 128 draws as 100 each time.
        Color4B color = shape.color;
        color.a = uint8_t(color.a * opacity / 255);
        switch (shape.kind) {
            case ShapeKind::FILL:
                renderer.fillPolygon(transform, shape.points, color, blend_, false);
                break;
            case ShapeKind::OUTLINE:
                renderer.strokePolygon(transform, shape.points, shape.width, color, true, blend_);
                break;
            case ShapeKind::OPEN_LINE:
                renderer.strokePolygon(transform, shape.points, shape.width, color, false, blend_);
                break;
            case ShapeKind::SEGMENT:
                renderer.drawSegment(transform, shape.points[0], shape.points[1], shape.width,
                                     color, blend_);
                break;
        }
    }
}

}  // namespace engine
