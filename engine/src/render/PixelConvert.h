// Conversions between cairo's premultiplied ARGB32 surfaces and straight RGBA bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {
namespace pixel {

// Writes width x height x 4 straight RGBA bytes (rows top to bottom) of an ARGB32 surface.
void surfaceToRgba(cairo_surface_t* surface, uint8_t* rgba);
// Fills an ARGB32 surface of the same size from straight RGBA bytes.
void rgbaToSurface(const uint8_t* rgba, cairo_surface_t* surface);
// An ARGB32 surface holding the decoder's own pixels (no copy in between), or null when
// the bytes are no readable PNG.
cairo_surface_t* decodePng(const std::vector<uint8_t>& bytes);
// The same for a PNG file found through FileUtils; null, and one log line, when the file
// is missing or not a PNG.
cairo_surface_t* loadPngFile(const std::string& path);
// PNG bytes of an ARGB32 surface (empty on failure).
std::vector<uint8_t> encodeSurfacePng(cairo_surface_t* surface);

}  // namespace pixel
}  // namespace engine
