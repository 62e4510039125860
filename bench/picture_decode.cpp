// Decoding a picture file into a texture: a full-window background of the content pack
// through the straight-RGBA image (cairo's reader, then converted there and back) and
// straight into the texture's surface row by row, side by side; what reading a picture
// ahead costs the engine thread (its file queued, then the texture made of what the decode
// threads read and checked); and the pixels of a picture decoded there and taken at their first
// use.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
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

// What reading a background ahead costs the engine thread: queuing its file on the frame
// that asks, and on the next frame the texture made of what a decode thread read and
// checked (the read waited for untimed, as a frame later it is done).
void BM_ReadAheadOneBackground(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(BACKGROUND);
    double queued = 0, made = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::shared_ptr<DecodeJob> job = DecodeWorker::get().submitFile(path);
        const auto submitted = Clock::now();
        job->file();
        const auto read = Clock::now();
        Texture2D* texture = Texture2D::createWithFileJob(std::move(job));
        const auto end = Clock::now();
        if (!texture) {
            state.SkipWithError("the background does not load");
            return;
        }
        benchmark::DoNotOptimize(texture);
        queued += std::chrono::duration<double>(submitted - start).count();
        made += std::chrono::duration<double>(end - read).count();
        state.SetIterationTime(
            std::chrono::duration<double>(submitted - start + end - read).count());
        // Waited for outside the timing, so that the queue never grows.
        texture->getSurface();
        // Freed as the frame's pool would free it: an undrained pool would make every
        // round read into fresh, never touched memory.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.counters["queue_us"] = queued / double(state.iterations()) * 1e6;
    state.counters["texture_us"] = made / double(state.iterations()) * 1e6;
}
// Every round waits for a whole decode untimed: a fixed count keeps the run short.
BENCHMARK(BM_ReadAheadOneBackground)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The two halves of reading a background ahead, apart: the file read through FileUtils,
// and the signature, header and chunk checks over the bytes read.
void BM_ReadBackgroundFile(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
        if (bytes.empty()) {
            state.SkipWithError("the background cannot be read");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadBackgroundFile)->Unit(benchmark::kMicrosecond);

void BM_CheckBackgroundBytes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(BACKGROUND);
    for (auto _ : state) {
        int width = 0, height = 0;
        if (!readPngSize(bytes, &width, &height)) {
            state.SkipWithError("the background fails its checks");
            return;
        }
        benchmark::DoNotOptimize(width);
    }
}
BENCHMARK(BM_CheckBackgroundBytes)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_DecodeBackgroundAside)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
