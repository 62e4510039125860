// Pictures resampled by pixman for the tracking renderer: a picture drawn whole, drawn box
// by box (large boxes in bands of rows on the worker threads) and drawn through a copy
// placed at a whole pixel give the same pixels, and those stay within rounding of cairo's
// own drawing of the picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

#include "render/RowBands.h"
#include "render/SampledPicture.h"

using namespace engine;

// Named, not anonymous: the test files of a folder are compiled in batches.
namespace sampled_picture_test {

// All frames share this size: boundsOf clips boxes to it and largestDifference reads H rows, so a
// surface of another height must not be passed there.
constexpr int W = 240;
constexpr int H = 180;

// Premultiplied pixels with see-through parts and sharp colour steps, so a sample taken
// a little off shows.
cairo_surface_t* picture(int w, int h, bool opaque) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
    // or it may work from stale content.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are reached through the stride, since cairo chooses the row length and it need not
        // be w * 4.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            // Alpha climbs from 90 in the left column to 90 + 165 = 255 in the right one. The max
            // keeps a picture one texel wide from dividing by zero.
            const uint32_t a = opaque ? 255 : uint32_t(90 + (x * 165) / std::max(1, w - 1));
            // Red flips between 230 and 20 in cells 3 texels wide and 2 high. Scaling by a / 255
            // keeps the channel at or below alpha, as premultiplied ARGB32 requires: at (0, 0) it
            // is 20 * 90 / 255 = 7.
            const uint32_t r = ((x / 3 + y / 2) % 2 ? 230 : 20) * a / 255;
            const uint32_t g = uint32_t(x * 255 / std::max(1, w - 1)) * a / 255;
            const uint32_t b = uint32_t(y * 255 / std::max(1, h - 1)) * a / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// A frame with something under the picture to blend over.
cairo_surface_t* frame() {
    // Each call paints the same ramp, so two frames differ only by what is drawn on them later.
    // The last stop has alpha 0.8, so blending is also tried over a target that is not opaque. The
    // caller destroys the surface.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, W, H);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.1, 0.6, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.9, 0.2, 0.7, 0.8);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// Compares byte by byte, so `differing` counts channels, not pixels: one pixel can add up to four.
// It is reset on each call, and both surfaces must have the same stride and H rows.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b, size_t* differing) {
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    const size_t bytes = size_t(cairo_image_surface_get_stride(a)) * H;
    int largest = 0;
    *differing = 0;
    for (size_t i = 0; i < bytes; ++i) {
        const int d = std::abs(int(pa[i]) - int(pb[i]));
        largest = std::max(largest, d);
        *differing += d != 0;
    }
    return largest;
}

// One placement to try. The region may be a part of the texture, a negative scale mirrors it, and
// `opaque` both fills the picture with alpha 255 and is passed on to composite.
struct Case {
    const char* what;
    int textureW, textureH;
    // The region drawn (texels) and where its top-left lands, its turn and its scale.
    Rect region;
    double x, y, degrees, scaleX, scaleY;
    bool opaque;
    bool nearest;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Target pixels to the region's texels, and the region's placement on the target.
cairo_matrix_t placement(const Case& c) {
    // Each cairo call puts its step before the ones already there, so a texel meets them from the
    // bottom up: less the region's origin, scaled, turned, moved. In the first case texel (10, 6)
    // becomes (0, 0) and lands at (70.3, 40.6).
    cairo_matrix_t toTarget;
    cairo_matrix_init_translate(&toTarget, c.x, c.y);
    cairo_matrix_rotate(&toTarget, c.degrees * M_PI / 180);
    cairo_matrix_scale(&toTarget, c.scaleX, c.scaleY);
    cairo_matrix_translate(&toTarget, -c.region.origin.x, -c.region.origin.y);
    return toTarget;
}

// Maps the corners of the region grown by one texel, since a turn or a mirror can make any corner
// the outermost, and adds a pixel around the result. For the 30 x 20 upright case x runs from
// 20.35 - 2.3 = 18.05 to 20.35 + 31 * 2.3 = 91.65, which gives columns 17 to 93, a width of 76.
Renderer::PixelBox boundsOf(const Case& c, const cairo_matrix_t& toTarget) {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (double u : {c.region.getMinX() - 1, c.region.getMaxX() + 1}) {
        for (double v : {c.region.getMinY() - 1, c.region.getMaxY() + 1}) {
            double x = u, y = v;
            cairo_matrix_transform_point(&toTarget, &x, &y);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // The box is cut to the frame because a picture may run off it: the large turned case reaches
    // past x = 247 and y = 186 on a 240 x 180 frame.
    const int x0 = std::max(0, int(std::floor(minX)) - 1);
    const int y0 = std::max(0, int(std::floor(minY)) - 1);
    const int x1 = std::min(W, int(std::ceil(maxX)) + 1);
    const int y1 = std::min(H, int(std::ceil(maxY)) + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// cairo's own drawing of the picture, as the renderer draws outside tracking.
void drawWithCairo(cairo_surface_t* into, cairo_surface_t* pixels, const Case& c,
                   const cairo_matrix_t& toTarget) {
    cairo_t* cr = cairo_create(into);
    cairo_set_matrix(cr, &toTarget);
    // Exact zeros are expected here, as a turn of 0 degrees gives a sine of 0. A quarter turn does
    // not count as upright and takes the other path.
    const bool upright = toTarget.xy == 0 && toTarget.yx == 0;
    const Rect& r = c.region;
    cairo_surface_t* region = cairo_surface_create_for_rectangle(pixels, r.origin.x, r.origin.y,
                                                                 r.size.width, r.size.height);
    // Upright, the whole texture is the source and the filled rectangle cuts the edges. Turned,
    // the source is the region alone with nothing around it, so edge samples fade to transparent
    // and no neighbouring texel of the sheet mixes in.
    if (upright)
        cairo_set_source_surface(cr, pixels, 0, 0);
    else
        cairo_set_source_surface(cr, region, r.origin.x, r.origin.y);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             c.nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), upright ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    if (upright) {
        cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_fill(cr);
    } else {
        // Painting without a shape is enough, as EXTEND_NONE leaves everything outside the region
        // transparent.
        cairo_paint(cr);
    }
    cairo_surface_destroy(region);
    cairo_destroy(cr);
    cairo_surface_flush(into);
}

class SampledPictureTest : public ::testing::TestWithParam<Case> {};

// Draws one case whole, in pieces, through a copy and with cairo. The whole drawing is the one the
// others are measured against.
void checkPicture(const Case& c) {
    cairo_surface_t* pixels = picture(c.textureW, c.textureH, c.opaque);
    const cairo_matrix_t toTarget = placement(c);
    cairo_matrix_t toTexels = toTarget;
    // The inversion works in place, on a copy of toTarget, and fails for a matrix that squeezes
    // the plane flat, such as one with a zero scale.
    ASSERT_EQ(cairo_matrix_invert(&toTexels), CAIRO_STATUS_SUCCESS);
    const Renderer::PixelBox box = boundsOf(c, toTarget);
    // The last two arguments are the centre of the box in target pixels: (55, 49.5) for a box at
    // (17, 27) of 76 x 45.
    const SampledPicture sampled(pixels, c.region, toTarget, c.region, toTexels, c.nearest,
                                 box.x + box.w / 2.0, box.y + box.h / 2.0);
    ASSERT_TRUE(sampled.valid()) << c.what;

    // Whole, in one composite (bands of rows on the workers when it is large).
    cairo_surface_t* whole = frame();
    pixman_image_t* wholeView = newPixmanView(whole);
    sampled.composite(PIXMAN_OP_OVER, wholeView, 0, 0, box, c.opaque);
    // The composite went through the pixman view, not through cairo, so cairo has to be told that
    // the pixels changed.
    cairo_surface_mark_dirty(whole);

    // Box by box, cut at uneven places, each box too small to be shared out.
    cairo_surface_t* pieces = frame();
    pixman_image_t* piecesView = newPixmanView(pieces);
    // Three columns of unequal width: for x = 17 and a width of 76 the cuts are 17, 43, 58 and 93.
    // Neighbours share a cut, so no column is blended twice or left out, either of which would
    // show with OVER.
    const int cutsX[] = {box.x, box.x + box.w / 3 + 1, box.x + box.w / 2 + 3, box.x + box.w};
    // Strips are 7 rows high and the min shortens the last one: a height of 45 gives six full
    // strips and one of 3 rows.
    for (int row = box.y; row < box.y + box.h; row += 7) {
        for (int i = 0; i < 3; ++i) {
            sampled.composite(
                PIXMAN_OP_OVER, piecesView, 0, 0,
                {cutsX[i], row, cutsX[i + 1] - cutsX[i], std::min(7, box.y + box.h - row)},
                c.opaque);
        }
    }
    cairo_surface_mark_dirty(pieces);

    // Resampled into a copy of the box's size, then the copy blended over the frame.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
    pixman_image_t* copyView = newPixmanView(copy);
    // The offset makes target pixel (box.x, box.y) the copy's pixel (0, 0). SRC stores the samples
    // unblended, see-through parts included, and leaves the blending to the paint below.
    sampled.composite(PIXMAN_OP_SRC, copyView, box.x, box.y, box);
    cairo_surface_mark_dirty(copy);
    cairo_surface_t* throughCopy = frame();
    cairo_t* cr = cairo_create(throughCopy);
    // The offsets are whole numbers, so cairo moves the copy pixel for pixel and does not sample
    // it a second time.
    cairo_set_source_surface(cr, copy, box.x, box.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(throughCopy);

    cairo_surface_t* byCairo = frame();
    drawWithCairo(byCairo, pixels, c, toTarget);

    size_t differing = 0;
    EXPECT_EQ(largestDifference(whole, pieces, &differing), 0) << c.what << ": box by box";
    EXPECT_EQ(largestDifference(whole, throughCopy, &differing), 0) << c.what << ": copy";
    // The picture must have been drawn at all, where cairo draws it.
    cairo_surface_t* untouched = frame();
    // Drawings that all left the frame alone would also agree with one another, so a plain frame
    // serves as control. For a 76 x 45 box more than 855 channel bytes must have changed.
    EXPECT_GT(largestDifference(whole, untouched, &differing), 60) << c.what;
    EXPECT_GT(differing, size_t(box.w) * box.h / 4) << c.what;
    // Sampling within rounding of cairo's, edges cut the same way but for a level or two.
    EXPECT_LE(largestDifference(whole, byCairo, &differing), 4) << c.what << ": against cairo";
    // The allowance grows with the outline, not the area: 2 * (w + h) pixels around the box, 4
    // channels, two pixels deep, makes 16 * (w + h). For 76 x 45 that is 1936 of 13680 bytes.
    EXPECT_LT(differing, size_t(box.w + box.h) * 16) << c.what << ": against cairo";

    // The views go first, so none outlives the surface it was made from.
    for (pixman_image_t* view : {wholeView, piecesView, copyView})
        pixman_image_unref(view);
    for (cairo_surface_t* s : {pixels, whole, pieces, copy, throughCopy, byCairo, untouched})
        cairo_surface_destroy(s);
}

// Values follow the order of Case's fields: texture size, region, landing point, degrees, the two
// scales, opaque, nearest. Test names are indices into this array, so a new case put in the middle
// renames those after it.
const Case CASES[] = {Case{"turned region of a sheet", 64, 48, Rect(10, 6, 30, 28), 70.3, 40.6, 17,
                           2.1, 2.1, false, false},
                      Case{"turned and mirrored", 40, 40, Rect(0, 0, 40, 40), 150.2, 30.7, -8, -1.7,
                           1.6, false, false},
                      Case{"turned a quarter and shrunk", 64, 64, Rect(4, 4, 50, 40), 60.5, 20.25,
                           90, 0.6, 0.7, false, false},
                      Case{"upright, scaled, cut edges", 30, 20, Rect(0, 0, 30, 20), 20.35, 30.8, 0,
                           2.3, 1.9, false, false},
                      Case{"upright opaque region, cut edges", 50, 40, Rect(5, 5, 30, 20), 100.6,
                           90.3, 0, 2.45, 2.15, true, false},
                      Case{"upright, shrunk, nearest", 80, 60, Rect(0, 0, 80, 60), 10.5, 10.5, 0,
                           0.77, 0.81, false, true},
                      Case{"large and turned: bands of rows", 200, 150, Rect(0, 0, 200, 150), 60.4,
                           2.3, 12, 0.95, 0.98, false, false},
                      Case{"large, upright and opaque: bands of rows", 160, 120,
                           Rect(0, 0, 160, 120), 3.3, 4.6, 0, 1.41, 1.37, true, false}};

TEST_P(SampledPictureTest, SamePixelsWholeBoxByBoxAndThroughACopy) {
    checkPicture(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pictures, SampledPictureTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // googletest takes only letters, digits and underscores in these
                             // names, which rules out the `what` texts with their spaces and
                             // commas.
                             return std::to_string(info.index);
                         });

TEST(SampledPicture, PicturesItCannotSampleAreLeftToTheCaller) {
    cairo_surface_t* pixels = picture(20, 20, false);
    cairo_matrix_t turned;
    cairo_matrix_init_rotate(&turned, 0.3);
    cairo_matrix_t toTexels = turned;
    cairo_matrix_invert(&toTexels);
    struct Refused {
        const char* what;
        Rect region;
    };
    const Refused cases[] = {
        {"a region past the pixels", Rect(10, 10, 20, 5)},
        {"a region between texels", Rect(0.5f, 0, 10, 10)},
        {"an empty region", Rect(0, 0, 0, 10)},
    };
    // The matrix is the same valid turn for all three, so the region alone causes the refusal. The
    // first one spans x 10 to 30 on a picture 20 wide.
    for (const Refused& c : cases) {
        const SampledPicture sampled(pixels, c.region, turned, c.region, toTexels, false, 10, 10);
        EXPECT_FALSE(sampled.valid()) << c.what;
    }
    cairo_matrix_t far = turned;
    // Here the region is fine and the distance is not: pixman keeps its transforms in 16.16 fixed
    // point, which ends near 32767. The inverse is taken anew so that both matrices still agree.
    far.x0 = 1e9;
    cairo_matrix_t farTexels = far;
    cairo_matrix_invert(&farTexels);
    EXPECT_FALSE(SampledPicture(pixels, Rect(0, 0, 20, 20), far, Rect(0, 0, 20, 20), farTexels,
                                false, 1e9, 10)
                     .valid());
    cairo_surface_destroy(pixels);
}

// The pictures drawn again with worker threads taking bands: the same pixels.
class SampledPictureInBands : public SampledPictureTest {
  protected:
    void SetUp() override { RowBands::setWorkerCount(3); }
    // The worker count outlives the test, so it goes back to 0 for the tests that follow.
    void TearDown() override { RowBands::setWorkerCount(0); }
};

TEST_P(SampledPictureInBands, SamePixelsWholeBoxByBoxAndThroughACopy) {
    // Without workers this test would merely repeat the plain one and still pass.
    ASSERT_EQ(RowBands::workerCount(), 3);
    checkPicture(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pictures, SampledPictureInBands, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });

TEST(RowBands, EveryRowRunsOnceWhateverTheSize) {
    struct Job {
        int y0, y1, width;
    };
    // A single row, small and large jobs, starts other than 0, and an empty range that must run no
    // band.
    const Job jobs[] = {{0, 1, 10}, {5, 40, 100}, {0, 1080, 2160}, {17, 400, 97}, {3, 3, 500}};
    for (int workers : {0, 3}) {
        RowBands::setWorkerCount(workers);
        for (const Job& job : jobs) {
            std::mutex mutex;
            // One counter more than the last row needs, so the check below also covers row y1,
            // which must stay at 0.
            std::vector<int> runs(size_t(job.y1 + 1), 0);
            std::set<std::thread::id> threads;
            int bands = 0;
            RowBands::run(job.y0, job.y1, job.width, [&](int from, int to) {
                // Bands may arrive on several threads at once, and the counters, the set and
                // `bands` are shared between them.
                std::lock_guard<std::mutex> lock(mutex);
                ++bands;
                threads.insert(std::this_thread::get_id());
                // These come before the counting because a band outside the job would index past
                // `runs`. A failed ASSERT leaves only this call of the lambda, not the test.
                ASSERT_LE(job.y0, from);
                ASSERT_LE(to, job.y1);
                for (int y = from; y < to; ++y)
                    ++runs[size_t(y)];
            });
            for (int y = 0; y <= job.y1; ++y)
                EXPECT_EQ(runs[size_t(y)], y >= job.y0 && y < job.y1 ? 1 : 0) << "row " << y;
            // Below the sharing limit a job stays in one piece on one thread, and an empty one
            // gives no band at all. The product is taken in long to leave room for large jobs.
            if (long(job.y1 - job.y0) * job.width < RowBands::SHARED_PIXELS) {
                EXPECT_EQ(bands, job.y1 > job.y0 ? 1 : 0);
                EXPECT_LE(threads.size(), 1u);
            } else {
                // At most four bands for each thread, the caller counted as one: 16 with three
                // workers, 4 with none.
                EXPECT_LE(bands, 4 * (RowBands::workerCount() + 1));
                EXPECT_LE(threads.size(), size_t(workers) + 1);
            }
        }
    }
    RowBands::setWorkerCount(0);
}

}  // namespace sampled_picture_test
