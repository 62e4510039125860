// Upright pictures composited straight into an ARGB32 target: bilinear (or nearest)
// sampling with the edge texels repeated, rectangle edge coverage, then over or add.
// cairo takes a slow general path for such draws whenever the edges fall between pixels.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace engine {
namespace pixel {

struct UprightPaint {
    cairo_surface_t* target = nullptr;
    // Premultiplied ARGB32 picture, already tinted.
    cairo_surface_t* picture = nullptr;
    // The destination rectangle in target pixels, left < right, top < bottom.
    double left = 0, top = 0, right = 0, bottom = 0;
    // Texel coordinates of a target point: u = uScale x + uOffset, v = vScale y + vOffset.
    double uScale = 1, uOffset = 0, vScale = 1, vOffset = 0;
    bool nearest = false;
    // Adds instead of compositing over.
    bool add = false;
};

// Draws the picture; false (nothing drawn) when a surface is not ARGB32.
bool paintUpright(const UprightPaint& paint);

}  // namespace pixel
}  // namespace engine
