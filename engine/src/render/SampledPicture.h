// A picture resampled by pixman straight from target pixels, for the frame renderer while
// it draws only what changed. The transform is rounded once, anchored at the picture's own
// centre, and an upright picture's edge coverage is worked out from its rectangle alone,
// so a target pixel's value depends only on the picture, its transform and that pixel:
// drawn box by damaged box, or into a copy placed at a whole pixel, it comes out exactly
// as drawn whole. (cairo anchors its rounding at the middle of whatever it is asked to
// draw, so one picture drawn through two clips may differ by a rounding step.)
#pragma once

#include <pixman.h>

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/Renderer.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace engine {

// A view of an image surface's pixels for pixman; null unless the surface is ARGB32 or
// RGB24. Flush the surface before drawing through it and mark it dirty after.
pixman_image_t* newPixmanView(cairo_surface_t* surface);

class SampledPicture {
  public:
    // `deviceToTexels` maps target pixels to texels of `pixels`. A turned picture (`device`
    // not upright) reads only the texels of `region` (whole texels) and fades out past
    // them; an upright one fills exactly the target rectangle `device` maps `destination`
    // to, edge texels of `pixels` repeated. `anchor` is a target point (the picture's
    // centre) where the rounded transform is exact. invalid() when pixman cannot draw it
    // this way.
    SampledPicture(cairo_surface_t* pixels, const Rect& region, const cairo_matrix_t& device,
                   const Rect& destination, const cairo_matrix_t& deviceToTexels, bool nearest,
                   double anchorX, double anchorY);
    ~SampledPicture();
    SampledPicture(const SampledPicture&) = delete;
    SampledPicture& operator=(const SampledPicture&) = delete;

    bool valid() const { return valid_; }
    // Draws the picture over the target pixels of `box` into `into`, whose pixel (0, 0) is
    // the target's pixel (originX, originY). A turned picture sets every pixel of `box`
    // (transparent past its region); an upright one only those of its rectangle, so
    // PIXMAN_OP_SRC leaves the others as they were. `opaque`: no texel is see-through.
    void composite(pixman_op_t op, pixman_image_t* into, int originX, int originY,
                   const Renderer::PixelBox& box, bool opaque = false) const;

  private:
    // Target pixels [from, to) along one axis with the share (0..255) of each the picture
    // covers.
    struct Span {
        int from = 0, to = 0;
        int coverage = 0;
    };
    static int spansOf(double from, double to, Span (&spans)[3]);

    // Rows drawn by one call, clipped to what a turned picture reaches.
    static constexpr int SLAB_ROWS = 16;
    // A fresh image of the sampled pixels (null when it cannot be made).
    pixman_image_t* newSource() const;
    // A turned picture's bilinear samples of the target pixels from (x0, y0), w x h, into
    // `out` (w a row): what pixman's filter would give, taken here at a few times its speed.
    void sampleTurned(int x0, int y0, int w, int h, uint32_t* out) const;
    // The target columns [x0, x1) a turned picture can show in within the rows [y0, y1);
    // false when none.
    bool reachOf(int y0, int y1, int* x0, int* x1) const;

    bool valid_ = false;
    // Turned and bilinear: resampled by sampleTurned(), not through image_.
    bool sampledHere_ = false;
    pixman_image_t* image_ = nullptr;
    pixman_format_code_t format_ = pixman_format_code_t(0);
    int width_ = 0, height_ = 0;
    uint32_t* bits_ = nullptr;
    int stride_ = 0;
    pixman_transform_t transform_{};
    bool nearest_ = false;
    bool upright_ = false;
    // A turned picture's corners in target pixels, grown by what its edge samples read.
    double reach_[4][2] = {};
    Span columns_[3], rows_[3];
    int columnCount_ = 0, rowCount_ = 0;
};

}  // namespace engine
