// Plain value types of the 2D maths: points, sizes, rectangles, affine transforms, colours.
#pragma once

#include <cstdint>

namespace engine {

// Small structs with public fields and no invariants of their own. Their operators return new
// values, except += and -=, which change the left operand. Rect is built from a Vec2 and a Size,
// and AffineTransform maps both points and rectangles. Default construction gives zero geometry,
// the identity transform and opaque white.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be 0: nothing checks it, and IEEE floats then give infinities or NaN.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact, with no tolerance: points reached by different arithmetic can differ in the last bit,
    // and a NaN coordinate makes a point unequal to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const;
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    static const Vec2 ZERO;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    // Takes a size, not a far corner: Rect(10, 20, 30, 40) spans x 10 to 40 and y 20 to 60.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    // Assumes a width of 0 or more; a negative one puts this below getMinX().
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    bool containsPoint(const Vec2& p) const;
    bool intersectsRect(const Rect& o) const;
    Rect unionWithRect(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    static const Rect ZERO;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // These defaults are the identity, x' = x and y' = y, so a new transform leaves points where
    // they are.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static const AffineTransform IDENTITY;
    // With a = d = 2, b = c = 0, tx = 10 and ty = 5, the point (3, 4) becomes (16, 13): the scale
    // acts before the translation.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first` and then this one.
    AffineTransform concat(const AffineTransform& first) const;
    // When a * d - b * c is 0, as with a zero scale on one axis, no true inverse exists.
    AffineTransform inverse() const;
    Rect apply(const Rect& r) const;  // axis-aligned bounds of the transformed rectangle
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Alpha and colour both count, so two fully transparent colours with different r, g or b are
    // unequal.
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

}  // namespace engine
