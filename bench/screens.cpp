// The render of the game's real screens: each screen reached from launch and played by its
// strategy, a stretch of frames drawn by one lasting frame renderer as the window draws
// them, at two frame sizes. Reports the median and p99 frame and their ratio to a plain
// copy of a whole frame measured in the same run; the second argument turns on drawing
// only what changed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "SimInput.h"
#include "SimSession.h"
#include "engine/FrameCapture.h"
#include "engine/Renderer.h"
#include "engine/headless/Harness.h"
#include "strategies/Strategy.h"

namespace {

constexpr int STRETCH_FRAMES = 600;
constexpr int WARM_FRAMES = 120;

const char* const SCREENS[] = {
    "hall",       "get-material", "add-material", "cut-bread", "add-accessory",
    "bake-bread", "pack-box",     "cooking-meat", "snack",     "checkout",
    "match",      "welldone",     "hit-mouse",
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of one plain copy of a whole frame of that size (median of many).
double frameCopySeconds(int width, int height) {
    std::vector<uint32_t> from(size_t(width) * size_t(height), 0x11223344u);
    std::vector<uint32_t> to(from.size());
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        from[size_t(i)] ^= 1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_ScreenRender(benchmark::State& state, const std::string& name, int width, int height) {
    const bool tracked = state.range(0) != 0;
    Strategy* strategy = StrategyRegistry::byName(name);
    SimSession::Settings settings;
    settings.frameSize = engine::Size(float(width), float(height));
    settings.seed = 26;
    std::ostringstream log;
    SimSession session(settings, log);
    if (!strategy || !session.launched()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    SimInput& input = session.input();
    StrategyContext context(input, 2626);
    if (!strategy->reach(context)) {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    engine::Renderer frame(width, height);
    frame.setDamageTracking(tracked);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    int played = 0;
    input.setFrameCheck([&]() -> std::string {
        ++played;
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        engine::FrameCapture::renderScene(frame, session.harness().runningScene());
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (played > WARM_FRAMES) {
            times.push_back(spent);
            cpuTimes.push_back(threadSeconds() - cpuStart);
        }
        return "";
    });
    const double copy = frameCopySeconds(width, height);
    for (auto _ : state) {
        times.clear();
        cpuTimes.clear();
        played = 0;
        while (played < WARM_FRAMES + STRETCH_FRAMES)
            StrategyRegistry::playOnce(context, *strategy);
    }
    input.setFrameCheck(nullptr);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["median_ms"] = median * 1e3;
    state.counters["p99_ms"] = p99 * 1e3;
    state.counters["max_ms"] = times.back() * 1e3;
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["median_copies"] = median / copy;
    state.counters["p99_copies"] = p99 / copy;
    // The same frames on this thread's processor clock: on a loaded machine the wall time
    // also holds the time other processes had the core.
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["cpu_median_ms"] = cpuTimes[cpuTimes.size() / 2] * 1e3;
    state.counters["cpu_p99_ms"] =
        cpuTimes[std::min(cpuTimes.size() - 1, cpuTimes.size() * 99 / 100)] * 1e3;
}

const bool registered = [] {
    for (const char* screen : SCREENS) {
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{2160, 1080}}) {
            const std::string label = std::string("BM_ScreenRender/") + screen + "/" +
                                      std::to_string(w) + "x" + std::to_string(h);
            benchmark::RegisterBenchmark(label.c_str(), BM_ScreenRender, std::string(screen), w, h)
                ->Arg(0)
                ->Arg(1)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
