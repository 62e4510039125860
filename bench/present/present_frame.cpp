// What the desktop window costs: the game's home screen in a real window (the display
// named by DISPLAY; scripts/bench starts Xvfb), presented through the window's surface
// and through SDL's software and accelerated renderers, at 1280x720 and 2160x1080: still
// (time stands still, nothing changes), idle (the home screen as it stands, its small
// animations running) and busy (every pixel changes every frame). Each case
// runs the real frame loop at 60 fps for a few seconds; the counters are the share of one
// core the process used, the frame-time percentiles (event handling, step, render,
// present; not the sleep) and the frames handed to the screen.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "SdlApplication.h"
#include "engine/ContentRoot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

using namespace engine;
using Presentation = SdlApplication::Presentation;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The game launched once per process, saves in a fresh folder, past its loading screen.
bool launchOnce() {
    static bool launched = false;
    if (launched)
        return true;
    char pattern[] = "/tmp/burgerday-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    FileUtils::getInstance()->setWritablePath(pattern);
    UserDefault::getInstance()->openAt(std::string(pattern) + "/UserDefault.sqlite");
    Director::getInstance()->setFrameSize(Size(1280, 720));
    AppDelegate::LaunchOptions options;
    options.resourceRoot = findContentRoot();
    options.randomSeed = 1;
    if (!AppDelegate::launch(options))
        return false;
    for (int i = 0; i < 6 * 60; ++i)
        Director::getInstance()->step(1.0f / 60);
    launched = true;
    return true;
}

void BM_Present(benchmark::State& state) {
    const auto presentation = Presentation(state.range(0));
    const int width = int(state.range(1)), height = int(state.range(2));
    // 0 still, 1 idle, 2 busy.
    const int load = int(state.range(3));
    const bool busy = load == 2;
    if (!getenv("DISPLAY") || !launchOnce()) {
        state.SkipWithError("needs a display (DISPLAY) and the content pack");
        return;
    }
    SdlApplication app;
    SdlApplication::Options options;
    options.width = width;
    options.height = height;
    options.presentation = presentation;
    if (!app.open(options) || app.getPresentation() != presentation) {
        state.SkipWithError("this presentation is not available here");
        return;
    }
    Director* director = Director::getInstance();
    // Busy: a translucent layer over everything whose colour moves every frame.
    LayerColor* overlay = nullptr;
    if (busy) {
        overlay = LayerColor::create(Color4B(255, 255, 255, 40), director->getWinSize().width,
                                     director->getWinSize().height);
        director->getRunningScene()->addChild(overlay, 100000);
    }
    const double seconds = 3;
    std::vector<double> frameMs;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        frameMs.clear();
        const uint64_t presentedBefore = app.getPresentedFrames();
        const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
        double next = wall0;
        for (int frame = 0; wallSeconds() - wall0 < seconds; ++frame) {
            if (overlay)
                overlay->setColor(Color3B(uint8_t(frame * 7), 255, uint8_t(255 - frame * 3)));
            const double start = wallSeconds();
            app.runFrame(load == 0 ? 0.0f : 1.0f / 60);
            const double end = wallSeconds();
            frameMs.push_back((end - start) * 1000);
            next += 1.0 / 60;
            if (next > end)
                SDL_Delay(Uint32((next - end) * 1000));
            else
                next = end;
        }
        cpu = cpuSeconds() - cpu0;
        wall = wallSeconds() - wall0;
        state.counters["presented"] = double(app.getPresentedFrames() - presentedBefore);
    }
    if (overlay)
        overlay->removeFromParent();
    app.close();
    std::sort(frameMs.begin(), frameMs.end());
    auto percentile = [&](double p) {
        return frameMs.empty() ? 0
                               : frameMs[std::min(frameMs.size() - 1, size_t(p * frameMs.size()))];
    };
    state.counters["cpu_pct"] = 100 * cpu / std::max(wall, 1e-9);
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p95_ms"] = percentile(0.95);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["frames"] = double(frameMs.size());
}

void cases(benchmark::internal::Benchmark* b) {
    for (int load : {0, 1, 2}) {
        for (auto size : {std::pair<int, int>{1280, 720}, std::pair<int, int>{2160, 1080}}) {
            for (Presentation p : {Presentation::WINDOW_SURFACE, Presentation::SOFTWARE_RENDERER,
                                   Presentation::ACCELERATED_RENDERER}) {
                b->Args({int(p), size.first, size.second, load});
            }
        }
    }
    b->ArgNames({"path", "w", "h", "load"});
}
BENCHMARK(BM_Present)->Apply(cases)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
