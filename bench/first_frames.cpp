// The first frames of every screen as a drawing process draws them: an autoplay of 600 s
// drawn frame by frame at 2160x1080 (one lasting frame renderer, damage tracked, as the
// window draws), and each time a screen comes up the render of its first frames, where
// pictures not decoded yet are waited for or decoded then. Reports the max and p99 of
// those frames over every opening (first_max_ms, first_p99_ms), the worst per screen
// (NAME_first_max_ms), the game's step over the whole run (logic_p99_us, logic_p999_us,
// logic_over_50us, and the same on the processor clock: logic_cpu_*), the step's processor time
// apart for openings (a screen came up), frames that took or let go of pictures and the rest
// (opening_*, pictures_*, plain_*), and the decode threads' share: pictures their first use
// decoded itself, and first uses that waited, with the time waited. With BURGERDAY_FRAME_LOG
// set to a path, every frame's kind, step times (wall, processor), the step's end on the monotonic
// clock and its screens are written there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "DecodeShares.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "SimSession.h"
#include "engine/FrameCapture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "strategies/Strategy.h"

namespace {

// Lines of the game's log a drawn run keeps beside the harness's own window.
constexpr size_t QUIET_LOG_LINES = 64;

// Frames counted as a screen's first after it comes up (the frame it comes up in too).
constexpr size_t FIRST_FRAMES = 10;
constexpr double PLAY_SECONDS = 600;

std::vector<std::string> screensUp(engine::Scene* scene) {
    SceneQuery::DrawOrderCache walkOnce;
    std::vector<std::string> names;
    for (const ScreenUp& up : StrategyRegistry::upTopFirst(scene))
        names.push_back(up.strategy->name());
    std::sort(names.begin(), names.end());
    return names;
}

// What a frame did beside its screens' logic: a screen came up, or pictures were taken,
// let go of or decoded.
enum class FrameKind { OPENING, PICTURES, PLAIN };

const char* kindName(FrameKind kind) {
    switch (kind) {
        case FrameKind::OPENING:
            return "opening";
        case FrameKind::PICTURES:
            return "pictures";
        case FrameKind::PLAIN:
            break;
    }
    return "plain";
}

// The pictures the cache holds and has decoded: a change between two frames means the
// later one loaded, released or decoded a picture.
struct PictureCounts {
    size_t textures = 0;
    size_t released = 0;
    uint64_t decoded = 0;
    uint64_t decodedOnUse = 0;

    static PictureCounts now() {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        return {cache->getTextureCount(), cache->getReleasedCount(), cache->getDecodeCount(),
                cache->getDecodedOnUseBytes()};
    }
    bool operator==(const PictureCounts& other) const {
        return textures == other.textures && released == other.released &&
               decoded == other.decoded && decodedOnUse == other.decodedOnUse;
    }
};

double percentile(std::vector<double> values, size_t perMille) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * perMille / 1000)];
}

void BM_FirstFramesDrawn(benchmark::State& state, int width, int height) {
    // One lasting frame renderer that draws only what changed, as the window draws.
    engine::Renderer frame(width, height);
    frame.setDamageTracking(true);
    SimSession::Settings settings;
    settings.frameSize = engine::Size(float(width), float(height));
    settings.seed = 1;
    std::ostringstream log;
    SimSession session(settings, log);
    if (!session.launched()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    // The game's debug lines stay in the harness's window instead of the benchmark's output:
    // a line written to a pipe whose reader wakes costs the step 40-60 us of host I/O.
    // BURGERDAY_BENCH_GAME_LOG set writes them out as the game does.
    engine::LogCapture quietLog(std::getenv("BURGERDAY_BENCH_GAME_LOG") == nullptr,
                                QUIET_LOG_LINES);
    SimInput& input = session.input();
    std::vector<double> stepUs;
    std::vector<double> stepCpuUs;
    std::vector<double> firstMs;
    std::map<std::string, double> worstByScreen;
    // Screens up the frame before, and the screens still counting their first frames.
    std::vector<std::string> upBefore;
    std::map<std::string, size_t> counting;
    std::map<FrameKind, std::vector<double>> cpuUsByKind;
    PictureCounts picturesBefore = PictureCounts::now();
    std::ofstream frameLog;
    if (const char* path = std::getenv("BURGERDAY_FRAME_LOG"))
        frameLog.open(path);
    input.setTimingSteps(true);
    input.setFrameCheck([&]() -> std::string {
        const double stepEnd =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        stepUs.push_back(input.lastStepSeconds() * 1e6);
        stepCpuUs.push_back(input.lastStepCpuSeconds() * 1e6);
        engine::Scene* scene = session.harness().runningScene();
        std::vector<std::string> up = screensUp(scene);
        bool opening = false;
        for (const std::string& name : up) {
            if (!std::binary_search(upBefore.begin(), upBefore.end(), name)) {
                counting[name] = 0;
                opening = true;
            }
        }
        // Taken before drawing: the frame's own drawing loads pictures too, but not in the step.
        const PictureCounts pictures = PictureCounts::now();
        const FrameKind kind = opening                      ? FrameKind::OPENING
                               : pictures == picturesBefore ? FrameKind::PLAIN
                                                            : FrameKind::PICTURES;
        cpuUsByKind[kind].push_back(stepCpuUs.back());
        if (frameLog.is_open()) {
            frameLog << input.frame() << ' ' << kindName(kind) << ' ' << stepUs.back() << ' '
                     << stepCpuUs.back() << ' ' << std::fixed << std::setprecision(6) << stepEnd
                     << std::defaultfloat;
            for (const std::string& name : up)
                frameLog << ' ' << name;
            frameLog << '\n';
        }
        upBefore = std::move(up);
        const auto start = std::chrono::steady_clock::now();
        engine::FrameCapture::renderScene(frame, scene);
        const double ms =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3;
        for (auto it = counting.begin(); it != counting.end();) {
            firstMs.push_back(ms);
            double& worst = worstByScreen[it->first];
            worst = std::max(worst, ms);
            it = ++it->second >= FIRST_FRAMES ? counting.erase(it) : std::next(it);
        }
        picturesBefore = PictureCounts::now();
        return "";
    });
    const DecodeShares before = DecodeShares::now();
    for (auto _ : state) {
        Autoplay autoplay(input, 26);
        const double end = input.seconds() + PLAY_SECONDS;
        while (!input.hasFailed() && input.seconds() < end)
            autoplay.turn();
    }
    input.setFrameCheck(nullptr);
    input.setTimingSteps(false);
    DecodeShares::now().reportSince(before, state);
    state.counters["first_frames"] = double(firstMs.size());
    state.counters["first_max_ms"] = percentile(firstMs, 1000);
    state.counters["first_p99_ms"] = percentile(firstMs, 990);
    state.counters["first_median_ms"] = percentile(firstMs, 500);
    for (const auto& [screen, worst] : worstByScreen)
        state.counters[screen + "_first_max_ms"] = worst;
    state.counters["logic_p99_us"] = percentile(stepUs, 990);
    state.counters["logic_p999_us"] = percentile(stepUs, 999);
    auto over50 = [](const std::vector<double>& us) {
        return double(std::count_if(us.begin(), us.end(), [](double one) { return one > 50; }));
    };
    state.counters["logic_over_50us"] = over50(stepUs);
    // The step on the game thread's processor clock: what the load of other processes
    // adds to the wall time left out.
    state.counters["logic_cpu_p99_us"] = percentile(stepCpuUs, 990);
    state.counters["logic_cpu_p999_us"] = percentile(stepCpuUs, 999);
    state.counters["logic_cpu_over_50us"] = over50(stepCpuUs);
    for (FrameKind kind : {FrameKind::OPENING, FrameKind::PICTURES, FrameKind::PLAIN}) {
        const std::vector<double>& us = cpuUsByKind[kind];
        const std::string prefix = kindName(kind);
        state.counters[prefix + "_frames"] = double(us.size());
        state.counters[prefix + "_cpu_p99_us"] = percentile(us, 990);
        state.counters[prefix + "_cpu_max_us"] = percentile(us, 1000);
        state.counters[prefix + "_cpu_over_50us"] = over50(us);
    }
}

const bool registered = [] {
    for (auto [w, h] : {std::pair{2160, 1080}, std::pair{1280, 720}}) {
        const std::string label =
            "BM_FirstFramesDrawn/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(label.c_str(), BM_FirstFramesDrawn, w, h)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
