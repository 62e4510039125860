// Reading back drawn figures: a render texture the figure is drawn into, and the colour of
// one point of it in world coordinates (y up, one point per pixel).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"

namespace animtest {

class Snapshot {
  public:
    Snapshot(engine::Node* node, int width, int height) : height_(height) {
        engine::RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(width, height));
        target->beginWithClear(0, 0, 0, 0);
        target->visitNode(node);
        target->end();
        image_ = target->newImage();
        image_->release();
    }
    // The pixel whose square covers world point (x + 0.5, y + 0.5).
    engine::Color4B at(int x, int y) const {
        engine::Color4B pixel;
        EXPECT_TRUE(image_->getPixel(x, height_ - 1 - y, pixel)) << x << "," << y;
        return pixel;
    }
    int coveredIn(int x0, int y0, int x1, int y1) const {
        int covered = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                covered += at(x, y).a > 0 ? 1 : 0;
        return covered;
    }

  private:
    int height_;
    engine::RefPtr<engine::Image> image_;
};

inline bool near(const engine::Color4B& pixel, int r, int g, int b, int a = 255) {
    const int tolerance = 3;
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance && std::abs(pixel.a - a) <= tolerance;
}

inline ::testing::AssertionResult colourIs(const engine::Color4B& pixel, int r, int g, int b,
                                           int a = 255) {
    if (near(pixel, r, g, b, a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b) << ","
           << int(pixel.a) << "), expected (" << r << "," << g << "," << b << "," << a << ")";
}

}  // namespace animtest
