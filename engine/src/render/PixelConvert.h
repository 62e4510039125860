// Conversions between cairo's premultiplied ARGB32 surfaces and straight RGBA bytes.
#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {
namespace pixel {

// Writes width x height x 4 straight RGBA bytes (rows top to bottom) of an ARGB32 surface.
void surfaceToRgba(cairo_surface_t* surface, uint8_t* rgba);
// Fills an ARGB32 surface of the same size from straight RGBA bytes.
void rgbaToSurface(const uint8_t* rgba, cairo_surface_t* surface);
// PNG bytes of an ARGB32 surface (empty on failure).
std::vector<uint8_t> encodeSurfacePng(cairo_surface_t* surface);

}  // namespace pixel
}  // namespace engine
