// Decoding a picture file into a texture: a full-window background of the content pack
// through the straight-RGBA image (cairo's reader, then converted there and back) and
// straight into the texture's surface row by row, side by side; what reading a picture
// ahead costs the engine thread (the file read and checked, its pixels handed to the decode
// thread); and the pixels of a picture decoded there and taken at their first use.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "render/DecodeWorker.h"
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

// A frame that reads a background ahead: the file read and checked, its decode queued.
void BM_ReadAheadOneBackground(benchmark::State& state) {
    for (auto _ : state) {
        Texture2D* texture =
            Texture2D::createWithPng(FileUtils::getInstance()->getDataFromFile(BACKGROUND));
        if (!texture || !texture->decodeAside()) {
            state.SkipWithError("the background does not load");
            return;
        }
        benchmark::DoNotOptimize(texture);
        state.PauseTiming();
        // Waited for outside the timing, so that the queue never grows.
        texture->getSurface();
        texture->retain();
        texture->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAheadOneBackground)->Unit(benchmark::kMicrosecond);

// A background decoded on the decode thread and waited for at once: the decode plus the
// hand-over (against BM_DecodeBackgroundIntoSurface).
void BM_DecodeBackgroundAside(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
    for (auto _ : state) {
        Texture2D* texture = Texture2D::createWithPng(bytes);
        if (!texture || !texture->decodeAside()) {
            state.SkipWithError("the background does not load");
            return;
        }
        DecodeWorker::get().waitIdle();
        benchmark::DoNotOptimize(texture->getSurface());
        texture->retain();
        texture->release();
    }
}
BENCHMARK(BM_DecodeBackgroundAside)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
