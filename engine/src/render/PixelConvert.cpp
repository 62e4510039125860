// Premultiplied ARGB32 <-> straight RGBA, rounding as cairo's own PNG code does so that a
// surface written to PNG and read back yields the same pixels.
#include "render/PixelConvert.h"

#include <cairo.h>

#include <cstddef>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace pixel {

namespace {
inline uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return uint8_t((channel * 255 + alpha / 2) / alpha);
}

inline uint32_t premultiply(uint32_t channel, uint32_t alpha) {
    uint32_t t = channel * alpha + 0x80;
    return ((t >> 8) + t) >> 8;
}

struct ReadCursor {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

cairo_status_t readFromVector(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->offset + length > cursor->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

void destroySurface(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
}

const cairo_user_data_key_t DECODED_KEY = {};

cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void surfaceToRgba(cairo_surface_t* surface, uint8_t* rgba) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    if (!base)
        return;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * size_t(stride));
        uint8_t* out = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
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
    cairo_surface_mark_dirty(surface);
}

cairo_surface_t* decodePng(const std::vector<uint8_t>& bytes) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0)
        return nullptr;
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readFromVector, &cursor);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    cairo_surface_flush(decoded);
    const cairo_format_t format = cairo_image_surface_get_format(decoded);
    if (format == CAIRO_FORMAT_ARGB32)
        return decoded;
    const int width = cairo_image_surface_get_width(decoded);
    const int height = cairo_image_surface_get_height(decoded);
    cairo_surface_t* argb = nullptr;
    if (format == CAIRO_FORMAT_RGB24) {
        // The decoder writes opaque pixels with their alpha byte set: the same bytes read
        // as ARGB32, through a view that keeps the decoded surface alive.
        argb = cairo_image_surface_create_for_data(cairo_image_surface_get_data(decoded),
                                                   CAIRO_FORMAT_ARGB32, width, height,
                                                   cairo_image_surface_get_stride(decoded));
        if (cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_set_user_data(argb, &DECODED_KEY, decoded, destroySurface) ==
                CAIRO_STATUS_SUCCESS) {
            return argb;
        }
        cairo_surface_destroy(argb);
    }
    // Any other layout is converted by drawing it.
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(argb) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(argb);
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    cairo_t* cr = cairo_create(argb);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    return argb;
}

cairo_surface_t* loadPngFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("image: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    cairo_surface_t* surface = decodePng(bytes);
    if (!surface)
        log("image: \"%s\" is not a readable PNG", path.c_str());
    return surface;
}

std::vector<uint8_t> encodeSurfacePng(cairo_surface_t* surface) {
    std::vector<uint8_t> out;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendToVector, &out) != CAIRO_STATUS_SUCCESS) {
        out.clear();
    }
    return out;
}

}  // namespace pixel
}  // namespace engine
