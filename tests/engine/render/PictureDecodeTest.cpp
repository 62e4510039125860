// Picture files decode row by row to exactly the pixels cairo's own reader gives, in every
// PNG colour kind and for every picture of the content pack; damaged bytes give nothing.
// Pictures asked for ahead are read and decoded on the decode threads and then cost
// their first use nothing. Textures of picture files decode their pixels on first use; a file
// whose chunks are sound but whose image data does not inflate is logged then and shows nothing.
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "render/DecodeWorker.h"
#include "render/PictureDecode.h"
#include "render/PictureMemory.h"
#include "support/UniqueTestDir.h"

using namespace engine;

namespace {

// One row of the table of PNG varieties that writePng can produce. The name only labels failure
// messages. The colour is a PNG_COLOR_TYPE value and the depth is bits per sample, so the two must
// be a pair that PNG allows. A transparent key belongs only to kinds without an alpha channel,
// because PNG has no tRNS chunk for the others.
struct PngKind {
    const char* name;
    int colour;
    int depth;
    bool interlaced;
    bool transparentKey;  // a tRNS chunk
};

// A PNG of that kind with varied colours and alphas (every alpha from 0 to 255 appears).
std::vector<uint8_t> writePng(const PngKind& kind, int width, int height) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The write structures are then
    // destroyed and an empty vector tells the caller that no picture was made.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // Everything libpng writes is appended to `out`, which reaches the callback as the io pointer.
    // No flush function is needed for memory.
    png_set_write_fn(
        png, &out,
        [](png_structp write, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(write));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.depth, kind.colour,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    std::vector<png_byte> paletteAlpha(16);
    // The palette has 16 entries even at depth 8, which is why the samples below are kept under
    // 16. The alphas step by 17, so entry 0 is fully transparent and entry 15 is 15 * 17 = 255,
    // opaque.
    if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 16; ++i) {
            palette[size_t(i)] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 7)};
            paletteAlpha[size_t(i)] = png_byte(i * 17);
        }
        png_set_PLTE(png, info, palette.data(), 16);
    }
    png_color_16 key{};
    // For a palette the chunk carries one alpha per entry. For grey and RGB it names a single
    // colour that counts as transparent. Grey level 1 exists at depth 2, where pixel (1, 0) has
    // the value 37 and 37 % 4 = 1, so that pixel comes out transparent.
    if (kind.transparentKey) {
        if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, paletteAlpha.data(), 16, nullptr);
        } else {
            key.gray = 1;
            key.red = 3;
            key.green = 5;
            key.blue = 7;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // Palette indices and plain grey levels both take one sample per pixel, so they share the last
    // case.
    const int channels = kind.colour == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : kind.colour == PNG_COLOR_TYPE_RGB        ? 3
                         : kind.colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    const int bitsPerPixel = channels * kind.depth;
    // A row is rounded up to whole bytes: 37 pixels of 1 bit need (37 + 7) / 8 = 5 bytes. The rows
    // start zeroed, which the OR for small depths below relies on.
    std::vector<std::vector<png_byte>> rows(
        size_t(height), std::vector<png_byte>(size_t(width * bitsPerPixel + 7) / 8));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The sample is a fixed function of place and channel, so each run writes the same
                // picture. For x 2, y 3, channel 1 it is 74 + 33 + 71 + 6 = 184.
                const unsigned value = unsigned(x * 37 + y * 11 + c * 71 + (x * y) % 13);
                const unsigned maximum = (1u << kind.depth) - 1;
                // A palette sample is an index and must stay inside the 16 entries; other samples
                // wrap at the full range of their depth.
                const unsigned sample =
                    kind.colour == PNG_COLOR_TYPE_PALETTE ? value % 16 : value % (maximum + 1);
                const size_t bit = size_t(x * channels + c) * size_t(kind.depth);
                std::vector<png_byte>& row = rows[size_t(y)];
                // PNG stores 16-bit samples with the high byte first.
                if (kind.depth == 16) {
                    row[bit / 8] = png_byte(sample >> 8);
                    row[bit / 8 + 1] = png_byte(sample);
                } else if (kind.depth == 8) {
                    row[bit / 8] = png_byte(sample);
                } else {
                    // Samples smaller than a byte are packed from the high bits down. At depth 2,
                    // pixel 1 starts at bit 2 and is shifted by 8 - 2 - 2 = 4. The OR keeps the
                    // neighbours already in the byte.
                    row[bit / 8] |= png_byte(sample << (8 - kind.depth - int(bit % 8)));
                }
            }
        }
    }
    // png_write_image wants the whole picture as row pointers and makes the Adam7 passes itself
    // when the header asks for them. The pointers stay good because `rows` is not resized after
    // this.
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The read position in a PNG held in memory, passed to cairo's stream callback as its closure. It
// only points at the bytes, so they must outlive the read.
struct Cursor {
    const std::vector<uint8_t>* bytes;
    size_t offset = 0;
};

// What cairo's own reader makes of the bytes, as ARGB32 pixels (empty when it fails).
std::vector<uint32_t> cairoPixels(const std::vector<uint8_t>& bytes, int& width, int& height) {
    Cursor cursor{&bytes};
    cairo_surface_t* read = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* at = static_cast<Cursor*>(closure);
            // The offset never passes the size, so this subtraction cannot wrap. A request beyond
            // the end is an error and not a short read, which is how cairo learns that a file is
            // cut.
            if (length > at->bytes->size() - at->offset)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, at->bytes->data() + at->offset, length);
            at->offset += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &cursor);
    std::vector<uint32_t> pixels;
    // On failure cairo returns a surface in an error state, not null. The pixels then stay empty,
    // the width and height keep the caller's values, and the surface is still destroyed below.
    if (cairo_surface_status(read) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(read);
        height = cairo_image_surface_get_height(read);
        // Cairo leaves the top byte of RGB24 pixels undefined. It is set to 255 here so that they
        // compare equal to the decoder's ARGB32 pixels, which store that alpha.
        const bool opaque = cairo_image_surface_get_format(read) == CAIRO_FORMAT_RGB24;
        cairo_surface_flush(read);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read));
            for (int x = 0; x < width; ++x)
                pixels.push_back(opaque ? (row[x] | 0xff000000u) : row[x]);
        }
    }
    cairo_surface_destroy(read);
    return pixels;
}

// The decoder's pixels, advanced `rowsPerStep` rows at a time (0: all at once).
std::vector<uint32_t> decodedPixels(const std::vector<uint8_t>& bytes, int rowsPerStep) {
    PngRowDecoder decoder(bytes);
    // With zero this loop is skipped and take() has to do the whole decode. Otherwise the decoder
    // is driven until it says it is done, and the step limit keeps one that never finishes from
    // hanging the test.
    if (rowsPerStep > 0) {
        int steps = 0;
        while (!decoder.isDone() && steps++ < 100000)
            decoder.advance(1);
    }
    // take() hands the surface over, so it is destroyed here after copying. Null means the decode
    // failed and gives an empty vector, the same sign of failure that cairoPixels uses.
    cairo_surface_t* surface = decoder.take();
    std::vector<uint32_t> pixels;
    if (!surface)
        return pixels;
    // The copy below reads four bytes per pixel, and the comparison with cairo only means
    // something in this format.
    EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
    const int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + width);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

// Checks one PNG against cairo twice, decoded at once and then in steps. The ASSERTs leave only
// this function, so a caller that loops over pictures goes on to the next one.
void expectSamePixels(const std::vector<uint8_t>& bytes, const std::string& what) {
    int width = 0, height = 0;
    const std::vector<uint32_t> expected = cairoPixels(bytes, width, height);
    ASSERT_FALSE(expected.empty()) << what;
    const std::vector<uint32_t> whole = decodedPixels(bytes, 0);
    ASSERT_EQ(whole.size(), expected.size()) << what;
    // Comparing pixel by pixel lets the message name the place. With a width of 37, index 100 is
    // reported as pixel 26,2. The sizes were found equal above, so indexing `expected` stays in
    // range.
    for (size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(whole[i], expected[i])
            << what << " pixel " << i % size_t(width) << "," << i / size_t(width);
    }
    EXPECT_EQ(decodedPixels(bytes, 1), expected) << what << ", a row per step";
}

}  // namespace

// The same PNG with its image data joined into one chunk, changed by `change`, and every
// length and checksum made right again: damage only inflating can find.
std::vector<uint8_t> withImageData(const std::vector<uint8_t>& png,
                                   void (*change)(std::vector<uint8_t>&)) {
    // Reads a big-endian 32-bit number, the form of PNG chunk lengths.
    auto word = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               uint32_t(png[at + 3]);
    };
    // Appends one chunk: length, type, data, checksum. The length counts the data alone, while the
    // checksum covers type and data, so it starts 4 bytes after the chunk's start and runs for
    // length + 4 bytes.
    auto chunk = [](std::vector<uint8_t>& out, const char* type, const uint8_t* data,
                    size_t length) {
        const size_t start = out.size();
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(length >> shift));
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data, data + length);
        const uLong crc = crc32(0L, out.data() + start + 4, uInt(length + 4));
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(crc >> shift));
    };
    std::vector<uint8_t> out(png.begin(), png.begin() + 8), data;
    // Walks the chunks after the 8-byte signature. Each takes 12 bytes besides its data: 4 for the
    // length, 4 for the type and 4 for the checksum. The lengths in `png` are trusted, so the
    // input must have its chunk structure intact, although its checksums may be wrong.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = word(at);
        const char* type = reinterpret_cast<const char*>(png.data() + at + 4);
        const uint8_t* body = png.data() + at + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            data.insert(data.end(), body, body + length);
        } else {
            // All image data has been gathered by the time IEND arrives, so `change` runs once on
            // the complete stream. The joined IDAT goes in just before IEND and is written even
            // when `change` leaves it empty.
            if (std::memcmp(type, "IEND", 4) == 0) {
                change(data);
                chunk(out, "IDAT", data.data(), data.size());
            }
            // Other chunks are copied with a newly computed checksum, so a header edited
            // beforehand comes out consistent.
            chunk(out, type, body, length);
        }
        at += 12 + length;
    }
    return out;
}

// A width of 37 leaves the last byte of a row partly filled at depths 1, 2 and 4 (37, 74 and 148
// bits). Neither side is a multiple of 8, so the Adam7 passes end in incomplete blocks as well.
TEST(PictureDecodeTest, EveryColourKindDecodesAsCairosReader) {
    const PngKind kinds[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"rgb 8 with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"palette 4 with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 2 with a transparent level", PNG_COLOR_TYPE_GRAY, 2, false, true},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"palette 8 interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
    };
    for (const PngKind& kind : kinds) {
        const std::vector<uint8_t> bytes = writePng(kind, 37, 23);
        ASSERT_FALSE(bytes.empty()) << kind.name;
        expectSamePixels(bytes, kind.name);
    }
}

TEST(PictureDecodeTest, EveryPictureOfTheContentPackDecodesAsCairosReader) {
    size_t pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(BD_SOURCE_DIR) + "/res")) {
        if (entry.path().extension() != ".png")
            continue;
        const std::vector<uint8_t> bytes =
            FileUtils::getInstance()->getDataFromFile(entry.path().string());
        int width = 0, height = 0;
        const std::vector<uint32_t> expected = cairoPixels(bytes, width, height);
        ASSERT_EQ(decodedPixels(bytes, 0), expected) << entry.path();
        ++pictures;
    }
    // Without this a missing or nearly empty set of pictures would pass, since the loop would have
    // little to compare.
    EXPECT_GT(pictures, 100u);
}

TEST(PictureDecodeTest, DamagedBytesGiveNothing) {
    const std::vector<uint8_t> good =
        writePng({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 40, 30);
    // The signature takes 8 bytes and the header chunk's length and type another 8, so the width
    // fills bytes 16 to 19. A cut at 20 therefore keeps the width and loses the height.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
        {"empty", {}},
        {"the signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"no signature", std::vector<uint8_t>(good.begin() + 8, good.end())},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"cut in the pixels",
         std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
    };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x5a;
    damaged.emplace_back("a flipped byte in the pixels", flipped);
    std::vector<uint8_t> huge = good;
    // Width 20000 in the header (its checksum then fails too).
    huge[16] = 0;
    huge[17] = 0;
    // The width is big-endian: 0x4e * 256 + 0x20 = 19968 + 32 = 20000.
    huge[18] = 0x4e;
    huge[19] = 0x20;
    damaged.emplace_back("too wide", huge);
    // Passing the edited file through with its image data unchanged repairs the header's checksum,
    // so a wrong checksum can no longer be the reason for refusing it.
    std::vector<uint8_t> wideButSound = withImageData(huge, [](std::vector<uint8_t>&) {});
    damaged.emplace_back("too wide, checksums right", wideButSound);
    damaged.emplace_back("no image data",
                         withImageData(good, [](std::vector<uint8_t>& data) { data.clear(); }));
    for (const auto& [what, bytes] : damaged) {
        // Refused before any pixel is decoded.
        EXPECT_EQ(Texture2D::createWithPng(bytes), nullptr) << what;
        EXPECT_EQ(decodePngSurface(bytes), nullptr) << what;
        PngRowDecoder stepped(bytes);
        // A decoder given bad bytes must still reach its done state, or callers that step it until
        // then would never stop. A hundred steps are ample for a picture of 30 rows.
        for (int i = 0; i < 100 && !stepped.isDone(); ++i)
            stepped.advance(1);
        EXPECT_TRUE(stepped.isDone()) << what;
        EXPECT_EQ(stepped.take(), nullptr) << what;
    }
}

namespace {

// The texture cache is one shared instance, so the fixture empties it before and after each test
// and puts its drawing flag back. Tests start as a run that draws; those about a run that never
// draws switch the flag off themselves.
class PrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cache_->removeAllTextures();
        StrictContent::reset();
        // A drawn frame makes this a run that draws, where decoding ahead pays.
        cache_->setDrawsFrames(false);
        FrameCapture::newFrameImage(nullptr)->release();
        EXPECT_TRUE(cache_->drawsFrames());
    }
    void TearDown() override {
        cache_->removeAllTextures();
        cache_->setDrawsFrames(false);
    }
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(FileUtils::getInstance()->writeDataToFile(bytes, path));
        return path;
    }
    std::string writePicture(const std::string& name, int width, int height) {
        return writeFile(
            name, writePng({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, width, height));
    }
    // Asking a texture for its surface counts as a first use and decodes its pixels if they are
    // not there yet. Tests must therefore check hasPixels() or isDecodingAside() before calling
    // this. The copy spans the full stride, which for these ARGB32 pictures is the width.
    static std::vector<uint32_t> pixelsOf(Texture2D* texture) {
        cairo_surface_t* surface = texture->getSurface();
        cairo_surface_flush(surface);
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
        return std::vector<uint32_t>(data,
                                     data + size_t(cairo_image_surface_get_stride(surface) / 4) *
                                                size_t(cairo_image_surface_get_height(surface)));
    }

    // Members are initialised in the order they are declared, so the harness is up before the
    // cache is fetched.
    headless::Harness harness_;
    TextureCache* cache_ = TextureCache::getInstance();
    std::filesystem::path dir_ = bdtest::makeUniqueTestDir("prefetch");
};

}  // namespace

TEST_F(PrefetchTest, PicturesAreReadAndDecodedAsideAndTheirFirstUseDecodesNothing) {
    const std::string a = writePicture("a.png", 640, 400), b = writePicture("b.png", 640, 400),
                      c = writePicture("c.png", 30, 20);
    const uint64_t before = cache_->getDecodeCount();
    const uint64_t decodedOnUse = cache_->getDecodedOnUseBytes();
    // The path given twice is taken once, so four entries make three pending pictures, and the
    // decode count rises by three already at the request.
    cache_->prefetch({a, b, a, c}, 2);
    EXPECT_EQ(cache_->getPrefetchCount(), 3u);
    EXPECT_EQ(cache_->getDecodeCount(), before + 3);
    // Nothing counted on the frame that asked, however far the decode threads got...
    EXPECT_EQ(cache_->getReleasedCount(), 0u);
    EXPECT_EQ(cache_->getReleasedBytes(), 0u);
    harness_.step();
    EXPECT_EQ(cache_->getPrefetchCount(), 0u);
    // ...and from the next one on at their full size.
    EXPECT_EQ(cache_->getReleasedCount(), 3u);
    // Two pictures of 640 by 400 and one of 30 by 20, at 4 bytes a pixel: 2048000 + 2400 = 2050400
    // bytes.
    EXPECT_GE(cache_->getReleasedBytes(), size_t(2 * 640 * 400 * 4 + 30 * 20 * 4));

    Texture2D* ahead = cache_->addImage(a);
    ASSERT_NE(ahead, nullptr);
    // The texture is made from the picture read ahead, so asking for it adds no decode.
    EXPECT_EQ(cache_->getDecodeCount(), before + 3);
    EXPECT_EQ(ahead->getPixelsWide(), 640);
    EXPECT_EQ(ahead->getPath(), a);
    EXPECT_TRUE(ahead->isDecodingAside());
    // Taken from the thread at the first use only: what a frame draws never depends on
    // how far the thread got.
    EXPECT_FALSE(ahead->hasPixels());
    const std::vector<uint32_t> pixels = pixelsOf(ahead);
    EXPECT_FALSE(ahead->isDecodingAside());
    // The pixels came from the work done aside, so none of their bytes count as decoded on use.
    EXPECT_EQ(cache_->getDecodedOnUseBytes(), decodedOnUse);
    // The same pixels as a picture decoded when asked for, in a run that never draws.
    cache_->removeAllTextures();
    cache_->setDrawsFrames(false);
    Texture2D* now = cache_->addImage(a);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->isDecodingAside());
    EXPECT_EQ(pixelsOf(now), pixels);
    EXPECT_GT(cache_->getDecodedOnUseBytes(), decodedOnUse);
}

TEST_F(PrefetchTest, PicturesInUseOrKeptAreNotReadAgain) {
    const std::string first = writePicture("first.png", 600, 600),
                      second = writePicture("second.png", 50, 50);
    // The expected total, fixed beforehand: one decode for adding the second picture and one for
    // reading the first ahead. Neither batch may add more, because the second picture is in use
    // and the first is kept after the first request.
    const uint64_t decodes = cache_->getDecodeCount() + 2;
    Texture2D* texture = cache_->addImage(second);
    ASSERT_NE(texture, nullptr);
    cache_->prefetch({first, second}, 100);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    EXPECT_EQ(cache_->addImage(second), texture);
    cache_->prefetch({first, second}, 1);
    harness_.step();
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    EXPECT_TRUE(cache_->isKept(first));
}

TEST_F(PrefetchTest, ANewBatchFirstLetsGoOfTexturesOnlyTheCacheHolds) {
    const std::string shown = writePicture("shown.png", 64, 64),
                      left = writePicture("left.png", 64, 64),
                      next = writePicture("next.png", 64, 64);
    // The RefPtr is what sets this texture apart. After the step below, the other one is held by
    // the cache alone.
    RefPtr<Texture2D> held = cache_->addImage(shown);
    ASSERT_NE(cache_->addImage(left), nullptr);
    // The frame's autorelease pool lets go of the new textures.
    harness_.step();
    cache_->prefetch({next}, 10);
    EXPECT_NE(cache_->getTextureForKey(left), nullptr) << "let go of in the frame that asked";
    // Textures that only the cache holds go at the step after the request, not during it. The next
    // checks show that `left` has moved from the textures to the kept pictures, while the held one
    // is still the same object.
    harness_.step();
    EXPECT_EQ(cache_->getTextureForKey(left), nullptr);
    EXPECT_TRUE(cache_->isKept(left)) << "taken back without a decode if wanted again";
    EXPECT_EQ(cache_->getTextureForKey(shown), held.get());
    EXPECT_TRUE(cache_->isKept(next));
}

TEST_F(PrefetchTest, PicturesTakenOrLetGoOfInEveryStateOfTheirDecodeAside) {
    std::vector<std::string> paths;
    // Every picture has its own width, 200 to 223, so pixels handed to the wrong texture would
    // differ in number too.
    for (int i = 0; i < 24; ++i)
        paths.push_back(writePicture("aside" + std::to_string(i) + ".png", 200 + i, 150));
    // The reference: a decode at once on this thread. The 150 is the height all of these pictures
    // are written with.
    auto decodedNow = [](const std::string& path) {
        cairo_surface_t* whole = decodePngSurface(FileUtils::getInstance()->getDataFromFile(path));
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(whole));
        std::vector<uint32_t> pixels(
            data, data + size_t(cairo_image_surface_get_stride(whole) / 4) * 150);
        cairo_surface_destroy(whole);
        return pixels;
    };
    // First while the thread is at work (each picture queued, being decoded or done), then
    // once it is idle; every other picture is let go of undrawn.
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "thread idle" : "thread at work");
        cache_->prefetch(paths, 1);
        harness_.step();
        ASSERT_EQ(cache_->getReleasedCount(), paths.size());
        if (waitFirst)
            DecodeWorker::get().waitIdle();
        // Twelve of the 24 pictures are taken and compared. The other twelve are dropped by
        // removeAllTextures() in whatever state their decode has reached, which also empties the
        // cache so that the second pass really reads ahead again.
        for (size_t i = 0; i < paths.size(); i += 2) {
            Texture2D* texture = cache_->addImage(paths[i]);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(pixelsOf(texture), decodedNow(paths[i])) << paths[i];
        }
        cache_->removeAllTextures();
    }
    // Decodes that were let go of may still be running, so the test waits for them before it ends.
    DecodeWorker::get().waitIdle();
}

TEST_F(PrefetchTest, TexturesOnlyTheCacheHoldsGiveTheirPixelsBackWhenTheBudgetIsShort) {
    constexpr size_t PIXELS = 64 * 64 * 4;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(writePicture("idle" + std::to_string(i) + ".png", 64, 64));
    std::vector<Texture2D*> textures;
    std::vector<std::vector<uint32_t>> pixels;
    for (const std::string& path : paths) {
        textures.push_back(cache_->addImage(path));
        ASSERT_NE(textures.back(), nullptr);
        // All four are decoded here, so each has pixels it could give back.
        pixels.push_back(pixelsOf(textures.back()));
    }
    RefPtr<Texture2D> shown = textures[0];
    // Drawn into: its pixels are no file's any more.
    RefPtr<Texture2D> drawnInto = textures[1];
    drawnInto->markChanged();
    harness_.step();
    // Only textures 2 and 3 are idle, since the other two are held by RefPtrs. The total lies
    // between two and three pictures' worth, 32768 to 49152 bytes.
    EXPECT_GE(cache_->getIdleBytes(), 2 * PIXELS);
    EXPECT_LT(cache_->getIdleBytes(), 3 * PIXELS);
    const std::vector<uint64_t> versions = {textures[2]->getContentVersion(),
                                            textures[3]->getContentVersion()};

    PictureMemory& memory = PictureMemory::get();
    // The budget is shared by the whole process and is put back below. The checks in between are
    // EXPECTs, so that happens even when one of them fails. The room left for idle textures is one
    // and a half pictures, 24576 bytes: one of 16384 fits and two do not.
    const size_t budget = memory.getBudgetBytes();
    // The textures in use count in the budget first.
    memory.setBudgetBytes(memory.getDrawnBytes() + memory.getInUseBytes() + PIXELS * 3 / 2);
    // One of the two idle ones gave its pixels back; the others kept theirs.
    EXPECT_LE(cache_->getIdleBytes(), PIXELS * 3 / 2);
    EXPECT_TRUE(shown->hasPixels());
    EXPECT_TRUE(drawnInto->hasPixels());
    const int kept = int(textures[2]->hasPixels()) + int(textures[3]->hasPixels());
    EXPECT_EQ(kept, 1);
    memory.setBudgetBytes(budget);

    // Still the cache's texture under its path, decoded again when drawn, to the same
    // pixels under the same content version (what drawn copies were made from).
    Texture2D* given = textures[2]->hasPixels() ? textures[3] : textures[2];
    // Which of the two gave way is left open, so the index is worked out. `versions` starts at
    // texture 2, hence the `index - 2` further down.
    const size_t index = given == textures[2] ? 2 : 3;
    EXPECT_EQ(cache_->addImage(paths[index]), given);
    const uint64_t decodes = cache_->getDecodeCount();
    // Asked for ahead in a run that draws: decoded on the decode thread, no file read.
    cache_->prefetch({paths[index]}, 1);
    harness_.step();
    EXPECT_TRUE(given->isDecodingAside());
    EXPECT_EQ(pixelsOf(given), pixels[index]);
    EXPECT_EQ(given->getContentVersion(), versions[index - 2]);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
}

TEST_F(PrefetchTest, MissingAndDamagedFilesAreLeftToTheirUse) {
    std::vector<uint8_t> damaged =
        writePng({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 30, 30);
    damaged.resize(damaged.size() / 2);
    const std::string broken = writeFile("broken.png", damaged);
    const std::string nowhere = (dir_ / "nowhere.png").string();
    {
        // This capture ends with the block, so the one below sees only what using the files
        // reports.
        LogCapture logs;
        // A missing file, a cut one and an empty path must all pass in silence. The missing one
        // must not be marked as known missing either, since its real use still has to report it.
        cache_->prefetch({nowhere, broken, ""}, 1);
        for (int i = 0; i < 5; ++i)
            harness_.step();
        EXPECT_TRUE(logs.lines().empty());
        EXPECT_EQ(StrictContent::missingCount(), 0u);
        EXPECT_FALSE(cache_->isKnownMissing(nowhere));
    }
    // Their use reports them as it always does, once each.
    LogCapture logs;
    EXPECT_EQ(cache_->addImage(broken), nullptr);
    EXPECT_EQ(cache_->addImage(broken), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("broken.png"), std::string::npos);
    EXPECT_EQ(cache_->addImage(nowhere), nullptr);
    // The count was cleared in SetUp and only the absent file raises it. The damaged one gets a
    // log line but is not counted as missing.
    EXPECT_EQ(StrictContent::missingCount(), 1u);
}

TEST_F(PrefetchTest, ARunThatNeverDrawsOnlyReadsThePicturesAhead) {
    cache_->setDrawsFrames(false);
    const std::string a = writePicture("a.png", 640, 400), b = writePicture("b.png", 300, 200);
    const uint64_t decodedOnUse = cache_->getDecodedOnUseBytes();
    cache_->prefetch({a, b}, 1);
    harness_.step();
    ASSERT_EQ(cache_->getReleasedCount(), 2u);
    // What is kept is the files' bytes, far less than their pixels.
    EXPECT_LT(cache_->getReleasedBytes(), size_t(640 * 400 * 4 + 300 * 200 * 4) / 4);
    // The smaller picture is added but never drawn, so it adds nothing to the bytes decoded on use
    // that are checked below.
    EXPECT_FALSE(cache_->addImage(b)->isDecodingAside());
    const uint64_t decodes = cache_->getDecodeCount();
    Texture2D* texture = cache_->addImage(a);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache_->getDecodeCount(), decodes);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->getContentSize(), Size(640, 400));
    EXPECT_EQ(cache_->getDecodedOnUseBytes(), decodedOnUse);
    // Drawn after all: decoded then, to the same pixels as a decode at once.
    const std::vector<uint32_t> pixels = pixelsOf(texture);
    // Exactly one picture's pixels, 640 * 400 * 4 = 1024000 bytes.
    EXPECT_EQ(cache_->getDecodedOnUseBytes(), decodedOnUse + 640 * 400 * 4);
    cairo_surface_t* whole = decodePngSurface(FileUtils::getInstance()->getDataFromFile(a));
    ASSERT_NE(whole, nullptr);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(whole));
    EXPECT_EQ(pixels, std::vector<uint32_t>(data, data + 640 * 400));
    cairo_surface_destroy(whole);
}

TEST_F(PrefetchTest, TexturesHoldTheFileUntilThePixelsAreUsedAndCountWhatTheyHold) {
    cache_->setDrawsFrames(false);
    const std::string path = writePicture("lazy.png", 256, 128);
    Texture2D* texture = cache_->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(texture->getPixelsWide(), 256);
    EXPECT_EQ(texture->getPixelsHigh(), 128);
    const size_t fileBytes = texture->getMemoryBytes();
    EXPECT_GT(fileBytes, 0u);
    EXPECT_LT(fileBytes, size_t(256 * 128 * 4));
    // The cache was emptied in SetUp, so its total is this single texture.
    EXPECT_EQ(cache_->getTextureBytes(), fileBytes);
    const uint64_t version = texture->getContentVersion();

    // Every way to the pixels decodes them: drawing, a tinted copy, a straight copy.
    Image* image = texture->newImage();
    EXPECT_TRUE(texture->hasPixels());
    // The file's bytes stay held next to the 131072 bytes of pixels, so decoding adds to the
    // memory counted and does not replace it.
    EXPECT_EQ(texture->getMemoryBytes(), size_t(256 * 128 * 4) + fileBytes);
    EXPECT_EQ(texture->getContentVersion(), version) << "decoding is no change of content";
    EXPECT_EQ(image->getWidth(), 256);
    image->release();
    Texture2D* tinted = cache_->addImage(writePicture("tinted.png", 8, 8));
    ASSERT_NE(tinted, nullptr);
    // This texture has had no other use, so the tinted copy alone must have caused the decode.
    EXPECT_NE(tinted->getModulatedSurface(Color3B(255, 0, 0), 128), nullptr);
    EXPECT_TRUE(tinted->hasPixels());
}

TEST_F(PrefetchTest, PictureDataThatDoesNotInflateIsLoggedOnceAndShowsNothing) {
    const std::vector<uint8_t> good =
        writePng({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 40, 30);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"cut",
         withImageData(good, [](std::vector<uint8_t>& data) { data.resize(data.size() / 2); })},
        {"garbled", withImageData(good,
                                  [](std::vector<uint8_t>& data) {
                                      // Starting at index 2 leaves the two-byte zlib header whole,
                                      // so the damage lies in the compressed data behind it.
                                      for (size_t i = 2; i < data.size(); i += 3)
                                          data[i] = uint8_t(data[i] ^ 0xa5);
                                  })},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Only inflating finds this damage.
        ASSERT_EQ(decodePngSurface(bytes), nullptr);
        const std::string path = writeFile(std::string(what) + ".png", bytes);
        // The capture starts after the direct decode above, so only lines caused by the texture
        // are counted.
        LogCapture logs;
        Texture2D* texture = cache_->addImage(path);
        ASSERT_NE(texture, nullptr);
        // The size comes from the header, which is sound. That is why the texture can be made,
        // with nothing logged, before the damage is found.
        EXPECT_EQ(texture->getContentSize(), Size(40, 30));
        EXPECT_TRUE(logs.lines().empty());
        const std::vector<uint32_t> pixels = pixelsOf(texture);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(path), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(pixels, std::vector<uint32_t>(pixels.size(), 0u));
        // Using the texture again, as it is or tinted, must not log a second line.
        pixelsOf(texture);
        texture->getModulatedSurface(Color3B(10, 20, 30), 200);
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(StrictContent::missingCount(), 0u);
    }
    // Decoded ahead in a drawing run, the same: one line, and nothing shown.
    const std::string ahead = writeFile("ahead.png", cases[1].second);
    // The capture covers the request, the steps and the first use together, so the single line is
    // counted wherever along that path it is written.
    LogCapture logs;
    cache_->prefetch({ahead}, 1);
    for (int i = 0; i < 3; ++i)
        harness_.step();
    Texture2D* texture = cache_->addImage(ahead);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(pixelsOf(texture), std::vector<uint32_t>(40 * 30, 0u));
    EXPECT_EQ(logs.lines().size(), 1u);
}
