// The CPU renderer on cairo: shapes, pictures, text, placeholders and clipping in node
// space, mapped to target pixels through the view transform.
#include "engine/Renderer.h"

#include "render/BlendOperator.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PaintProbe.h"
#include "engine/Texture2D.h"
#include "render/DrawnImageCache.h"
#include "render/FilteredCopies.h"
#include "render/FontLibrary.h"
#include "render/FrameRecord.h"
#include "render/PixelConvert.h"
#include "render/SampledPicture.h"

namespace engine {

namespace {
constexpr double PI = 3.14159265358979323846;

bool isUsable(const cairo_matrix_t& m) {
    const double values[6] = {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    // A collapsed transform (scale 0) draws nothing, and cairo would refuse it.
    return std::fabs(m.xx * m.yy - m.xy * m.yx) > 1e-12;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Rect pointsBox(const std::vector<Vec2>& points) {
    float minX = HUGE_VALF, minY = HUGE_VALF, maxX = -HUGE_VALF, maxY = -HUGE_VALF;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Saves the cairo state for one drawing call and restores it on every way out.
class StateScope {
  public:
    explicit StateScope(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~StateScope() { cairo_restore(cr_); }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

  private:
    cairo_t* cr_;
};
}  // namespace

Renderer::Renderer(int widthPixels, int heightPixels) {
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, std::max(1, widthPixels), std::max(1, heightPixels));
    init(surface);
    cairo_surface_destroy(surface);
}

Renderer::Renderer(cairo_surface_t* target) {
    init(target);
}

void Renderer::init(cairo_surface_t* target) {
    surface_ = cairo_surface_reference(target);
    cr_ = cairo_create(surface_);
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    setPixelView();
}

Renderer::~Renderer() {
    // Clips gathered for a frame never reached cairo.
    if (recording_)
        clipDepth_ = 0;
    recording_ = false;
    while (clipDepth_ > 0)
        popClipRect();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Renderer::setPixelView() {
    view_ = AffineTransform();
    view_.d = -1;
    view_.ty = float(height_);
}

void Renderer::setShowAllView(const Size& designSize) {
    if (designSize.width <= 0 || designSize.height <= 0) {
        setPixelView();
        return;
    }
    const float scale = std::min(width_ / designSize.width, height_ / designSize.height);
    const float originX = (width_ - designSize.width * scale) / 2;
    const float originY = (height_ - designSize.height * scale) / 2;
    view_ = AffineTransform();
    view_.a = scale;
    view_.d = -scale;
    view_.tx = originX;
    view_.ty = height_ - originY;
}

cairo_matrix_t Renderer::toDevice(const AffineTransform& t) const {
    const AffineTransform& v = view_;
    cairo_matrix_t m;
    cairo_matrix_init(&m, double(v.a) * t.a + double(v.c) * t.b,
                      double(v.b) * t.a + double(v.d) * t.b, double(v.a) * t.c + double(v.c) * t.d,
                      double(v.b) * t.c + double(v.d) * t.d,
                      double(v.a) * t.tx + double(v.c) * t.ty + v.tx,
                      double(v.b) * t.tx + double(v.d) * t.ty + v.ty);
    return m;
}

void Renderer::applyTransform(const AffineTransform& t) {
    const cairo_matrix_t m = toDevice(t);
    if (!isUsable(m)) {
        // Keep cairo out of its error state; an empty clip then hides whatever follows.
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, 0, 0, 0, 0);
        cairo_clip(cr_);
        return;
    }
    cairo_set_matrix(cr_, &m);
}

void Renderer::applyBlend(const BlendFunc& blend) {
    cairo_set_operator(cr_, cairoOperatorFor(blend));
}

void Renderer::setSourceColor(const Color4B& color) {
    cairo_set_source_rgba(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

void Renderer::clear(const Color4B& color) {
    DrawCall call;
    call.kind = DrawCall::Kind::CLEAR;
    call.color = color;
    call.bounds = {0, 0, width_, height_};
    if (gathered(call))
        return;
    StateScope scope(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setSourceColor(color);
    cairo_paint(cr_);
}

void Renderer::drawNode(Node* node) {
    if (node)
        node->visit(*this, AffineTransform());
}

void Renderer::drawOwnContent(Node& node, const AffineTransform& transform) {
    if (probe_)
        probe_->drawNode(node, *this, transform);
    else
        node.draw(*this, transform);
}

void Renderer::fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
                        const BlendFunc& blend) {
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::FILL_RECT;
        call.transform = transform;
        call.rect = rect;
        call.color = color;
        call.blend = blend;
        call.bounds = deviceBox(transform, rect, 0);
        gathered(call);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    setSourceColor(color);
    cairo_rectangle(cr_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cr_);
}

void Renderer::fillPolygon(const AffineTransform& transform, const std::vector<Vec2>& points,
                           const Color4B& color, const BlendFunc& blend, bool antialias) {
    if (points.size() < 3)
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::FILL_POLYGON;
        call.transform = transform;
        call.points = points;
        call.color = color;
        call.blend = blend;
        call.flag = antialias;
        call.bounds = deviceBox(transform, pointsBox(points), 0);
        gathered(call);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    setSourceColor(color);
    if (!antialias)
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
    cairo_fill(cr_);
}

void Renderer::fillCircle(const AffineTransform& transform, const Vec2& center, float radius,
                          unsigned segments, const Color4B& color, const BlendFunc& blend,
                          bool antialias) {
    if (!(radius > 0))
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::FILL_CIRCLE;
        call.transform = transform;
        call.from = center;
        call.size = radius;
        call.segments = segments;
        call.color = color;
        call.blend = blend;
        call.flag = antialias;
        call.bounds = deviceBox(
            transform, Rect(center.x - radius, center.y - radius, 2 * radius, 2 * radius), 0);
        gathered(call);
        return;
    }
    if (segments >= 3) {
        std::vector<Vec2> points;
        points.reserve(segments);
        for (unsigned i = 0; i < segments; ++i) {
            const double angle = 2 * PI * i / segments;
            points.emplace_back(center.x + float(radius * std::cos(angle)),
                                center.y + float(radius * std::sin(angle)));
        }
        fillPolygon(transform, points, color, blend, antialias);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    setSourceColor(color);
    if (!antialias)
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_arc(cr_, center.x, center.y, radius, 0, 2 * PI);
    cairo_fill(cr_);
}

void Renderer::drawSegment(const AffineTransform& transform, const Vec2& from, const Vec2& to,
                           float radius, const Color4B& color, const BlendFunc& blend) {
    if (!(radius > 0))
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::SEGMENT;
        call.transform = transform;
        call.from = from;
        call.to = to;
        call.size = radius;
        call.color = color;
        call.blend = blend;
        Rect box = pointsBox({from, to});
        call.bounds = deviceBox(transform,
                                Rect(box.origin.x - radius, box.origin.y - radius,
                                     box.size.width + 2 * radius, box.size.height + 2 * radius),
                                0);
        gathered(call);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    setSourceColor(color);
    cairo_set_line_width(cr_, 2.0 * radius);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    cairo_stroke(cr_);
}

void Renderer::strokePolygon(const AffineTransform& transform, const std::vector<Vec2>& points,
                             float width, const Color4B& color, bool closed,
                             const BlendFunc& blend) {
    if (points.size() < 2 || !(width > 0))
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::STROKE;
        call.transform = transform;
        call.points = points;
        call.size = width;
        call.color = color;
        call.flag = closed;
        call.blend = blend;
        // Mitred joins reach out up to the miter limit (10) times half the width.
        const float reach = 5 * width;
        const Rect box = pointsBox(points);
        call.bounds = deviceBox(transform,
                                Rect(box.origin.x - reach, box.origin.y - reach,
                                     box.size.width + 2 * reach, box.size.height + 2 * reach),
                                0);
        gathered(call);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    setSourceColor(color);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr_, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(cr_);
    cairo_stroke(cr_);
}

namespace {
// Paints picture pixels through `toTexels` (node points to texels) with the context's
// current matrix, operator and clip.
void paintPicture(cairo_t* cr, cairo_surface_t* pixels, Texture2D* texture,
                  const ImageDrawParams& params, cairo_matrix_t toTexels) {
    const Rect& src = params.sourcePixels;
    const Rect& dst = params.destination;
    const cairo_filter_t filter =
        texture->isNearestFiltering() ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    const bool axisAligned = device.xy == 0 && device.yx == 0;
    if (params.blend == BlendFunc::DISABLE || axisAligned) {
        // Replacing must stay inside the destination rectangle, and an upright rectangle
        // fills fast: fill exactly that, edge texels repeated so scaled edges stay sharp.
        cairo_set_source_surface(cr, pixels, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr);
        cairo_pattern_set_matrix(pattern, &toTexels);
        cairo_pattern_set_filter(pattern, filter);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, dst.origin.x, dst.origin.y, dst.size.width, dst.size.height);
        cairo_fill(cr);
        return;
    }
    // A turned picture: painting the region itself (nothing outside it) composites in one
    // pass, much faster than filling a turned rectangle span by span.
    const double regionW = params.rotated ? src.size.height : src.size.width;
    const double regionH = params.rotated ? src.size.width : src.size.height;
    const bool whole = src.origin.x == 0 && src.origin.y == 0 &&
                       regionW == texture->getPixelsWide() && regionH == texture->getPixelsHigh();
    cairo_surface_t* region = whole ? cairo_surface_reference(pixels)
                                    : cairo_surface_create_for_rectangle(
                                          pixels, src.origin.x, src.origin.y, regionW, regionH);
    if (!whole) {
        toTexels.x0 -= src.origin.x;
        toTexels.y0 -= src.origin.y;
    }
    cairo_set_source_surface(cr, region, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_matrix(pattern, &toTexels);
    cairo_pattern_set_filter(pattern, filter);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_paint(cr);
    cairo_surface_destroy(region);
}

// True when node points map to texels by a whole-pixel shift: drawing is then a copy,
// which cairo already does without filtering.
bool isPixelCopy(const cairo_matrix_t& device, const cairo_matrix_t& toTexels) {
    cairo_matrix_t deviceToTexels = device;
    if (cairo_matrix_invert(&deviceToTexels) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_multiply(&deviceToTexels, &deviceToTexels, &toTexels);
    const cairo_matrix_t& m = deviceToTexels;
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
           m.y0 == std::floor(m.y0);
}

// Target pixels a picture can touch: its destination grown by one texel on each side
// (bilinear sampling reaches half a texel out), mapped to the target and rounded out.
bool pictureBounds(const cairo_matrix_t& device, const ImageDrawParams& params, int targetW,
                   int targetH, int* x, int* y, int* w, int* h) {
    const Rect& dst = params.destination;
    const double marginX = dst.size.width / params.sourcePixels.size.width;
    const double marginY = dst.size.height / params.sourcePixels.size.height;
    const double xs[2] = {dst.getMinX() - marginX, dst.getMaxX() + marginX};
    const double ys[2] = {dst.getMinY() - marginY, dst.getMaxY() + marginY};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (double px : xs) {
        for (double py : ys) {
            double dx = px, dy = py;
            cairo_matrix_transform_point(&device, &dx, &dy);
            minX = std::min(minX, dx), maxX = std::max(maxX, dx);
            minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        }
    }
    const double x0 = std::max(0.0, std::floor(minX) - 1);
    const double y0 = std::max(0.0, std::floor(minY) - 1);
    const double x1 = std::min(double(targetW), std::ceil(maxX) + 1);
    const double y1 = std::min(double(targetH), std::ceil(maxY) + 1);
    if (!(x1 > x0) || !(y1 > y0))
        return false;
    *x = int(x0), *y = int(y0), *w = int(x1 - x0), *h = int(y1 - y0);
    return true;
}

// The pixels (w x h, `stride` bytes a row) that are not fully transparent, as the box
// from (minX, minY) to (maxX, maxY) inclusive; false (and that box a single pixel at the
// origin) when none is.
bool visibleBox(const unsigned char* base, int stride, int w, int h, int* minXOut, int* minYOut,
                int* maxXOut, int* maxYOut) {
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int row = 0; row < h; ++row) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(base + size_t(row) * size_t(stride));
        int first = 0;
        while (first < w && p[first] == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (p[last] == 0)
            --last;
        minX = std::min(minX, first), maxX = std::max(maxX, last);
        minY = std::min(minY, row), maxY = row;
    }
    const bool any = maxX >= 0;
    if (!any)
        minX = minY = maxX = maxY = 0;
    *minXOut = minX, *minYOut = minY, *maxXOut = maxX, *maxYOut = maxY;
    return any;
}

// The surface cut down to the pixels that are not fully transparent (a turned picture's
// corners are), moving (x, y) along; takes the surface and returns the one to keep.
cairo_surface_t* trimTransparent(cairo_surface_t* surface, int* x, int* y) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    // Nothing visible keeps a single transparent pixel.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    visibleBox(base, stride, w, h, &minX, &minY, &maxX, &maxY);
    const int tw = maxX - minX + 1, th = maxY - minY + 1;
    if (tw == w && th == h)
        return surface;
    cairo_surface_t* tight = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    if (cairo_surface_status(tight) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(tight);
        return surface;
    }
    cairo_t* cr = cairo_create(tight);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, -minX, -minY);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    *x += minX;
    *y += minY;
    return tight;
}

// Larger pictures are resampled every time rather than held in memory.
constexpr double MAX_CACHED_PIXELS = 4096.0 * 4096.0;
// Scratch pixels beyond this size are freed once a copy has been cut from them.
constexpr size_t KEPT_SCRATCH_BYTES = 512u * 1024u;
}  // namespace

void Renderer::drawImage(const AffineTransform& transform, Texture2D* texture,
                         const ImageDrawParams& params) {
    const Rect& src = params.sourcePixels;
    const Rect& dst = params.destination;
    if (!texture || params.opacity == 0 || !(dst.size.width > 0) || !(dst.size.height > 0) ||
        !(src.size.width > 0) || !(src.size.height > 0)) {
        return;
    }
    const cairo_matrix_t device = toDevice(transform);
    if (!isUsable(device))
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::IMAGE;
        call.transform = transform;
        call.texture = texture;
        call.contentVersion = texture->getContentVersion();
        call.nearest = texture->isNearestFiltering();
        call.opaque = params.opacity == 255 && texture->isOpaque();
        call.params = params;
        call.blend = params.blend;
        if (!pictureBounds(device, params, width_, height_, &call.bounds.x, &call.bounds.y,
                           &call.bounds.w, &call.bounds.h)) {
            call.bounds = {};
        }
        gathered(call);
        return;
    }
    noteDirect();

    // Picture pixels (y down, as shown) from node points: px = pxA x + pxB, py = pyA y + pyB.
    const double sx = src.size.width / dst.size.width;
    const double sy = src.size.height / dst.size.height;
    const double pxA = params.flipX ? -sx : sx;
    const double pxB = params.flipX ? sx * dst.getMaxX() : -sx * dst.getMinX();
    const double pyA = params.flipY ? sy : -sy;
    const double pyB = params.flipY ? -sy * dst.getMinY() : sy * dst.getMaxY();
    cairo_matrix_t toTexels;
    if (params.rotated) {
        // Stored turned clockwise: picture (px, py) sits at texel (x + h - py, y + px).
        cairo_matrix_init(&toTexels, 0, pxA, -pyA, 0, src.origin.x + src.size.height - pyB,
                          src.origin.y + pxB);
    } else {
        cairo_matrix_init(&toTexels, pxA, 0, 0, pyA, src.origin.x + pxB, src.origin.y + pyB);
    }
    // A probe's one-pixel target would only evict the frame's kept copy.
    if (params.cache && !probe_ && keptCopies_ && !damageTracking_ &&
        params.blend != BlendFunc::DISABLE && !isPixelCopy(device, toTexels) &&
        drawCached(*params.cache, device, toTexels, texture, params)) {
        return;
    }
    // A frame drawn in part must sample like the whole frame: through a copy made without
    // the clip.
    if (damageTracking_ && params.blend != BlendFunc::DISABLE && !isPixelCopy(device, toTexels) &&
        drawFiltered(device, toTexels, texture, params)) {
        return;
    }
    cairo_surface_t* pixels = texture->getModulatedSurface(params.color, params.opacity);
    StateScope scope(cr_);
    cairo_set_matrix(cr_, &device);
    applyBlend(params.blend);
    paintPicture(cr_, pixels, texture, params, toTexels);
}

namespace {

DrawnImageCache::Key keyFor(const cairo_matrix_t& device, Texture2D* texture,
                            const ImageDrawParams& params, int width, int height) {
    DrawnImageCache::Key key;
    const double matrix[6] = {device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
    std::copy(matrix, matrix + 6, key.matrix);
    key.texture = texture;
    key.contentVersion = texture->getContentVersion();
    key.sourcePixels = params.sourcePixels;
    key.destination = params.destination;
    key.color = params.color;
    key.opacity = params.opacity;
    key.rotated = params.rotated;
    key.flipX = params.flipX;
    key.flipY = params.flipY;
    key.nearest = texture->isNearestFiltering();
    key.targetWidth = width;
    key.targetHeight = height;
    return key;
}

// Paints the picture into `kept` (transparent, w x h, its origin at target pixel (x, y))
// with the same sampling as a direct draw, shifted to the surface's origin.
void resampleInto(cairo_surface_t* kept, const cairo_matrix_t& device,
                  const cairo_matrix_t& toTexels, Texture2D* texture, const ImageDrawParams& params,
                  int x, int y) {
    cairo_t* cr = cairo_create(kept);
    cairo_matrix_t shifted = device;
    shifted.x0 -= x;
    shifted.y0 -= y;
    cairo_set_matrix(cr, &shifted);
    // The pixels start transparent: an upright picture replacing them inside its rectangle
    // leaves the same values as one blended over them, and skips the blending.
    if (shifted.xy == 0 && shifted.yx == 0)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    ImageDrawParams over = params;
    over.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    paintPicture(cr, texture->getModulatedSurface(params.color, params.opacity), texture, over,
                 toTexels);
    cairo_destroy(cr);
}

// A copy with no see-through pixel as a surface without alpha: drawn over the frame it is
// then a plain copy of rows, the same pixels as blending it.
cairo_surface_t* withoutAlphaIfOpaque(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    for (int row = 0; row < h; ++row) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(base + size_t(row) * size_t(stride));
        for (int i = 0; i < w; ++i) {
            if ((p[i] >> 24) != 0xFF)
                return surface;
        }
    }
    // The same pixels read without alpha: the copy is a view of them that owns them, so
    // the picture is never held twice.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w) != stride)
        return surface;
    cairo_surface_t* opaque = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(surface), CAIRO_FORMAT_RGB24, w, h, stride);
    static cairo_user_data_key_t owner;
    if (cairo_surface_status(opaque) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(opaque, &owner, surface, [](void* pixels) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(pixels));
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(opaque);
        return surface;
    }
    return opaque;
}

// True when the picture sets every pixel of the target box opaque.
bool fillsBox(const cairo_matrix_t& device, Texture2D* texture, const ImageDrawParams& params,
              int targetW, int targetH, const Renderer::PixelBox& box) {
    const double matrix[6] = {device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
    return params.opacity == 255 && texture->isOpaque() &&
           boxContains(pixelsInside(matrix, params.destination, targetW, targetH), box);
}

// A copy of resampled pixels (w x h, `stride` bytes a row) cut down to those not fully
// transparent, placed at (x, y) moved along, and without alpha when none is see-through:
// the same surface trimTransparent() and withoutAlphaIfOpaque() make from them.
cairo_surface_t* tightCopy(const unsigned char* base, int stride, int w, int h, int* x, int* y) {
    // Nothing visible keeps a single transparent pixel.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool opaque = visibleBox(base, stride, w, h, &minX, &minY, &maxX, &maxY);
    for (int row = minY; row <= maxY && opaque; ++row) {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(base + size_t(row) * size_t(stride));
        for (int i = minX; i <= maxX; ++i) {
            if ((p[i] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    const int tw = maxX - minX + 1, th = maxY - minY + 1;
    cairo_surface_t* tight =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, tw, th);
    if (cairo_surface_status(tight) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(tight);
        return nullptr;
    }
    cairo_surface_flush(tight);
    unsigned char* to = cairo_image_surface_get_data(tight);
    const int toStride = cairo_image_surface_get_stride(tight);
    for (int row = 0; row < th; ++row) {
        std::memcpy(to + size_t(row) * size_t(toStride),
                    base + size_t(minY + row) * size_t(stride) + size_t(minX) * 4, size_t(tw) * 4);
    }
    cairo_surface_mark_dirty(tight);
    *x += minX;
    *y += minY;
    return tight;
}

// The picture resampled as a direct draw would, into a surface of its own placed at the
// target pixel (x, y), cut down to what is not transparent; null when it cannot be made.
cairo_surface_t* newResampled(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                              Texture2D* texture, const ImageDrawParams& params, int targetW,
                              int targetH, int* x, int* y) {
    int w = 0, h = 0;
    if (!pictureBounds(device, params, targetW, targetH, x, y, &w, &h) ||
        double(w) * h > MAX_CACHED_PIXELS) {
        return nullptr;
    }
    // An opaque picture over every pixel of its copy (a background) is resampled straight
    // into pixels without alpha: the same colours, and nothing to look through afterwards.
    const bool solid = fillsBox(device, texture, params, targetW, targetH, {*x, *y, w, h});
    cairo_surface_t* kept =
        cairo_image_surface_create(solid ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(kept) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(kept);
        return nullptr;
    }
    resampleInto(kept, device, toTexels, texture, params, *x, *y);
    if (solid)
        return kept;
    return withoutAlphaIfOpaque(trimTransparent(kept, x, y));
}

// True when drawing transparent pixels with the operator leaves the frame as it was, so a
// copy need not be cut down to its visible pixels before it is drawn.
bool transparentKeepsFrame(const BlendFunc& blend) {
    const cairo_operator_t op = cairoOperatorFor(blend);
    return op == CAIRO_OPERATOR_OVER || op == CAIRO_OPERATOR_ADD || op == CAIRO_OPERATOR_DEST_OUT ||
           op == CAIRO_OPERATOR_DEST || op == CAIRO_OPERATOR_MULTIPLY ||
           op == CAIRO_OPERATOR_SCREEN;
}

}  // namespace

bool Renderer::drawCached(DrawnImageCache& cache, const cairo_matrix_t& device,
                          const cairo_matrix_t& toTexels, Texture2D* texture,
                          const ImageDrawParams& params) {
    const DrawnImageCache::Key key = keyFor(device, texture, params, width_, height_);
    cairo_surface_t* kept = cache.find(key);
    if (!kept) {
        // Only a picture drawn the same way twice in a row is kept: moving ones would
        // pay for a copy they never reuse.
        int x = 0, y = 0;
        if (!cache.noteMiss(key))
            return false;
        kept = newResampled(device, toTexels, texture, params, width_, height_, &x, &y);
        if (!kept || !cache.store(key, kept, x, y))
            return false;
    }
    paintKept(kept, cache.getX(), cache.getY(), params.blend);
    return true;
}

bool Renderer::drawFiltered(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                            Texture2D* texture, const ImageDrawParams& params) {
    if (!filtered_)
        filtered_ = std::make_unique<FilteredCopies>();
    const DrawnImageCache::Key key = keyFor(device, texture, params, width_, height_);
    if (const FilteredCopies::Copy* copy = filtered_->find(key)) {
        paintKept(copy->pixels, copy->x, copy->y, params.blend);
        return true;
    }
    // Only a picture drawn this way before is kept (see FilteredCopies); its room is made
    // before the copy, so the copies and the one being made stay within the budget.
    int x = 0, y = 0, w = 0, h = 0;
    if (!pictureBounds(device, params, width_, height_, &x, &y, &w, &h))
        return false;
    const bool keep = filtered_->admit(key, size_t(w) * size_t(h) * 4);
    if (transparentKeepsFrame(params.blend) && double(w) * h <= MAX_CACHED_PIXELS) {
        cairo_surface_t* copy = nullptr;
        if (drawSampled(device, toTexels, texture, params, {x, y, w, h}, keep ? &copy : nullptr, &x,
                        &y)) {
            if (copy)
                filtered_->store(key, copy, x, y);
            return true;
        }
    }
    // On a frame drawn whole, an opaque picture over every pixel of a box from the target's
    // corner (a background) samples the target's pixels as its copy's: drawn straight in.
    if (!keep && replayingWhole_ && clipDepth_ == 0 && x == 0 && y == 0 &&
        cairoOperatorFor(params.blend) == CAIRO_OPERATOR_OVER &&
        fillsBox(device, texture, params, width_, height_, {x, y, w, h})) {
        StateScope scope(cr_);
        cairo_set_matrix(cr_, &device);
        applyBlend(params.blend);
        paintPicture(cr_, texture->getModulatedSurface(params.color, params.opacity), texture,
                     params, toTexels);
        return true;
    }
    // A copy to keep is cut from the reused pixels too, unless it is a background's, which
    // is resampled straight into its own.
    if (transparentKeepsFrame(params.blend) && double(w) * h <= MAX_CACHED_PIXELS &&
        !(keep && fillsBox(device, texture, params, width_, height_, {x, y, w, h}))) {
        if (!drawOnce(device, toTexels, texture, params, x, y, w, h))
            return false;
        if (keep) {
            const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
            cairo_surface_t* kept = tightCopy(
                reinterpret_cast<const unsigned char*>(scratch_.data()), stride, w, h, &x, &y);
            if (kept)
                filtered_->store(key, kept, x, y);
        }
        return true;
    }
    cairo_surface_t* kept =
        newResampled(device, toTexels, texture, params, width_, height_, &x, &y);
    if (!kept)
        return false;
    paintKept(kept, x, y, params.blend);
    if (keep)
        filtered_->store(key, kept, x, y);
    else
        cairo_surface_destroy(kept);
    return true;
}

bool Renderer::drawSampled(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                           Texture2D* texture, const ImageDrawParams& params, const PixelBox& box,
                           cairo_surface_t** kept, int* keptX, int* keptY) {
    cairo_matrix_t toTarget = device;
    if (cairo_matrix_invert(&toTarget) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t targetToTexels;
    cairo_matrix_multiply(&targetToTexels, &toTarget, &toTexels);
    const Rect& src = params.sourcePixels;
    const Rect region(src.origin.x, src.origin.y, params.rotated ? src.size.height : src.size.width,
                      params.rotated ? src.size.width : src.size.height);
    const SampledPicture picture(texture->getModulatedSurface(params.color, params.opacity), region,
                                 device, params.destination, targetToTexels,
                                 texture->isNearestFiltering(), box.x + box.w / 2.0,
                                 box.y + box.h / 2.0);
    if (!picture.valid())
        return false;
    const bool opaque = params.opacity == 255 && texture->isOpaque();
    const cairo_operator_t op = cairoOperatorFor(params.blend);
    // Straight into the frame, box by damaged box, when nothing else clips it: one pass
    // over its pixels instead of resampling into the reused pixels and copying them over.
    if (!kept && frameView_ && replaying_ && clipDepth_ == 0 && !probe_ &&
        cairo_get_target(cr_) == surface_ &&
        (op == CAIRO_OPERATOR_OVER || op == CAIRO_OPERATOR_ADD)) {
        const pixman_op_t pixmanOp = op == CAIRO_OPERATOR_OVER ? PIXMAN_OP_OVER : PIXMAN_OP_ADD;
        for (size_t b = 0; b < replayDamage_->size(); ++b) {
            // A box whose cover comes later is set again by it.
            if (replayIndex_ < (*replayCovers_)[b])
                continue;
            const PixelBox& d = (*replayDamage_)[b];
            const int x0 = std::max(d.x, box.x), y0 = std::max(d.y, box.y);
            const int x1 = std::min(d.x + d.w, box.x + box.w);
            const int y1 = std::min(d.y + d.h, box.y + box.h);
            if (x1 > x0 && y1 > y0)
                picture.composite(pixmanOp, frameView_, 0, 0, {x0, y0, x1 - x0, y1 - y0}, opaque);
        }
        // cairo must not go on taking the frame for as it last left it (a fresh surface
        // for clear, say).
        cairo_surface_mark_dirty_rectangle(surface_, box.x, box.y, box.w, box.h);
        return true;
    }
    // Else resampled into the reused pixels and drawn from there through the clip: the
    // same pixels, since a copy placed at a whole pixel is not resampled again.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, box.w);
    const size_t words = size_t(stride / 4) * size_t(box.h);
    if (scratch_.size() < words)
        scratch_.resize(words);
    if (words * 2 > scratch_.size())
        scratchUnneededFrames_ = 0;
    // An upright picture sets only its rectangle.
    if (device.xy == 0 && device.yx == 0)
        std::memset(scratch_.data(), 0, words * 4);
    cairo_surface_t* once =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scratch_.data()),
                                            CAIRO_FORMAT_ARGB32, box.w, box.h, stride);
    pixman_image_t* view = newPixmanView(once);
    if (!view) {
        cairo_surface_destroy(once);
        return false;
    }
    picture.composite(PIXMAN_OP_SRC, view, box.x, box.y, box);
    pixman_image_unref(view);
    cairo_surface_mark_dirty(once);
    paintKept(once, box.x, box.y, params.blend);
    cairo_surface_finish(once);
    cairo_surface_destroy(once);
    if (kept) {
        *keptX = box.x, *keptY = box.y;
        *kept = tightCopy(reinterpret_cast<const unsigned char*>(scratch_.data()), stride, box.w,
                          box.h, keptX, keptY);
        // A large picture's copy is made once: its scratch pixels are not worth holding.
        if (scratch_.size() * sizeof(uint32_t) > KEPT_SCRATCH_BYTES)
            std::vector<uint32_t>().swap(scratch_);
    }
    return true;
}

bool Renderer::drawOnce(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                        Texture2D* texture, const ImageDrawParams& params, int x, int y, int w,
                        int h) {
    // A picture is resampled into memory kept from one picture to the next: no fresh pages
    // to fault in and give back, and no cutting down before drawing, since its transparent
    // pixels leave the frame as it is. The pixels stay there until the next picture.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    const size_t words = size_t(stride / 4) * size_t(h);
    if (scratch_.size() < words)
        scratch_.resize(words);
    if (words * 2 > scratch_.size())
        scratchUnneededFrames_ = 0;
    std::memset(scratch_.data(), 0, words * 4);
    cairo_surface_t* once = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(scratch_.data()), CAIRO_FORMAT_ARGB32, w, h, stride);
    if (cairo_surface_status(once) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(once);
        return false;
    }
    resampleInto(once, device, toTexels, texture, params, x, y);
    paintKept(once, x, y, params.blend);
    cairo_surface_finish(once);
    cairo_surface_destroy(once);
    return true;
}

void Renderer::paintKept(cairo_surface_t* kept, int x, int y, const BlendFunc& blend) {
    StateScope scope(cr_);
    cairo_identity_matrix(cr_);
    applyBlend(blend);
    cairo_set_source_surface(cr_, kept, x, y);
    cairo_paint(cr_);
}

void Renderer::drawText(const AffineTransform& transform, const std::string& text,
                        const Vec2& baselineLeft, const std::string& fontPath, float fontSize,
                        const Color4B& color, const BlendFunc& blend) {
    if (text.empty() || color.a == 0 || !(fontSize > 0))
        return;
    if (recording_) {
        DrawCall call;
        call.kind = DrawCall::Kind::TEXT;
        call.transform = transform;
        call.text = text;
        call.from = baselineLeft;
        call.fontPath = fontPath;
        call.size = fontSize;
        call.color = color;
        call.blend = blend;
        // Hinting at the target's scale moves ink a little from the measured box, and
        // rounds every glyph's advance to whole pixels: up to a pixel per glyph.
        Rect box = FontLibrary::getInstance()->textBox(fontPath, fontSize, text);
        const float slack = fontSize * 0.25f + 1;
        box = Rect(baselineLeft.x + box.origin.x - slack, baselineLeft.y + box.origin.y - slack,
                   box.size.width + 2 * slack, box.size.height + 2 * slack);
        size_t glyphs = 0;
        for (unsigned char ch : text)
            glyphs += (ch & 0xC0) != 0x80;
        call.bounds = deviceBox(transform, box, float(glyphs) + 2);
        gathered(call);
        return;
    }
    noteDirect();
    StateScope scope(cr_);
    applyTransform(transform);
    applyBlend(blend);
    // Glyphs are laid out y down; flip about the baseline.
    cairo_translate(cr_, baselineLeft.x, baselineLeft.y);
    cairo_scale(cr_, 1, -1);
    FontLibrary::getInstance()->select(cr_, fontPath, fontSize);
    setSourceColor(color);
    cairo_move_to(cr_, 0, 0);
    cairo_show_text(cr_, FontLibrary::validUtf8(text).c_str());
}

void Renderer::drawTextCentered(const AffineTransform& transform, const std::string& text,
                                const Rect& box, float fontSize, const Color4B& color) {
    if (text.empty() || !(fontSize > 0))
        return;
    FontLibrary* fonts = FontLibrary::getInstance();
    float width = fonts->textWidth("", fontSize, text);
    if (width > box.size.width && width > 0) {
        fontSize = std::max(4.0f, fontSize * box.size.width / width);
        width = fonts->textWidth("", fontSize, text);
    }
    const FontLibrary::LineMetrics m = fonts->metrics("", fontSize);
    const Vec2 baseline(box.getMidX() - width / 2, box.getMidY() - (m.ascent - m.descent) / 2);
    drawText(transform, text, baseline, "", fontSize, color);
}

Color3B Renderer::placeholderColor(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char ch : name)
        hash = (hash ^ ch) * 16777619u;
    // A light colour of a hue picked by the name, so neighbouring boxes differ.
    const double hue = (hash % 360) / 60.0;
    const double saturation = 0.45, value = 0.92;
    const double chroma = value * saturation;
    const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(hue)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    const double m = value - chroma;
    return Color3B(uint8_t(std::lround((r + m) * 255)), uint8_t(std::lround((g + m) * 255)),
                   uint8_t(std::lround((b + m) * 255)));
}

void Renderer::drawMissingPicture(const AffineTransform& transform, const Rect& rect,
                                  const std::string& name, uint8_t opacity) {
    if (opacity == 0 || !(rect.size.width > 0) || !(rect.size.height > 0))
        return;
    const Color3B fill = placeholderColor(name);
    fillRect(transform, rect, Color4B(fill.r, fill.g, fill.b, opacity));
    const Color4B edge(uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), opacity);
    const float inset = 1;
    if (rect.size.width > 2 * inset && rect.size.height > 2 * inset) {
        const float x0 = rect.getMinX() + inset, x1 = rect.getMaxX() - inset;
        const float y0 = rect.getMinY() + inset, y1 = rect.getMaxY() - inset;
        strokePolygon(transform, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 2 * inset, edge);
    }
    if (rect.size.height >= 10 && rect.size.width >= 16) {
        const float fontSize = std::min(14.0f, rect.size.height * 0.3f);
        drawTextCentered(transform, baseName(name), rect, fontSize, Color4B(0, 0, 0, opacity));
    }
}

void Renderer::drawPlaceholderFigure(const AffineTransform& transform, const Rect& box,
                                     const std::string& label, const Color3B& color,
                                     uint8_t opacity) {
    if (opacity == 0 || !(box.size.width > 0) || !(box.size.height > 0))
        return;
    const Color4B body(color.r, color.g, color.b, opacity);
    const Color4B outline(uint8_t(color.r / 2), uint8_t(color.g / 2), uint8_t(color.b / 2),
                          opacity);
    const float w = box.size.width, h = box.size.height;
    const float headRadius = std::min(w * 0.3f, h * 0.18f);
    const Vec2 head(box.getMidX(), box.getMaxY() - headRadius);
    // Torso: a trapezoid from the shoulders to the feet.
    const float shoulderY = head.y - headRadius;
    std::vector<Vec2> torso = {{box.getMinX() + w * 0.2f, box.getMinY()},
                               {box.getMaxX() - w * 0.2f, box.getMinY()},
                               {box.getMidX() + w * 0.3f, shoulderY},
                               {box.getMidX() - w * 0.3f, shoulderY}};
    fillPolygon(transform, torso, body);
    strokePolygon(transform, torso, 1.5f, outline);
    fillCircle(transform, head, headRadius, 0, body);
    if (!label.empty()) {
        const float fontSize = std::max(8.0f, std::min(16.0f, h * 0.12f));
        const Rect labelBox(box.getMinX() - w * 0.5f, box.getMinY() - fontSize * 1.4f, w * 2,
                            fontSize * 1.4f);
        drawTextCentered(transform, label, labelBox, fontSize, Color4B(0, 0, 0, opacity));
    }
}

void Renderer::pushClipRect(const Rect& worldRect) {
    pushClipRect(AffineTransform(), worldRect);
}

void Renderer::pushClipRect(const AffineTransform& transform, const Rect& rect) {
    if (recording_) {
        ++clipDepth_;
        const Rect clip(rect.origin.x, rect.origin.y, std::max(0.0f, rect.size.width),
                        std::max(0.0f, rect.size.height));
        current_->pushClip({view_, transform, rect}, deviceBox(transform, clip, 0));
        return;
    }
    cairo_save(cr_);
    ++clipDepth_;
    applyTransform(transform);
    cairo_rectangle(cr_, rect.origin.x, rect.origin.y, std::max(0.0f, rect.size.width),
                    std::max(0.0f, rect.size.height));
    cairo_clip(cr_);
}

void Renderer::popClipRect() {
    if (clipDepth_ == 0)
        return;
    --clipDepth_;
    if (recording_) {
        current_->popClip();
        return;
    }
    cairo_restore(cr_);
}

void Renderer::setDamageTracking(bool enabled) {
    damageTracking_ = enabled;
    if (!enabled) {
        invalidate();
        filtered_.reset();
    }
}

void Renderer::invalidate() {
    holdsFrame_ = false;
    previous_.reset();
}

void Renderer::beginFrame() {
    if (recording_)
        return;
    current_ = std::make_unique<FrameRecord>(width_, height_);
    recording_ = true;
}

bool Renderer::endFrame() {
    // Memory for one large moving picture (a whole window sliding in) goes once no such
    // picture has been drawn for a while.
    if (++scratchUnneededFrames_ > KEEP_UNSHOWN_COPY_FRAMES)
        std::vector<uint32_t>().swap(scratch_);
    if (!recording_ || !current_)
        return frameChanged_;
    recording_ = false;
    while (clipDepth_ > 0) {
        --clipDepth_;
        current_->popClip();
    }
    const size_t live = current_->firstLive();
    const size_t first = live == FrameRecord::npos ? 0 : live;
    if (holdsFrame_ && previous_ && live != FrameRecord::npos)
        damage_ = current_->damageSince(*previous_);
    else
        damage_ = {{0, 0, width_, height_}};
    frameChanged_ = !damage_.empty();
    if (frameChanged_) {
        replay(first, damage_);
        keepShownCopies(first);
    }
    current_->retire();
    previous_ = std::move(current_);
    // A frame that does not start by covering the target drew over what was there: the
    // next one is drawn whole.
    holdsFrame_ = live != FrameRecord::npos;
    return frameChanged_;
}

void Renderer::replay(size_t first, const std::vector<PixelBox>& damage) {
    const bool whole = damage.size() == 1 && damage[0].x == 0 && damage[0].y == 0 &&
                       damage[0].w == width_ && damage[0].h == height_;
    const AffineTransform view = view_;
    replaying_ = true;
    replayingWhole_ = whole;
    cairo_save(cr_);
    if (!whole) {
        for (const PixelBox& box : damage)
            cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
        cairo_clip(cr_);
    }
    // In each damaged box only the calls from the last one that sets all its pixels on
    // can show.
    const std::vector<size_t> covers = current_->coversOf(damage, first);
    cairo_surface_flush(surface_);
    frameView_ = newPixmanView(surface_);
    replayDamage_ = &damage;
    replayCovers_ = &covers;
    auto touches = [&](size_t index, const PixelBox& bounds) {
        if (bounds.w <= 0)
            return false;
        for (size_t b = 0; b < damage.size(); ++b) {
            if (index >= covers[b] && boxesIntersect(damage[b], bounds))
                return true;
        }
        return false;
    };
    using K = DrawCall::Kind;
    for (size_t i = first; i < current_->calls().size(); ++i) {
        DrawCall& c = current_->calls()[i];
        view_ = c.view;
        if (c.isDraw() && !touches(i, c.bounds))
            continue;
        replayIndex_ = i;
        switch (c.kind) {
            case K::CLEAR:
                clear(c.color);
                break;
            case K::FILL_RECT:
                fillRect(c.transform, c.rect, c.color, c.blend);
                break;
            case K::FILL_POLYGON:
                fillPolygon(c.transform, c.points, c.color, c.blend, c.flag);
                break;
            case K::FILL_CIRCLE:
                fillCircle(c.transform, c.from, c.size, c.segments, c.color, c.blend, c.flag);
                break;
            case K::SEGMENT:
                drawSegment(c.transform, c.from, c.to, c.size, c.color, c.blend);
                break;
            case K::STROKE:
                strokePolygon(c.transform, c.points, c.size, c.color, c.flag, c.blend);
                break;
            case K::IMAGE:
                drawImage(c.transform, c.texture, c.params);
                break;
            case K::TEXT:
                drawText(c.transform, c.text, c.from, c.fontPath, c.size, c.color, c.blend);
                break;
            case K::CUSTOM:
                paintLayered(c);
                break;
            case K::PUSH_CLIP:
                pushClipRect(c.transform, c.rect);
                break;
            case K::POP_CLIP:
                popClipRect();
                break;
        }
    }
    while (clipDepth_ > 0)
        popClipRect();
    cairo_restore(cr_);
    if (frameView_) {
        pixman_image_unref(frameView_);
        frameView_ = nullptr;
        cairo_surface_mark_dirty(surface_);
    }
    replayDamage_ = nullptr;
    replayCovers_ = nullptr;
    replaying_ = false;
    replayingWhole_ = false;
    view_ = view;
}

void Renderer::keepShownCopies(size_t first) {
    if (!filtered_)
        return;
    // Every picture of the frame counts as shown, the ones outside the damage too: a still
    // picture keeps its copy for as long as it is on the screen.
    const AffineTransform view = view_;
    for (size_t i = first; i < current_->calls().size(); ++i) {
        const DrawCall& c = current_->calls()[i];
        if (c.kind != DrawCall::Kind::IMAGE || !c.texture)
            continue;
        view_ = c.view;
        filtered_->touch(keyFor(toDevice(c.transform), c.texture, c.params, width_, height_));
    }
    view_ = view;
    filtered_->endFrame(KEEP_UNSHOWN_COPY_FRAMES);
}

bool Renderer::gathered(DrawCall& call) {
    if (!recording_) {
        noteDirect();
        return false;
    }
    call.view = view_;
    current_->add(std::move(call));
    return true;
}

void Renderer::drawCustom(std::vector<uint32_t> signature, const PixelBox& deviceBounds,
                          const BlendFunc& layerBlend, std::function<void()> paint) {
    DrawCall call;
    call.kind = DrawCall::Kind::CUSTOM;
    call.signature = std::move(signature);
    call.bounds = deviceBounds;
    call.layerBlend = layerBlend;
    call.paint = std::move(paint);
    if (gathered(call))
        return;
    if (call.paint)
        call.paint();
}

void Renderer::paintLayered(const DrawCall& call) {
    const PixelBox& box = call.bounds;
    if (!call.paint || box.w <= 0 || box.h <= 0)
        return;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        return;
    }
    cairo_t* frame = cr_;
    const AffineTransform view = view_;
    cr_ = cairo_create(layer);
    view_.tx -= float(box.x);
    view_.ty -= float(box.y);
    call.paint();
    cairo_destroy(cr_);
    cr_ = frame;
    view_ = view;
    paintKept(layer, box.x, box.y, call.layerBlend);
    cairo_surface_destroy(layer);
}

Renderer::PixelBox Renderer::deviceBox(const AffineTransform& transform, const Rect& box,
                                       float margin) const {
    const cairo_matrix_t m = toDevice(transform);
    if (!isUsable(m))
        return {};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    const double xs[2] = {box.getMinX(), box.getMaxX()};
    const double ys[2] = {box.getMinY(), box.getMaxY()};
    for (double px : xs) {
        for (double py : ys) {
            double dx = px, dy = py;
            cairo_matrix_transform_point(&m, &dx, &dy);
            minX = std::min(minX, dx), maxX = std::max(maxX, dx);
            minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        }
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) ||
        !std::isfinite(maxY)) {
        return {};
    }
    // Antialiased edges reach into the pixel beyond.
    const double grow = double(margin) + 1;
    const double x0 = std::max(0.0, std::floor(minX - grow));
    const double y0 = std::max(0.0, std::floor(minY - grow));
    const double x1 = std::min(double(width_), std::ceil(maxX + grow));
    const double y1 = std::min(double(height_), std::ceil(maxY + grow));
    if (!(x1 > x0) || !(y1 > y0))
        return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

Image* Renderer::newImage() {
    cairo_surface_flush(surface_);
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    pixel::surfaceToRgba(surface_, rgba.data());
    auto* image = new Image();
    image->initWithRawData(rgba.data(), rgba.size(), width_, height_);
    return image;
}

}  // namespace engine
