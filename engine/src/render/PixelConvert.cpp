// Premultiplied ARGB32 <-> straight RGBA, rounding as cairo's own PNG code does so that a
// surface written to PNG and read back yields the same pixels.
#include "render/PixelConvert.h"

#include <cairo.h>

#include <cstddef>

namespace engine {
namespace pixel {

namespace {
// Adding alpha / 2 rounds to nearest. Alpha must not be 0, and a channel no greater than alpha
// keeps the result within 255. Channel 100 at alpha 128 gives 25564 / 128 = 199, which
// premultiply() turns back into 100.
inline uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return uint8_t((channel * 255 + alpha / 2) / alpha);
}

// Rounded division by 255 done with shifts: 199 at alpha 128 gives 25472 + 128 = 25600, then (100
// + 25600) >> 8 = 100.
inline uint32_t premultiply(uint32_t channel, uint32_t alpha) {
    uint32_t t = channel * alpha + 0x80;
    return ((t >> 8) + t) >> 8;
}

// cairo hands over the PNG in pieces, in order; each is appended to the vector passed as closure.
cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void surfaceToRgba(cairo_surface_t* surface, uint8_t* rgba) {
    // Finishes cairo's pending drawing before its pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    // Without pixel data to read, the output buffer is left untouched.
    if (!base)
        return;
    for (int y = 0; y < height; ++y) {
        // Surface rows are a stride apart, while the RGBA rows are packed at width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * size_t(stride));
        uint8_t* out = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Handled apart because unpremultiply() would divide by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
            } else if (a == 255) {
                out[0] = uint8_t(p >> 16);
                out[1] = uint8_t(p >> 8);
                out[2] = uint8_t(p);
                out[3] = 255;
            } else {
                out[0] = unpremultiply((p >> 16) & 0xFF, a);
                out[1] = unpremultiply((p >> 8) & 0xFF, a);
                out[2] = unpremultiply(p & 0xFF, a);
                out[3] = uint8_t(a);
            }
        }
    }
}

// `rgba` must hold width x height x 4 bytes by the surface's own size; nothing here checks its
// length.
void rgbaToSurface(const uint8_t* rgba, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* base = cairo_image_surface_get_data(surface);
    if (!base)
        return;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(base + size_t(y) * size_t(stride));
        const uint8_t* in = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            const uint32_t a = in[3];
            if (a == 0) {
                row[x] = 0;
            } else if (a == 255) {
                row[x] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
            } else {
                row[x] = (a << 24) | (premultiply(in[0], a) << 16) | (premultiply(in[1], a) << 8) |
                         premultiply(in[2], a);
            }
        }
    }
    // Tells cairo that the pixels changed outside its own drawing, so it does not rely on anything
    // it remembered about them.
    cairo_surface_mark_dirty(surface);
}

std::vector<uint8_t> encodeSurfacePng(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendToVector, &out) != CAIRO_STATUS_SUCCESS) {
        // A failure midway can leave the first pieces behind; clearing them makes an empty result
        // mean failure.
        out.clear();
    }
    return out;
}

}  // namespace pixel
}  // namespace engine
