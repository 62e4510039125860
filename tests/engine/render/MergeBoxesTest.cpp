// Damaged boxes joined for redrawing: none overlap and every damaged pixel stays inside,
// from a few boxes to the hundreds a crowd of moving parts makes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/FrameRecord.h"

using namespace engine;

namespace merge_boxes_test {

// Random boxes inside a 200 by 120 frame go through mergeBoxes, and a counter for each pixel
// records how many joined boxes cover it. Pixels of the input boxes need a count of at least one,
// and no pixel may have more than one.
TEST(MergeBoxes, JoinedBoxesAreApartAndHoldEveryDamagedPixel) {
    constexpr int W = 200, H = 120;
    struct Case {
        const char* what;
        int boxes;
        int largest;
    };
    const Case cases[] = {{"a few apart", 3, 10}, {"a chain", 40, 30}, {"a crowd", 600, 12}};
    // The fixed seed gives the same boxes on every run, so a failure repeats.
    std::mt19937 random(26);
    for (const Case& c : cases) {
        std::vector<Renderer::PixelBox> boxes;
        for (int i = 0; i < c.boxes; ++i) {
            const int w = 1 + int(random() % unsigned(c.largest));
            const int h = 1 + int(random() % unsigned(c.largest));
            // Keeps each box inside the frame: with w = 30, x is at most 169 and the box ends by
            // 199.
            boxes.push_back(
                {int(random() % unsigned(W - w)), int(random() % unsigned(H - h)), w, h});
        }
        const std::vector<Renderer::PixelBox> merged = mergeBoxes(boxes, W, H);
        std::vector<int> cover(size_t(W) * H, 0);
        for (const Renderer::PixelBox& b : merged) {
            for (int y = b.y; y < b.y + b.h; ++y) {
                for (int x = b.x; x < b.x + b.w; ++x)
                    ++cover[size_t(y) * W + size_t(x)];
            }
        }
        for (const Renderer::PixelBox& b : boxes) {
            for (int y = b.y; y < b.y + b.h; ++y) {
                for (int x = b.x; x < b.x + b.w; ++x)
                    ASSERT_GE(cover[size_t(y) * W + size_t(x)], 1) << c.what;
            }
        }
        // Zero is fine, and so is a one on an undamaged pixel, since joining may take in extra
        // area.
        for (int n : cover)
            ASSERT_LE(n, 1) << c.what << ": joined boxes overlap";
    }
}

}  // namespace merge_boxes_test
