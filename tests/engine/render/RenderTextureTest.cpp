// Render textures: erasing by drawing, visiting with the node's own transform, read-back
// and PNG round trips, and honest save reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/TaskQueue.h"
#include "engine/headless/Harness.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

struct CircleCase {
    float radius;
    unsigned segments;
};

// Counts, over a cleared opaque red texture after erasing a circle at (cx, cy): erased
// pixels, pixels well inside that are not erased, pixels well outside that changed.
struct EraseCounts {
    int erased = 0;
    int insideNotErased = 0;
    int outsideChanged = 0;
};

EraseCounts countErase(const Image* image, float cx, float cy, float radius, unsigned segments) {
    EraseCounts counts;
    // The polygon's inscribed radius: every pixel closer than that is covered.
    const float inner = radius * std::cos(3.14159265f / float(segments)) - 1;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            Color4B p;
            image->getPixel(x, y, p);
            // Pixel centre in points, y up (row 0 is the top).
            const float px = x + 0.5f, py = image->getHeight() - y - 0.5f;
            const float d = std::hypot(px - cx, py - cy);
            if (p.a == 0)
                ++counts.erased;
            if (d < inner && p.a != 0)
                ++counts.insideNotErased;
            if (d > radius + 1 && p != Color4B(255, 0, 0, 255))
                ++counts.outsideChanged;
        }
    }
    return counts;
}

class RenderTextureTest : public ::testing::TestWithParam<CircleCase> {
  protected:
    headless::Harness harness_{Size(320, 240)};
};

TEST_P(RenderTextureTest, TransparentCircleWithReplaceBlendCutsAnExactHole) {
    const CircleCase c = GetParam();
    RenderTexture* rt = RenderTexture::create(200, 160);
    ASSERT_NE(rt, nullptr);
    rt->clear(1, 0, 0, 1);

    // The eraser sits under a parent far away: only its own transform may count.
    Node* parent = Node::create();
    parent->setPosition(500, -300);
    parent->setScale(3);
    DrawNode* eraser = DrawNode::create();
    eraser->drawSolidCircle(Vec2::ZERO, c.radius, 0, c.segments, Color4B(0, 0, 0, 0));
    eraser->setBlendFunc(BlendFunc(BlendFactor::ONE, BlendFactor::ZERO));
    eraser->setPosition(90, 70);
    parent->addChild(eraser);

    rt->begin();
    rt->visitNode(eraser);
    rt->end();

    Image* image = rt->newImage();
    ASSERT_EQ(image->getWidth(), 200);
    ASSERT_EQ(image->getHeight(), 160);
    const EraseCounts counts = countErase(image, 90, 70, c.radius, c.segments);
    image->release();
    EXPECT_EQ(counts.insideNotErased, 0);
    EXPECT_EQ(counts.outsideChanged, 0);
    // The erased area matches the polygon's area within its rim of boundary pixels.
    const double area =
        0.5 * c.segments * c.radius * c.radius * std::sin(2 * 3.14159265358979 / c.segments);
    const double rim = 2 * 3.14159265358979 * c.radius;
    EXPECT_NEAR(counts.erased, area, rim * 0.5) << "area " << area;
}

INSTANTIATE_TEST_SUITE_P(Circles, RenderTextureTest,
                         ::testing::Values(CircleCase{50, 20}, CircleCase{50, 100},
                                           CircleCase{30, 50}));

TEST(RenderTexture, NormalBlendWithTransparentBlackChangesNothing) {
    headless::Harness harness(Size(320, 240));
    RenderTexture* rt = RenderTexture::create(64, 64);
    rt->clear(0, 1, 0, 1);
    DrawNode* dot = DrawNode::create();
    dot->drawSolidCircle(Vec2(32, 32), 20, 0, 30, Color4B(0, 0, 0, 0));
    rt->begin();
    rt->visitNode(dot);
    rt->end();
    Image* image = rt->newImage();
    Color4B p;
    ASSERT_TRUE(image->getPixel(32, 32, p));
    EXPECT_EQ(p, Color4B(0, 255, 0, 255));
    image->release();
}

TEST(RenderTexture, RejectsSizesItCannotHold) {
    headless::Harness harness(Size(320, 240));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(100000, 10), nullptr);
    RenderTexture* rt = RenderTexture::create(12, 34, Texture2D::PixelFormat::RGBA8888);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(12, 34));
}

std::string tempPath(const std::string& name) {
    return bdtest::uniqueTempPath("pixels_" + name);
}

TEST(RenderTexture, SavedPngReadsBackByteIdentical) {
    headless::Harness harness(Size(320, 240));
    // Held across frames: the autorelease pool drains at the end of every step.
    RefPtr<RenderTexture> rt = RenderTexture::create(97, 61);
    rt->clear(0.2f, 0.4f, 0.6f, 0.5f);
    // Translucent and opaque strokes of several colours give many distinct pixels.
    DrawNode* shapes = DrawNode::create();
    for (int i = 0; i < 12; ++i) {
        shapes->drawSegment(
            Vec2(float(i * 8), 0), Vec2(float(96 - i * 5), 60), 2.5f,
            Color4B(uint8_t(i * 20), uint8_t(255 - i * 17), 90, uint8_t(30 + i * 18)));
    }
    shapes->drawDot(Vec2(48, 30), 9, Color4B(250, 250, 10, 255));
    rt->begin();
    rt->visitNode(shapes);
    rt->end();

    const std::string path = tempPath("roundtrip.png");
    std::remove(path.c_str());
    int calls = 0;
    bool reported = false;
    std::string reportedPath;
    ASSERT_TRUE(rt->saveToFile(path, [&](bool success, const std::string& fullPath) {
        ++calls;
        reported = success;
        reportedPath = fullPath;
    }));
    EXPECT_EQ(calls, 0) << "the report comes on the next frame";
    harness.step();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(reported);
    EXPECT_EQ(reportedPath, path);

    Image* original = rt->newImage();
    auto* loaded = new Image();
    ASSERT_TRUE(loaded->initWithImageFile(path));
    EXPECT_EQ(loaded->getWidth(), 97);
    EXPECT_EQ(loaded->getHeight(), 61);
    EXPECT_TRUE(loaded->getBytes() == original->getBytes());
    loaded->release();
    original->release();
}

TEST(RenderTexture, FailedSaveIsReportedAsFailure) {
    headless::Harness harness(Size(320, 240));
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
    for (const std::string& path : {std::string("/nonexistent-dir/sub/photo.png"), std::string()}) {
        int calls = 0;
        bool reported = true;
        EXPECT_FALSE(rt->saveToFile(path, [&](bool success, const std::string&) {
            ++calls;
            reported = success;
        }));
        harness.step();
        EXPECT_EQ(calls, 1) << path;
        EXPECT_FALSE(reported) << path;
    }
}

TEST(RenderTexture, ContentPersistsAndIsDrawnAsANode) {
    headless::Harness harness(Size(320, 240));
    RenderTexture* source = RenderTexture::create(20, 10);
    source->clear(0, 0, 1, 1);
    // Shown centred on its position (anchor 0.5) inside another texture.
    source->setPosition(30, 20);
    RenderTexture* target = RenderTexture::create(60, 40);
    target->clear(1, 1, 1, 1);
    target->begin();
    target->visitNode(source);
    target->end();
    Image* image = target->newImage();
    Color4B p;
    // (30, 20) y up is row 40 - 20 = 20.
    ASSERT_TRUE(image->getPixel(30, 20, p));
    EXPECT_EQ(p, Color4B(0, 0, 255, 255));
    ASSERT_TRUE(image->getPixel(19, 20, p));
    EXPECT_EQ(p, Color4B(255, 255, 255, 255));
    ASSERT_TRUE(image->getPixel(21, 20, p));
    EXPECT_EQ(p, Color4B(0, 0, 255, 255));
    image->release();
}

}  // namespace
