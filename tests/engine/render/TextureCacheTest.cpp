// The picture cache keeps released pictures up to a byte budget: taken back without a
// decode, oldest dropped first, never taken back once drawn into.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

// An 8 x 8 picture of one colour (256 bytes of pixels once loaded).
std::string writeSquare(const std::string& name, uint8_t red) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 3] = 255;
    }
    const std::string path = bdtest::uniqueTempPath("texcache_" + name);
    Image* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 8, 8));
    EXPECT_TRUE(image->saveToFile(path));
    image->release();
    return path;
}

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { cache_->removeAllTextures(); }
    void TearDown() override {
        cache_->setReleasedBudgetBytes(TextureCache::DEFAULT_RELEASED_BUDGET_BYTES);
        cache_->removeAllTextures();
    }
    // New textures are held by the frame's autorelease pool until the frame ends.
    void letGo() {
        harness_.step();
        cache_->removeUnusedTextures();
    }
    // Loads and lets go of the picture, leaving it among the released ones.
    void loadAndRelease(const std::string& path) {
        ASSERT_NE(cache_->addImage(path), nullptr);
        letGo();
    }
    headless::Harness harness_;
    TextureCache* cache_ = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, ReleasedPictureComesBackWithoutADecode) {
    const std::string path = writeSquare("revive.png", 200);
    Texture2D* first = cache_->addImage(path);
    ASSERT_NE(first, nullptr);
    const uint64_t decodes = cache_->getDecodeCount();
    letGo();
    EXPECT_EQ(cache_->getTextureCount(), 0u);
    EXPECT_EQ(cache_->getReleasedCount(), 1u);
    EXPECT_EQ(cache_->getReleasedBytes(), first->getMemoryBytes());
    EXPECT_EQ(cache_->getTextureForKey(path), nullptr);

    EXPECT_EQ(cache_->addImage(path), first);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    EXPECT_EQ(cache_->getTextureCount(), 1u);
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    EXPECT_EQ(cache_->getReleasedBytes(), 0u);
}

TEST_F(TextureCacheTest, TexturesInUseStayAndOnlyUnusedOnesAreReleased) {
    const std::string kept = writeSquare("kept.png", 10);
    const std::string unused = writeSquare("unused.png", 20);
    RefPtr<Texture2D> holder(cache_->addImage(kept));
    ASSERT_TRUE(holder);
    ASSERT_NE(cache_->addImage(unused), nullptr);
    letGo();
    EXPECT_EQ(cache_->getTextureForKey(kept), holder.get());
    EXPECT_EQ(cache_->getTextureCount(), 1u);
    EXPECT_EQ(cache_->getReleasedCount(), 1u);
}

TEST_F(TextureCacheTest, OverTheBudgetTheOldestReleasedGoesFirst) {
    const std::string a = writeSquare("a.png", 1), b = writeSquare("b.png", 2),
                      c = writeSquare("c.png", 3);
    // Room for two 8 x 8 pictures, not three.
    cache_->setReleasedBudgetBytes(2 * 8 * 8 * 4 + 100);
    loadAndRelease(a);
    loadAndRelease(b);
    // Taking b back and letting it go again makes it the newest.
    loadAndRelease(b);
    loadAndRelease(c);
    EXPECT_EQ(cache_->getReleasedCount(), 2u);
    uint64_t decodes = cache_->getDecodeCount();
    ASSERT_NE(cache_->addImage(b), nullptr);
    ASSERT_NE(cache_->addImage(c), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    ASSERT_NE(cache_->addImage(a), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes + 1);

    // Lowering the budget frees the oldest at once.
    letGo();
    EXPECT_EQ(cache_->getReleasedCount(), 2u);
    cache_->setReleasedBudgetBytes(8 * 8 * 4);
    EXPECT_EQ(cache_->getReleasedCount(), 1u);
    EXPECT_LE(cache_->getReleasedBytes(), size_t(8 * 8 * 4));
}

TEST_F(TextureCacheTest, BudgetZeroFreesAtOnce) {
    cache_->setReleasedBudgetBytes(0);
    const std::string path = writeSquare("zero.png", 50);
    loadAndRelease(path);
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    EXPECT_EQ(cache_->getReleasedBytes(), 0u);
    const uint64_t decodes = cache_->getDecodeCount();
    ASSERT_NE(cache_->addImage(path), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes + 1);
}

TEST_F(TextureCacheTest, PictureDrawnIntoIsNeverTakenBackStale) {
    const std::string path = writeSquare("drawn.png", 90);
    // Drawn into while in use: freed, not kept, when let go.
    Texture2D* texture = cache_->addImage(path);
    ASSERT_NE(texture, nullptr);
    texture->markChanged();
    letGo();
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    uint64_t decodes = cache_->getDecodeCount();
    ASSERT_NE(cache_->addImage(path), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes + 1);

    // Drawn into while released, through a pointer kept elsewhere: decoded afresh.
    Texture2D* stray = cache_->addImage(path);
    letGo();
    ASSERT_EQ(cache_->getReleasedCount(), 1u);
    stray->markChanged();
    decodes = cache_->getDecodeCount();
    ASSERT_NE(cache_->addImage(path), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes + 1);
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
}

TEST_F(TextureCacheTest, LowMemoryAndRemoveAllEmptyTheReleasedPictures) {
    const std::string a = writeSquare("low_a.png", 5), b = writeSquare("low_b.png", 6);
    loadAndRelease(a);
    RefPtr<Texture2D> held(cache_->addImage(b));
    cache_->removeReleasedTextures();
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    EXPECT_EQ(cache_->getReleasedBytes(), 0u);
    EXPECT_EQ(cache_->getTextureForKey(b), held.get());
    const uint64_t decodes = cache_->getDecodeCount();
    ASSERT_NE(cache_->addImage(a), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes + 1);

    held.reset();
    letGo();
    EXPECT_EQ(cache_->getReleasedCount(), 2u);
    cache_->removeAllTextures();
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    EXPECT_EQ(cache_->getTextureCount(), 0u);
}

}  // namespace
