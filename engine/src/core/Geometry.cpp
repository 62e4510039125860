// The 2D maths behind points, rectangles and affine transforms.
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::containsPoint(const Vec2& p) const {
    // All four edges count as inside, so two rectangles that share an edge both contain the points
    // on it.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Touching is enough: spans 0 to 10 and 10 to 20 intersect, because 10 < 10 is false.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

// An empty rectangle still counts as a point: Rect::ZERO joined with (5, 5, 2, 2) gives (0, 0, 7,
// 7).
Rect Rect::unionWithRect(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& first) const {
    // this * first: apply `first`, then this.
    AffineTransform r;
    r.a = a * first.a + c * first.b;
    r.b = b * first.a + d * first.b;
    r.c = a * first.c + c * first.d;
    r.d = b * first.c + d * first.d;
    // The offset of `first` passes through this transform's matrix. With scale 2 and tx 10 here
    // and a shift of 3 in `first`, tx is 2 * 3 + 10 = 16; the other order would give 13.
    r.tx = a * first.tx + c * first.ty + tx;
    r.ty = b * first.tx + d * first.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A collapsed transform (scale 0) has no inverse; answer identity rather than NaNs.
    if (det == 0)
        return IDENTITY;
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset in the inverted scale: for scale 2 and tx 10, det is 4 and tx becomes -20
    // / 4 = -5, so 16 maps back to 8 - 5 = 3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// Gives the upright box around the four mapped corners, since rotation can make any of them the
// extreme. A quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 4, 2) to (-2, 0, 2, 4).
Rect AffineTransform::apply(const Rect& rect) const {
    Vec2 p0 = apply(Vec2(rect.getMinX(), rect.getMinY()));
    Vec2 p1 = apply(Vec2(rect.getMaxX(), rect.getMinY()));
    Vec2 p2 = apply(Vec2(rect.getMinX(), rect.getMaxY()));
    Vec2 p3 = apply(Vec2(rect.getMaxX(), rect.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
