// Pictures resampled by pixman with a transform rounded once per picture.
#include "render/SampledPicture.h"

#include "render/RowBands.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

bool toFixed(double value, pixman_fixed_t* out) {
    // pixman's 16.16 numbers; a picture this far out is not one this draws.
    if (!std::isfinite(value) || std::fabs(value) > 16384.0)
        return false;
    *out = pixman_fixed_t(std::lround(value * 65536.0));
    return true;
}

pixman_format_code_t formatOf(cairo_surface_t* surface) {
    switch (cairo_image_surface_get_format(surface)) {
        case CAIRO_FORMAT_ARGB32:
            return PIXMAN_a8r8g8b8;
        case CAIRO_FORMAT_RGB24:
            return PIXMAN_x8r8g8b8;
        default:
            return pixman_format_code_t(0);
    }
}

bool isWhole(double v) {
    return v == std::floor(v);
}

}  // namespace

pixman_image_t* newPixmanView(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return nullptr;
    }
    const pixman_format_code_t format = formatOf(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (format == 0 || !data)
        return nullptr;
    return pixman_image_create_bits(
        format, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        reinterpret_cast<uint32_t*>(data), cairo_image_surface_get_stride(surface));
}

int SampledPicture::spansOf(double from, double to, Span (&spans)[3]) {
    // Whole pixels inside, and the shares of the pixels the edges cut.
    const double first = std::floor(from), last = std::ceil(to);
    if (last - first <= 1) {
        spans[0] = {int(first), int(first) + 1, int(std::lround((to - from) * 255))};
        return spans[0].coverage > 0 ? 1 : 0;
    }
    int count = 0;
    const int inFrom = int(std::ceil(from)), inTo = int(std::floor(to));
    if (double(inFrom) > from)
        spans[count++] = {int(first), inFrom, int(std::lround((inFrom - from) * 255))};
    if (inTo > inFrom)
        spans[count++] = {inFrom, inTo, 255};
    if (double(inTo) < to)
        spans[count++] = {inTo, inTo + 1, int(std::lround((to - inTo) * 255))};
    return count;
}

SampledPicture::SampledPicture(cairo_surface_t* pixels, const Rect& region,
                               const cairo_matrix_t& device, const Rect& destination,
                               const cairo_matrix_t& deviceToTexels, bool nearest, double anchorX,
                               double anchorY) {
    if (!pixels || cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(pixels) != CAIRO_SURFACE_TYPE_IMAGE) {
        return;
    }
    const pixman_format_code_t format = formatOf(pixels);
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    upright_ = device.xy == 0 && device.yx == 0;
    // A turned picture reads its region only; an upright one the whole texture.
    double rx = 0, ry = 0, rw = width, rh = height;
    if (!upright_) {
        rx = region.origin.x, ry = region.origin.y;
        rw = region.size.width, rh = region.size.height;
    }
    if (format == 0 || !isWhole(rx) || !isWhole(ry) || !isWhole(rw) || !isWhole(rh) || rx < 0 ||
        ry < 0 || rw < 1 || rh < 1 || rx + rw > width || ry + rh > height) {
        return;
    }
    if (upright_) {
        double x0 = destination.getMinX(), y0 = destination.getMinY();
        double x1 = destination.getMaxX(), y1 = destination.getMaxY();
        cairo_matrix_transform_point(&device, &x0, &y0);
        cairo_matrix_transform_point(&device, &x1, &y1);
        constexpr double FAR_OUT = 1 << 24;
        if (!(std::fabs(x0) < FAR_OUT) || !(std::fabs(y0) < FAR_OUT) ||
            !(std::fabs(x1) < FAR_OUT) || !(std::fabs(y1) < FAR_OUT)) {
            return;
        }
        columnCount_ = spansOf(std::min(x0, x1), std::max(x0, x1), columns_);
        rowCount_ = spansOf(std::min(y0, y1), std::max(y0, y1), rows_);
    }
    // Target pixels to texels of the pixels read.
    cairo_matrix_t m = deviceToTexels;
    m.x0 -= rx;
    m.y0 -= ry;
    pixman_fixed_t xx, xy, yx, yy, ax, ay;
    if (!toFixed(m.xx, &xx) || !toFixed(m.xy, &xy) || !toFixed(m.yx, &yx) || !toFixed(m.yy, &yy) ||
        !toFixed(anchorX, &ax) || !toFixed(anchorY, &ay)) {
        return;
    }
    if (!upright_) {
        // Where the samples can be other than transparent: the region grown by the texels a
        // sample next to it reads, in target pixels.
        cairo_matrix_t toTarget = m;
        if (cairo_matrix_invert(&toTarget) != CAIRO_STATUS_SUCCESS)
            return;
        const double grow = 1.5;
        const double corners[4][2] = {
            {-grow, -grow}, {rw + grow, -grow}, {rw + grow, rh + grow}, {-grow, rh + grow}};
        for (int i = 0; i < 4; ++i) {
            double x = corners[i][0], y = corners[i][1];
            cairo_matrix_transform_point(&toTarget, &x, &y);
            if (!(std::fabs(x) < 1 << 24) || !(std::fabs(y) < 1 << 24))
                return;
            reach_[i][0] = x, reach_[i][1] = y;
        }
    }
    // The anchor's texel as exactly as 16.16 holds it; the translation makes the rounded
    // matrix land there (pixman rounds each sum of products to the nearest 1/65536).
    double tx = anchorX, ty = anchorY;
    cairo_matrix_transform_point(&m, &tx, &ty);
    pixman_fixed_t fx, fy;
    if (!toFixed(tx, &fx) || !toFixed(ty, &fy))
        return;
    const int64_t linearX = (int64_t(xx) * ax + int64_t(xy) * ay + 0x8000) >> 16;
    const int64_t linearY = (int64_t(yx) * ax + int64_t(yy) * ay + 0x8000) >> 16;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = xx;
    transform.matrix[0][1] = xy;
    transform.matrix[0][2] = pixman_fixed_t(int64_t(fx) - linearX);
    transform.matrix[1][0] = yx;
    transform.matrix[1][1] = yy;
    transform.matrix[1][2] = pixman_fixed_t(int64_t(fy) - linearY);

    cairo_surface_flush(pixels);
    unsigned char* data = cairo_image_surface_get_data(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    if (!data)
        return;
    format_ = format;
    width_ = int(rw);
    height_ = int(rh);
    bits_ = reinterpret_cast<uint32_t*>(data + size_t(ry) * size_t(stride) + size_t(rx) * 4);
    stride_ = stride;
    transform_ = transform;
    nearest_ = nearest;
    // A turned bilinear picture is resampled here, without a pixman image of its own.
    sampledHere_ = !upright_ && !nearest_;
    if (!sampledHere_) {
        image_ = newSource();
        if (!image_)
            return;
    }
    valid_ = true;
}

pixman_image_t* SampledPicture::newSource() const {
    pixman_image_t* image = pixman_image_create_bits(format_, width_, height_, bits_, stride_);
    if (!image)
        return nullptr;
    pixman_image_set_transform(image, &transform_);
    pixman_image_set_filter(image, nearest_ ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                            nullptr, 0);
    pixman_image_set_repeat(image, upright_ ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    return image;
}

namespace {

// The texel at (x, y) of pixels w x h, transparent past them; opaque rows read opaque.
inline uint32_t texelAt(const uint32_t* bits, int stride, int w, int h, int x, int y,
                        uint32_t alpha) {
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(bits) +
                                             size_t(y) * size_t(stride))[x] |
           alpha;
}

// The four texels weighted by 7-bit distances (right and below), each channel's sum of
// products cut to 8 bits: the same values as pixman's bilinear filter.
inline uint32_t interpolate(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int wx, int wy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(tr), int(tl)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(br), int(bl)), zero);
    // Down each column first (at most 255 x 128, within 16 bits), then across.
    const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(128 - wy))),
                                          _mm_mullo_epi16(bottom, _mm_set1_epi16(short(wy))));
    const __m128i pairs = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    __m128i sums =
        _mm_madd_epi16(pairs, _mm_set1_epi32(int(uint32_t(wx) << 16 | uint32_t(128 - wx))));
    sums = _mm_srli_epi32(sums, 14);
    sums = _mm_packs_epi32(sums, sums);
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sums, sums)));
#else
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t left =
            ((tl >> shift) & 0xff) * uint32_t(128 - wy) + ((bl >> shift) & 0xff) * uint32_t(wy);
        const uint32_t right =
            ((tr >> shift) & 0xff) * uint32_t(128 - wy) + ((br >> shift) & 0xff) * uint32_t(wy);
        out |= ((left * uint32_t(128 - wx) + right * uint32_t(wx)) >> 14) << shift;
    }
    return out;
#endif
}

}  // namespace

void SampledPicture::sampleTurned(int x0, int y0, int w, int h, uint32_t* out) const {
    const pixman_fixed_t* m0 = transform_.matrix[0];
    const pixman_fixed_t* m1 = transform_.matrix[1];
    const uint32_t alpha = format_ == PIXMAN_x8r8g8b8 ? 0xff000000u : 0;
    const int lastX = width_ - 1, lastY = height_ - 1;
    for (int row = 0; row < h; ++row) {
        // The row's first pixel centre through the transform, rounded as pixman rounds,
        // then a step a pixel: the samples pixman's own filter takes.
        const int64_t cx = int64_t(x0) * 65536 + 0x8000;
        const int64_t cy = int64_t(y0 + row) * 65536 + 0x8000;
        int64_t u =
            (int64_t(m0[0]) * cx + int64_t(m0[1]) * cy + int64_t(m0[2]) * 65536 + 0x8000) >> 16;
        int64_t v =
            (int64_t(m1[0]) * cx + int64_t(m1[1]) * cy + int64_t(m1[2]) * 65536 + 0x8000) >> 16;
        uint32_t* to = out + size_t(row) * size_t(w);
        for (int i = 0; i < w; ++i, u += m0[0], v += m1[0]) {
            const int64_t su = u - 0x8000, sv = v - 0x8000;
            const int tx = int(su >> 16), ty = int(sv >> 16);
            const int wx = int((su >> 9) & 0x7f), wy = int((sv >> 9) & 0x7f);
            uint32_t tl, tr, bl, br;
            if (tx >= 0 && ty >= 0 && tx < lastX && ty < lastY) {
                const auto* above = reinterpret_cast<const uint32_t*>(
                    reinterpret_cast<const unsigned char*>(bits_) + size_t(ty) * size_t(stride_));
                const auto* below = reinterpret_cast<const uint32_t*>(
                    reinterpret_cast<const unsigned char*>(above) + stride_);
                tl = above[tx] | alpha, tr = above[tx + 1] | alpha;
                bl = below[tx] | alpha, br = below[tx + 1] | alpha;
            } else if (tx < -1 || ty < -1 || tx > lastX || ty > lastY) {
                to[i] = 0;
                continue;
            } else {
                tl = texelAt(bits_, stride_, width_, height_, tx, ty, alpha);
                tr = texelAt(bits_, stride_, width_, height_, tx + 1, ty, alpha);
                bl = texelAt(bits_, stride_, width_, height_, tx, ty + 1, alpha);
                br = texelAt(bits_, stride_, width_, height_, tx + 1, ty + 1, alpha);
            }
            to[i] = interpolate(tl, tr, bl, br, wx, wy);
        }
    }
}

bool SampledPicture::reachOf(int y0, int y1, int* x0, int* x1) const {
    // The picture is convex: the ends of its edges cut to the slab hold its extremes.
    double minX = HUGE_VAL, maxX = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        const double* p = reach_[i];
        const double* q = reach_[(i + 1) % 4];
        const double low = std::max(double(y0), std::min(p[1], q[1]));
        const double high = std::min(double(y1), std::max(p[1], q[1]));
        if (low > high)
            continue;
        if (p[1] == q[1]) {
            minX = std::min({minX, p[0], q[0]});
            maxX = std::max({maxX, p[0], q[0]});
            continue;
        }
        for (double y : {low, high}) {
            const double x = p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
        }
    }
    if (!(minX <= maxX))
        return false;
    *x0 = int(std::floor(minX)) - 1;
    *x1 = int(std::ceil(maxX)) + 1;
    return true;
}

SampledPicture::~SampledPicture() {
    if (image_)
        pixman_image_unref(image_);
}

void SampledPicture::composite(pixman_op_t op, pixman_image_t* into, int originX, int originY,
                               const Renderer::PixelBox& box, bool opaque) const {
    if (!valid_ || !into || box.w <= 0 || box.h <= 0)
        return;
    // The source is read at the target pixel's own coordinates.
    auto draw = [&](pixman_op_t drawOp, int x0, int y0, int x1, int y1, pixman_image_t* mask) {
        x0 = std::max(x0, box.x), y0 = std::max(y0, box.y);
        x1 = std::min(x1, box.x + box.w), y1 = std::min(y1, box.y + box.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        // A turned picture blended over the frame leaves the pixels past its edges as they
        // are: only the part of each slab of rows it reaches is drawn.
        const bool trimmed = !upright_ && (drawOp == PIXMAN_OP_OVER || drawOp == PIXMAN_OP_ADD);
        auto rowsOf = [&](pixman_image_t* source, pixman_image_t* target, int from, int to) {
            // Reused from picture to picture (a slab of a picture's rows at most).
            thread_local std::vector<uint32_t> samples;
            for (int y = from; y < to; y = std::min(to, y + SLAB_ROWS)) {
                const int end = std::min(to, y + SLAB_ROWS);
                int left = x0, right = x1;
                if (trimmed && !reachOf(y, end, &left, &right))
                    continue;
                left = std::max(left, x0), right = std::min(right, x1);
                if (right <= left)
                    continue;
                if (!sampledHere_) {
                    pixman_image_composite32(drawOp, source, mask, target, left, y, 0, 0,
                                             left - originX, y - originY, right - left, end - y);
                    continue;
                }
                // Resampled here into rows of their own, then drawn as they are.
                const int w = right - left, h = end - y;
                samples.resize(size_t(w) * size_t(h));
                sampleTurned(left, y, w, h, samples.data());
                pixman_image_t* rows =
                    pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, samples.data(), w * 4);
                if (rows) {
                    pixman_image_composite32(drawOp, rows, mask, target, 0, 0, 0, 0, left - originX,
                                             y - originY, w, h);
                    pixman_image_unref(rows);
                }
            }
        };
        if (mask || long(x1 - x0) * (y1 - y0) < RowBands::SHARED_PIXELS) {
            rowsOf(image_, into, y0, y1);
            return;
        }
        // A large one in bands of rows side by side, each thread through images of its
        // own (pixman notes what it learns about an image in the image).
        const pixman_format_code_t intoFormat = pixman_image_get_format(into);
        const int intoWidth = pixman_image_get_width(into);
        const int intoHeight = pixman_image_get_height(into);
        uint32_t* intoBits = pixman_image_get_data(into);
        const int intoStride = pixman_image_get_stride(into);
        RowBands::run(y0, y1, x1 - x0, [&](int from, int to) {
            pixman_image_t* source = sampledHere_ ? nullptr : newSource();
            pixman_image_t* rows =
                pixman_image_create_bits(intoFormat, intoWidth, intoHeight, intoBits, intoStride);
            if ((source || sampledHere_) && rows)
                rowsOf(source, rows, from, to);
            if (rows)
                pixman_image_unref(rows);
            if (source)
                pixman_image_unref(source);
        });
    };
    if (!upright_) {
        draw(op, box.x, box.y, box.x + box.w, box.y + box.h, nullptr);
        return;
    }
    for (int r = 0; r < rowCount_; ++r) {
        for (int c = 0; c < columnCount_; ++c) {
            const Span& row = rows_[r];
            const Span& column = columns_[c];
            const int coverage = (row.coverage * column.coverage + 127) / 255;
            if (coverage <= 0)
                continue;
            if (coverage >= 255) {
                // Blending opaque pixels over the frame replaces it: the same values,
                // and the scaled copy paths are faster.
                const bool replaces = opaque && op == PIXMAN_OP_OVER;
                draw(replaces ? PIXMAN_OP_SRC : op, column.from, row.from, column.to, row.to,
                     nullptr);
                continue;
            }
            // A cut edge: the picture through its share of each pixel.
            const uint16_t alpha = uint16_t(coverage * 257);
            const pixman_color_t share = {alpha, alpha, alpha, alpha};
            pixman_image_t* mask = pixman_image_create_solid_fill(&share);
            if (mask) {
                draw(op, column.from, row.from, column.to, row.to, mask);
                pixman_image_unref(mask);
            }
        }
    }
}

}  // namespace engine
