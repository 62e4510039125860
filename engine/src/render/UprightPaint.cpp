// Upright picture compositing on packed ARGB32 pixels, two channels per 32-bit lane pair.
#include "render/UprightPaint.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace pixel {

namespace {
// Each channel of `p` times a/255, rounded as pixman does.
inline uint32_t scaleBy255(uint32_t p, uint32_t a) {
    // Red and blue sit 16 bits apart, so one multiplication serves both. The largest lane, 255 *
    // 255 + 128 = 65153, does not carry into its neighbour.
    uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    // Divides by 255 without a division: 200 times 128 gives 25728, plus its own high byte 100 is
    // 25828, and the shift leaves 100.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// a (1 - w) + b w per channel with w in 0..256.
inline uint32_t lerp256(uint32_t a, uint32_t b, uint32_t w) {
    // The weights sum to 256, so a lane reaches at most 255 * 256 + 128 = 65408. Weight 0 gives
    // exactly a, and 256 exactly b.
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) &
                        0x00FF00FFu;
    const uint32_t ag =
        (((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) &
        0xFF00FF00u;
    return rb | ag;
}

// Channels are summed one by one so that 200 + 100 stops at 255 instead of carrying into the next
// channel.
inline uint32_t addSaturated(uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((s >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        out |= std::min(sum, 255u) << shift;
    }
    return out;
}

// Taps and weight along one axis for target pixel i: texels `first` and `second`
// (clamped: edges repeat), weight of the second in 0..256.
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

// Texel centres lie at halves, hence the shift by 0.5: texel 2.75 gives t = 2.25, so texels 2 and
// 3 with weight 64. Nearest leaves the weight at 0, which makes lerp256 return the first texel
// unchanged.
Tap tapAt(double texel, int size, bool nearest) {
    Tap tap;
    if (nearest) {
        tap.first = tap.second = std::clamp(int(std::floor(texel)), 0, size - 1);
        return tap;
    }
    const double t = texel - 0.5;
    const double base = std::floor(t);
    tap.weight = uint32_t(std::lround((t - base) * 256));
    // Limited while still a double, as converting an out-of-range value to int is undefined. One
    // step beyond either end is enough for both taps to land on the edge texel.
    const int i = int(std::clamp(base, -1.0, double(size)));
    tap.first = std::clamp(i, 0, size - 1);
    tap.second = std::clamp(i + 1, 0, size - 1);
    return tap;
}

// How much of pixel [i, i + 1) the span [from, to) covers, in 0..256.
uint32_t coverage(int i, double from, double to) {
    // For a span from 2.25 to 5.5, pixel 2 gets 0.75 or 192, pixel 3 gets 256 and pixel 5 gets
    // 128. A pixel outside gives a negative length, clamped to 0.
    const double covered = std::min(double(i + 1), to) - std::max(double(i), from);
    return uint32_t(std::lround(std::clamp(covered, 0.0, 1.0) * 256));
}
}  // namespace

// Column taps and coverage are worked out once and reused for every row. A rectangle wholly off
// the target also returns true, as there is nothing to draw.
bool paintUpright(const UprightPaint& paint) {
    if (cairo_image_surface_get_format(paint.target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(paint.picture) != CAIRO_FORMAT_ARGB32) {
        return false;
    }
    const int targetW = cairo_image_surface_get_width(paint.target);
    const int targetH = cairo_image_surface_get_height(paint.target);
    // Rounds outwards so partly covered edge pixels are visited: 2.25 to 5.5 visits pixels 2 to 5.
    const int x0 = std::max(0, int(std::floor(std::max(paint.left, -1.0))));
    const int y0 = std::max(0, int(std::floor(std::max(paint.top, -1.0))));
    const int x1 = std::min(targetW, int(std::ceil(std::min(paint.right, double(targetW)))));
    const int y1 = std::min(targetH, int(std::ceil(std::min(paint.bottom, double(targetH)))));
    if (x1 <= x0 || y1 <= y0)
        return true;
    const int texW = cairo_image_surface_get_width(paint.picture);
    const int texH = cairo_image_surface_get_height(paint.picture);
    // Pending cairo drawing must reach memory before the pixels are accessed directly.
    cairo_surface_flush(paint.picture);
    cairo_surface_flush(paint.target);
    const int texStride = cairo_image_surface_get_stride(paint.picture);
    const unsigned char* texels = cairo_image_surface_get_data(paint.picture);
    const int stride = cairo_image_surface_get_stride(paint.target);
    unsigned char* pixels = cairo_image_surface_get_data(paint.target);
    if (!texels || !pixels)
        return false;

    std::vector<Tap> columns(size_t(x1 - x0));
    std::vector<uint32_t> columnCover(columns.size());
    for (int x = x0; x < x1; ++x) {
        columns[size_t(x - x0)] = tapAt(paint.uScale * (x + 0.5) + paint.uOffset, texW, paint.nearest);
        columnCover[size_t(x - x0)] = coverage(x, paint.left, paint.right);
    }
    for (int y = y0; y < y1; ++y) {
        const uint32_t rowCover = coverage(y, paint.top, paint.bottom);
        if (rowCover == 0)
            continue;
        const Tap row = tapAt(paint.vScale * (y + 0.5) + paint.vOffset, texH, paint.nearest);
        const uint32_t* upper =
            reinterpret_cast<const uint32_t*>(texels + size_t(row.first) * size_t(texStride));
        const uint32_t* lower =
            reinterpret_cast<const uint32_t*>(texels + size_t(row.second) * size_t(texStride));
        uint32_t* out = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
        for (int x = x0; x < x1; ++x) {
            const size_t k = size_t(x - x0);
            const Tap& column = columns[k];
            uint32_t s = lerp256(lerp256(upper[column.first], upper[column.second], column.weight),
                                 lerp256(lower[column.first], lower[column.second], column.weight),
                                 row.weight);
            // A fully transparent premultiplied sample changes nothing, whether added or
            // composited over.
            if (s == 0)
                continue;
            // Covers multiply at corners: 192 and 128 give 96. Two full covers give 256, which
            // needs no scaling.
            const uint32_t cover = (columnCover[k] * rowCover + 128) >> 8;
            if (cover < 256)
                s = lerp256(0, s, cover);
            if (paint.add) {
                out[x] = addSaturated(s, out[x]);
            } else {
                // The plain sum cannot carry between channels as long as both pixels are
                // premultiplied: the source channel is at most its alpha, and the scaled target at
                // most 255 minus that alpha.
                out[x] = s + scaleBy255(out[x], 255 - (s >> 24));
            }
        }
    }
    // Tells cairo which pixels were written behind its back.
    cairo_surface_mark_dirty_rectangle(paint.target, x0, y0, x1 - x0, y1 - y0);
    return true;
}

}  // namespace pixel
}  // namespace engine
