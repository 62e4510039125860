// A node drawing a list of shapes (dots, circles, polygons, segments, rectangles) kept
// until clear(). Filled shapes have hard pixel edges, so drawing with (ONE, ZERO) in
// transparent black erases exactly the covered pixels of a render texture.
#pragma once

#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    static DrawNode* create();

    // Colours are straight RGBA; the node's displayed opacity scales their alpha.
    void drawDot(const Vec2& center, float radius, const Color4B& color);
    // A filled circle as a polygon of `segments` sides (at least 3), the first corner at
    // `angleRadians`, stretched by the scales.
    void drawSolidCircle(const Vec2& center, float radius, float angleRadians, unsigned segments,
                         const Color4B& color);
    void drawSolidCircle(const Vec2& center, float radius, float angleRadians, unsigned segments,
                         float scaleX, float scaleY, const Color4B& color);
    void drawCircle(const Vec2& center, float radius, float angleRadians, unsigned segments,
                    bool lineToCenter, const Color4B& color);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4B& color);
    // Filled (unless the fill is transparent) with an outline of `borderWidth` points.
    void drawPolygon(const std::vector<Vec2>& points, const Color4B& fillColor, float borderWidth,
                     const Color4B& borderColor);
    // A thick line: `radius` on each side, round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4B& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void clear();
    size_t getShapeCount() const { return shapes_.size(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    enum class ShapeKind { FILL, OUTLINE, OPEN_LINE, SEGMENT };
    struct Shape {
        ShapeKind kind;
        std::vector<Vec2> points;
        float width;
        Color4B color;
    };
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angleRadians,
                                          unsigned segments, float scaleX, float scaleY);

    std::vector<Shape> shapes_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
