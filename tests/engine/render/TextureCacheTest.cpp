// The picture cache keeps released pictures up to a byte budget: taken back without a
// decode, oldest dropped first, never taken back once drawn into; and it decodes files
// straight into textures, with the pixels a decoded image gives.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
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
    loadAndRelease(a);
    // Released undecoded, a picture holds its file's bytes: room for two, not three.
    const size_t each = cache_->getReleasedBytes();
    ASSERT_GT(each, 0u);
    cache_->setReleasedBudgetBytes(2 * each + each / 2);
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
    cache_->setReleasedBudgetBytes(each + each / 2);
    EXPECT_EQ(cache_->getReleasedCount(), 1u);
    EXPECT_LE(cache_->getReleasedBytes(), each + each / 2);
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

// A PNG with or without an alpha channel, written by cairo from a surface of that format.
std::string writeGradient(const std::string& name, cairo_format_t format) {
    cairo_surface_t* surface = cairo_image_surface_create(format, 13, 7);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 13, 7);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 0.1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.5, 0.8, 0.9);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    cairo_destroy(cr);
    const std::string path = bdtest::uniqueTempPath("texcache_" + name);
    EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    return path;
}

bool samePixels(Texture2D* a, Texture2D* b) {
    cairo_surface_t* x = a->getSurface();
    cairo_surface_t* y = b->getSurface();
    cairo_surface_flush(x);
    cairo_surface_flush(y);
    if (a->getPixelsWide() != b->getPixelsWide() || a->getPixelsHigh() != b->getPixelsHigh())
        return false;
    for (int row = 0; row < a->getPixelsHigh(); ++row) {
        const unsigned char* p = cairo_image_surface_get_data(x) +
                                 size_t(row) * size_t(cairo_image_surface_get_stride(x));
        const unsigned char* q = cairo_image_surface_get_data(y) +
                                 size_t(row) * size_t(cairo_image_surface_get_stride(y));
        if (std::memcmp(p, q, size_t(a->getPixelsWide()) * 4) != 0)
            return false;
    }
    return true;
}

TEST_F(TextureCacheTest, FilesDecodeStraightIntoTexturesWithTheImagesPixels) {
    struct Case {
        const char* name;
        cairo_format_t format;
    };
    for (const Case& c :
         {Case{"alpha.png", CAIRO_FORMAT_ARGB32}, Case{"opaque.png", CAIRO_FORMAT_RGB24}}) {
        SCOPED_TRACE(c.name);
        const std::string path = writeGradient(c.name, c.format);
        Texture2D* loaded = cache_->addImage(path);
        ASSERT_NE(loaded, nullptr);
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(path));
        RefPtr<Texture2D> viaImage(Texture2D::createWithImage(image));
        image->release();
        ASSERT_TRUE(viaImage);
        EXPECT_TRUE(samePixels(loaded, viaImage.get()));
        // Every texture can be drawn into with transparency, whatever the file held.
        EXPECT_EQ(cairo_image_surface_get_format(loaded->getSurface()), CAIRO_FORMAT_ARGB32);
        // The pixels, and the file kept to decode them again.
        EXPECT_EQ(loaded->getMemoryBytes(), size_t(13 * 7 * 4) + std::filesystem::file_size(path));
    }
}

TEST_F(TextureCacheTest, AFileThatIsNoPictureIsLoggedAndRemembered) {
    const std::string path = bdtest::uniqueTempPath("texcache_broken.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("\x89PNG\r\n\x1a\nnot really", file);
    std::fclose(file);
    LogCapture logs;
    EXPECT_EQ(cache_->addImage(path), nullptr);
    EXPECT_EQ(cache_->addImage(path), nullptr);
    EXPECT_TRUE(cache_->isKnownMissing(path));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.containsFragment("is not a readable PNG"));
}

}  // namespace
