// The one budget of picture memory: textures in use, textures kept for reuse and the
// copies of drawn pictures; and the pictures drawn without a copy, resampled only where
// the frame is drawn and a band of rows at a time. (A binary of its own: the tests set the
// shared budget and count the texture cache's every texture.)
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "render/PictureMemory.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

constexpr int W = 480;
constexpr int H = 360;

void drawFrame(Renderer& renderer, Node* root) {
    renderer.beginFrame();
    renderer.clear(Color4B(0, 0, 0, 255));
    renderer.drawNode(root);
    renderer.endFrame();
}

std::vector<uint8_t> pixelsOf(Renderer& renderer) {
    Image* image = renderer.newImage();
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return pixels;
}

// A picture of colour bands, each file its own.
std::vector<uint8_t> bands(int w, int h, int seed) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t((x * 9 + seed * 40) & 0xFF);
            p[1] = uint8_t((y * 7 + seed * 70) & 0xFF);
            p[2] = uint8_t(((x / 4 + y / 4) % 2) * 200 + seed);
            p[3] = 255;
        }
    }
    return rgba;
}

class PictureMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cache_->removeAllTextures();
        budget_ = memory_.getBudgetBytes();
        root_ = Node::create();
    }
    void TearDown() override {
        memory_.setBudgetBytes(budget_);
        root_ = nullptr;
        cache_->removeAllTextures();
        std::filesystem::remove_all(dir_);
    }
    // A picture file read through the texture cache.
    Texture2D* picture(const std::string& name, int w, int h, int seed) {
        const std::vector<uint8_t> rgba = bands(w, h, seed);
        auto* image = new Image();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(image->saveToFile(path));
        image->release();
        return cache_->addImage(path);
    }
    // Three whole frames drawn while tracking damage: a copy is kept from the second.
    void drawWholeThrice(Renderer& tracked) {
        tracked.setDamageTracking(true);
        for (int frame = 0; frame < 3; ++frame) {
            tracked.invalidate();
            drawFrame(tracked, root_.get());
        }
    }
    // A turned, enlarged sprite: drawn through a resampled copy, never as a plain copy.
    Sprite* turned(Texture2D* texture, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        sprite->setRotation(9);
        sprite->setScale(1.6f);
        root_->addChild(sprite);
        return sprite;
    }

    headless::Harness harness_{Size(W, H)};
    TextureCache* cache_ = TextureCache::getInstance();
    PictureMemory& memory_ = PictureMemory::get();
    size_t budget_ = 0;
    RefPtr<Node> root_;
    std::filesystem::path dir_ = bdtest::makeUniqueTestDir("picture-memory");
};

}  // namespace

TEST_F(PictureMemoryTest, TexturesInUseLeaveThatMuchLessRoomForCopies) {
    Texture2D* texture = picture("held.png", 60, 40, 1);
    ASSERT_NE(texture, nullptr);
    turned(texture, W / 2.0f, H / 2.0f);

    // What the picture's copy takes, with room to spare.
    size_t copy = 0;
    size_t inUse = 0;
    {
        Renderer tracked(W, H);
        drawWholeThrice(tracked);
        copy = memory_.getDrawnBytes();
        // Drawn, its pixels are decoded.
        inUse = memory_.getInUseBytes();
    }
    EXPECT_GE(inUse, size_t(60 * 40 * 4));
    ASSERT_GT(copy, 0u);
    ASSERT_EQ(memory_.getDrawnBytes(), 0u);

    // The budget would hold the copy alone, not beside the texture it is drawn from.
    memory_.setBudgetBytes(inUse + copy - 1);
    Renderer tracked(W, H);
    drawWholeThrice(tracked);
    EXPECT_EQ(memory_.getDrawnBytes(), 0u);
    EXPECT_EQ(memory_.excessBytes(), 0u);
}

// A screen left hands back its textures and copies at the next screen's first frame, not
// once the next screen asks for room for copies of its own.
TEST_F(PictureMemoryTest, TheScreenLeftGivesBackItsCopiesAndTexturesAtTheNextScreensFirstFrame) {
    std::vector<Texture2D*> left = {picture("left1.png", 50, 40, 2),
                                    picture("left2.png", 50, 40, 3)};
    ASSERT_NE(left[0], nullptr);
    ASSERT_NE(left[1], nullptr);
    std::vector<Sprite*> shown = {turned(left[0], 90, 120), turned(left[1], 230, 120)};
    Renderer tracked(W, H);
    drawWholeThrice(tracked);
    ASSERT_GT(memory_.getDrawnBytes(), 0u);
    ASSERT_TRUE(left[0]->hasPixels());

    // The next screen: the old sprites gone (their textures only the cache's), new ones
    // shown, the budget just what the new screen's textures take.
    for (Sprite* sprite : shown)
        sprite->removeFromParent();
    harness_.step();
    Texture2D* next = picture("next.png", 40, 30, 4);
    ASSERT_NE(next, nullptr);
    Sprite* moving = turned(next, 160, 100);
    memory_.setBudgetBytes(memory_.getInUseBytes());
    drawFrame(tracked, root_.get());

    EXPECT_EQ(memory_.getDrawnBytes(), 0u);
    EXPECT_FALSE(left[0]->hasPixels());
    EXPECT_FALSE(left[1]->hasPixels());
    EXPECT_TRUE(next->hasPixels());
    EXPECT_EQ(cache_->getReleasedBytes(), 0u);
    // Drawn again, a texture that gave its pixels back decodes them from its file: the
    // same picture as one made from the same pixels.
    memory_.setBudgetBytes(budget_);
    moving->setTexture(left[0]);
    Renderer again(W, H);
    drawFrame(again, root_.get());
    EXPECT_TRUE(left[0]->hasPixels());
    const std::vector<uint8_t> rgba = bands(50, 40, 2);
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 50, 40));
    RefPtr<Texture2D> fresh(Texture2D::createWithImage(image));
    image->release();
    moving->setTexture(fresh.get());
    Renderer made(W, H);
    drawFrame(made, root_.get());
    EXPECT_EQ(pixelsOf(again), pixelsOf(made));
}

// A large picture with no copy (no room for one) is resampled in bands and only inside the
// damaged boxes; it matches the copy made of the whole picture, pixel for pixel.
TEST_F(PictureMemoryTest, APictureDrawnWithoutACopyMatchesItsCopyInPartAndWhole) {
    Texture2D* large = picture("large.png", 200, 150, 5);
    Texture2D* small = picture("small.png", 16, 16, 6);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    Sprite* back = turned(large, W / 2.0f, H / 2.0f);
    back->setRotation(4);
    // Over the whole frame: more rows than one band holds.
    back->setScale(2.6f);
    Sprite* mover = turned(small, 40, 40);

    // With room: kept as one copy of the whole picture, drawn from it.
    Renderer kept(W, H);
    kept.setDamageTracking(true);
    // Without room: resampled each time it is drawn.
    Renderer once(W, H);
    once.setDamageTracking(true);
    int partial = 0;
    for (const Vec2& at : {Vec2(40, 40), Vec2(150, 90), Vec2(400, 300), Vec2(300, 60)}) {
        mover->setPosition(at);
        memory_.setBudgetBytes(budget_);
        drawFrame(kept, root_.get());
        drawFrame(kept, root_.get());
        EXPECT_GT(memory_.getDrawnBytes(), 0u);
        memory_.setBudgetBytes(0);
        drawFrame(once, root_.get());
        long long area = 0;
        for (const Renderer::PixelBox& box : once.getDamage())
            area += (long long)box.w * box.h;
        partial += area < (long long)W * H ? 1 : 0;
        EXPECT_EQ(pixelsOf(once), pixelsOf(kept)) << "moved to " << at.x << "," << at.y;
    }
    EXPECT_EQ(partial, 3);
    memory_.setBudgetBytes(budget_);
}
