// Decoding a picture file into a texture: a full-window background of the content pack
// through the straight-RGBA image (cairo's reader, then converted there and back) and
// straight into the texture's surface row by row, side by side; and one frame's share of
// pictures decoded ahead.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "render/PictureDecode.h"

using namespace engine;

namespace {

const std::string BACKGROUND = std::string(BD_SOURCE_DIR) + "/res/imgs/material/get/ui_bg.png";

void BM_DecodeBackgroundThroughImage(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
    for (auto _ : state) {
        auto* image = new Image();
        if (!image->initWithPngData(bytes)) {
            state.SkipWithError("the background does not decode");
            image->release();
            return;
        }
        auto* texture = Texture2D::createWithImage(image);
        benchmark::DoNotOptimize(texture);
        texture->retain();
        texture->release();
        image->release();
    }
}
BENCHMARK(BM_DecodeBackgroundThroughImage)->Unit(benchmark::kMillisecond);

void BM_DecodeBackgroundIntoSurface(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
    for (auto _ : state) {
        cairo_surface_t* surface = decodePngSurface(bytes);
        if (!surface) {
            state.SkipWithError("the background does not decode");
            return;
        }
        benchmark::DoNotOptimize(surface);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_DecodeBackgroundIntoSurface)->Unit(benchmark::kMillisecond);

// The least share of a background decoded ahead in a frame.
void BM_DecodeAheadOneFrameShare(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
    auto decoder = std::make_unique<PngRowDecoder>(bytes);
    for (auto _ : state) {
        if (decoder->isDone()) {
            state.PauseTiming();
            decoder = std::make_unique<PngRowDecoder>(bytes);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(decoder->advance(TextureCache::PREFETCH_MIN_BYTES_PER_FRAME));
    }
}
BENCHMARK(BM_DecodeAheadOneFrameShare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
