// The decode threads: files read and checked before any picture is decoded, pictures
// decoded in the order asked, cancelled jobs skipped or their pixels freed; the pixels of a
// picture file are the same whichever thread read and decoded it and whenever its first
// use came; a damaged file is logged once, drawn as a missing picture and remembered.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "render/DecodeWorker.h"
#include "render/PictureDecode.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

// A PNG of noisy pixels (every alpha appears), hard to compress so that large ones take a
// while to decode.
std::vector<uint8_t> noisyPng(int width, int height, uint32_t seed) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    uint32_t state = seed * 2654435761u + 1;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t alpha = (state >> 24) & 0xff;
            // Premultiplied: no channel above the alpha.
            const uint32_t r = alpha ? ((state >> 16) & 0xff) % (alpha + 1) : 0;
            const uint32_t g = alpha ? ((state >> 8) & 0xff) % (alpha + 1) : 0;
            row[x] = (alpha << 24) | (r << 16) | (g << 8) | (alpha / 2);
        }
    }
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* chunk, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), chunk, chunk + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::vector<uint32_t> pixelsOf(cairo_surface_t* surface) {
    if (!surface)
        return {};
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    return std::vector<uint32_t>(data, data + size_t(cairo_image_surface_get_stride(surface) / 4) *
                                                  size_t(cairo_image_surface_get_height(surface)));
}

// Polls until `done` holds; false after ten seconds.
bool eventually(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class DecodeWorkerTest : public ::testing::Test {
  protected:
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(FileUtils::getInstance()->writeDataToFile(bytes, path));
        return path;
    }
    std::filesystem::path dir_ = bdtest::makeUniqueTestDir("decode_worker");
};

}  // namespace

TEST_F(DecodeWorkerTest, FilesAreReadFirstThenDecodedInTheOrderAsked) {
    DecodeWorker worker(1);
    const std::string blocker = writeFile("blocker.png", noisyPng(1600, 1200, 8));
    std::vector<std::string> paths = {writeFile("next.png", noisyPng(300, 200, 1))};
    for (int i = 0; i < 5; ++i)
        paths.push_back(writeFile("small" + std::to_string(i) + ".png", noisyPng(40, 30 + i, 9)));
    // The only thread kept at one picture while the others are asked for.
    std::shared_ptr<DecodeJob> first = worker.submitFile(blocker);
    ASSERT_TRUE(eventually([&] { return first->isRead(); }));
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    for (const std::string& path : paths)
        jobs.push_back(worker.submitFile(path));
    ASSERT_TRUE(eventually([&] { return jobs[0]->isFinished(); }));
    EXPECT_TRUE(first->isFinished());
    for (size_t i = 1; i < jobs.size(); ++i)
        EXPECT_TRUE(jobs[i]->isRead()) << "file " << i << " read before the next decode ended";
    ASSERT_TRUE(eventually([&] { return jobs.back()->isFinished(); }));
    for (const auto& job : jobs)
        EXPECT_TRUE(job->isFinished()) << "every picture asked before the last is done";
    EXPECT_EQ(worker.getDecodedCount(), jobs.size() + 1);
    EXPECT_EQ(worker.getThreadCount(), 1);
    EXPECT_EQ(jobs[0]->file().width, 300);
    EXPECT_EQ(jobs[1]->file().height, 30);
}

TEST_F(DecodeWorkerTest, CancelledJobsAreSkippedOrLetGoOfInEveryState) {
    DecodeWorker worker(1);
    const std::string big = writeFile("big.png", noisyPng(1600, 1200, 2));
    const std::string small = writeFile("small.png", noisyPng(64, 64, 5));
    std::shared_ptr<DecodeJob> first = worker.submitFile(big);
    ASSERT_TRUE(eventually([&] { return first->isRead(); }));
    // Asked for and let go of while the only thread is at the big one: never decoded.
    std::shared_ptr<DecodeJob> queued = worker.submitFile(small);
    queued->cancel();
    std::shared_ptr<DecodeJob> kept = worker.submitFile(small);
    ASSERT_TRUE(eventually([&] { return kept->isFinished(); }));
    EXPECT_TRUE(first->isFinished());
    EXPECT_EQ(worker.getDecodedCount(), 2u) << "the big one and the one kept";
    EXPECT_EQ(queued->take(), nullptr);
    // Let go of once done: the finished pixels are freed (the leak checker sees any left).
    first->cancel();
    EXPECT_EQ(first->take(), nullptr);
    // Let go of while read or decoded: whatever the thread makes of it is freed.
    std::shared_ptr<DecodeJob> running = worker.submitFile(big);
    ASSERT_TRUE(eventually([&] { return running->isRead(); }));
    running->cancel();
    worker.waitIdle();
    EXPECT_EQ(running->take(), nullptr);
    cairo_surface_t* surface = kept->take();
    EXPECT_EQ(cairo_image_surface_get_width(surface), 64);
    cairo_surface_destroy(surface);
}

TEST_F(DecodeWorkerTest, TakenFilesGiveTheSamePixelsWhateverTheThreadsGotTo) {
    // Taken at once (read and decoded by the taker if no thread started), while the
    // threads are at work, and once they are idle; and by a worker that never runs
    // (destroyed with the jobs still queued).
    std::vector<std::string> paths;
    std::vector<std::vector<uint32_t>> expected;
    for (int i = 0; i < 12; ++i) {
        const std::vector<uint8_t> bytes = noisyPng(90 + 7 * i, 60 + i, uint32_t(i));
        paths.push_back(writeFile("same" + std::to_string(i) + ".png", bytes));
        cairo_surface_t* whole = decodePngSurface(bytes);
        expected.push_back(pixelsOf(whole));
        cairo_surface_destroy(whole);
    }
    DecodeWorker worker(3);
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "threads idle" : "threads at work");
        std::vector<std::shared_ptr<DecodeJob>> jobs;
        for (const std::string& path : paths)
            jobs.push_back(worker.submitFile(path));
        if (waitFirst)
            worker.waitIdle();
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (i % 3 == 0) {
                EXPECT_EQ(jobs[i]->file().width, 90 + 7 * int(i));
            }
            cairo_surface_t* surface = jobs[i]->take();
            EXPECT_EQ(pixelsOf(surface), expected[i]) << paths[i];
            cairo_surface_destroy(surface);
        }
    }
    std::vector<std::shared_ptr<DecodeJob>> orphans;
    {
        DecodeWorker gone(1);
        for (const std::string& path : paths)
            orphans.push_back(gone.submitFile(path));
    }
    for (size_t i = 0; i < orphans.size(); ++i) {
        cairo_surface_t* surface = orphans[i]->take();
        EXPECT_EQ(pixelsOf(surface), expected[i]) << paths[i];
        cairo_surface_destroy(surface);
    }
}

namespace {

// The picture cache of a run that draws.
class DrawnCacheTest : public DecodeWorkerTest {
  protected:
    void SetUp() override {
        cache_->removeAllTextures();
        StrictContent::reset();
        FrameCapture::newFrameImage(nullptr)->release();
        ASSERT_TRUE(cache_->drawsFrames());
    }
    void TearDown() override {
        DecodeWorker::get().waitIdle();
        cache_->removeAllTextures();
        cache_->setDrawsFrames(false);
    }
    static std::vector<uint32_t> framePixels(Scene* scene) {
        Image* frame = FrameCapture::newFrameImage(scene);
        const auto* data = reinterpret_cast<const uint32_t*>(frame->getData());
        std::vector<uint32_t> pixels(data,
                                     data + size_t(frame->getWidth()) * size_t(frame->getHeight()));
        frame->release();
        return pixels;
    }

    headless::Harness harness_;
    TextureCache* cache_ = TextureCache::getInstance();
};

}  // namespace

TEST_F(DrawnCacheTest, PicturesReadAgainByTheirKnownSizeDecodeToTheSamePixels) {
    const std::vector<uint8_t> bytes = noisyPng(300, 200, 7);
    const std::string path = writeFile("again.png", bytes);
    cairo_surface_t* whole = decodePngSurface(bytes);
    const std::vector<uint32_t> expected = pixelsOf(whole);
    cairo_surface_destroy(whole);

    Texture2D* first = cache_->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isDecodingAside()) << "decoded alongside from its addImage on";
    EXPECT_EQ(pixelsOf(first->getSurface()), expected);
    // Forgotten (as the budget forgets released pictures): asked for again, it is a texture
    // of the size it had at once, read and decoded on the decode threads, to the same pixels;
    // and so is one asked for ahead.
    cache_->setReleasedBudgetBytes(0);
    harness_.step();
    cache_->removeUnusedTextures();
    ASSERT_EQ(cache_->getTextureForKey(path), nullptr);
    ASSERT_FALSE(cache_->isKept(path));
    for (const bool asideFirst : {false, true}) {
        SCOPED_TRACE(asideFirst ? "asked ahead, read on the threads" : "of the size known");
        if (asideFirst)
            cache_->prefetch({path}, 1);
        Texture2D* again = cache_->addImage(path);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getContentSize(), Size(300, 200));
        if (asideFirst)
            DecodeWorker::get().waitIdle();
        EXPECT_EQ(pixelsOf(again->getSurface()), expected);
        // Its file is kept to decode it again once its pixels are given back.
        EXPECT_TRUE(again->canDropPixels());
        ASSERT_TRUE(again->dropPixels());
        EXPECT_EQ(pixelsOf(again->getSurface()), expected);
        cache_->removeTextureForKey(path);
    }
    cache_->setReleasedBudgetBytes(TextureCache::DEFAULT_RELEASED_BUDGET_BYTES);
}

TEST_F(DrawnCacheTest, ADamagedFileIsLoggedOnceDrawnAsMissingAndRemembered) {
    std::vector<uint8_t> damaged = noisyPng(50, 40, 4);
    // A chunk's checksum broken: refused by the check, before any pixel is decoded.
    damaged[damaged.size() / 2] ^= 0x5a;
    const std::string path = (dir_ / "damaged.png").string();
    Scene* scene = Scene::create();
    harness_.run(scene);
    harness_.step();
    {
        // The placeholder a missing picture of that name draws.
        Sprite* missing = Sprite::create(path);
        missing->setPosition(Vec2(200, 150));
        scene->addChild(missing);
    }
    const std::vector<uint32_t> withMissing = framePixels(scene);
    scene->removeAllChildren();
    cache_->removeTextureForKey(path);
    StrictContent::reset();
    writeFile("damaged.png", damaged);

    LogCapture logs;
    cache_->prefetch({path}, 1);
    harness_.step();
    EXPECT_TRUE(logs.lines().empty()) << "left to its use";
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(200, 150));
    scene->addChild(sprite);
    EXPECT_EQ(framePixels(scene), withMissing);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("damaged.png"), std::string::npos) << logs.lines()[0];
    EXPECT_TRUE(cache_->isKnownMissing(path));
    // Remembered: neither read nor logged again, asked ahead or not.
    const uint64_t decodes = cache_->getDecodeCount();
    cache_->prefetch({path}, 1);
    harness_.step();
    EXPECT_EQ(cache_->addImage(path), nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(DrawnCacheTest, AFileDamagedAfterItWasReadIsLoggedAndDrawnTransparent) {
    const std::string path = writeFile("changed.png", noisyPng(30, 20, 6));
    ASSERT_NE(cache_->addImage(path), nullptr);
    cache_->removeTextureForKey(path);
    // Known sound and then changed on disk (a content pack is not changed under a running
    // game, but nothing stops it): the texture keeps the size it had.
    ASSERT_NE(cache_->addImage(path), nullptr);
    cache_->setReleasedBudgetBytes(0);
    harness_.step();
    cache_->removeUnusedTextures();
    cache_->setReleasedBudgetBytes(TextureCache::DEFAULT_RELEASED_BUDGET_BYTES);
    std::vector<uint8_t> cut = noisyPng(30, 20, 6);
    cut.resize(cut.size() / 2);
    writeFile("changed.png", cut);
    LogCapture logs;
    Texture2D* texture = cache_->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(30, 20));
    EXPECT_EQ(pixelsOf(texture->getSurface()), std::vector<uint32_t>(30 * 20, 0u));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("changed.png"), std::string::npos) << logs.lines()[0];
    EXPECT_FALSE(texture->canDropPixels()) << "no file that gives its pixels";
}

TEST_F(DrawnCacheTest, ARunThatNeverDrawsStartsNoDecodeThread) {
    cache_->setDrawsFrames(false);
    const int threads = DecodeWorker::get().getThreadCount();
    const std::string a = writeFile("a.png", noisyPng(64, 48, 1)),
                      b = writeFile("b.png", noisyPng(32, 24, 2));
    cache_->prefetch({a}, 1);
    harness_.step();
    Texture2D* texture = cache_->addImage(b);
    ASSERT_NE(texture, nullptr);
    cache_->removeTextureForKey(b);
    texture = cache_->addImage(b);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isDecodingAside());
    EXPECT_FALSE(cache_->addImage(a)->isDecodingAside());
    EXPECT_EQ(DecodeWorker::get().getThreadCount(), threads);
}

TEST_F(DrawnCacheTest, AScreenBuiltWhileItsFilesAreReadAheadDrawsAsOneDecodedOnUse) {
    FileUtils* files = FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setSearchPaths({std::string(BD_SOURCE_DIR) + "/res/"});
    const std::string layout = "ui/UI_WellDone.csb";
    const std::vector<std::string> pictures = LayoutLoader::picturesOf(layout);
    ASSERT_GT(pictures.size(), 3u);
    auto drawn = [&](bool drawing) {
        cache_->removeAllTextures();
        cache_->setDrawsFrames(drawing);
        Scene* scene = Scene::create();
        harness_.run(scene);
        harness_.step();
        const uint64_t decodes = cache_->getDecodeCount();
        Node* root = LayoutLoader::createNode(layout);
        EXPECT_NE(root, nullptr);
        if (root)
            scene->addChild(root);
        // Every file read once, ahead or not.
        EXPECT_EQ(cache_->getDecodeCount() - decodes, pictures.size()) << drawing;
        const std::vector<uint32_t> pixels = framePixels(scene);
        harness_.step();
        EXPECT_EQ(cache_->getDecodeCount() - decodes, pictures.size()) << drawing;
        return pixels;
    };
    LogCapture logs;
    const std::vector<uint32_t> alongside = drawn(true);
    EXPECT_EQ(drawn(false), alongside);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    EXPECT_EQ(StrictContent::missingCount(), 0u);
    files->setSearchPaths(searchPaths);
}
