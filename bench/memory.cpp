// Memory of the real game: a drawn stretch of autoplay at two frame sizes (every frame drawn
// by one lasting frame renderer, as the window draws it) and a headless soak of 100 game
// days. Reports resident memory (sampled every frame) and the picture memory behind it:
// textures in use, released textures and filtered copies, each at its highest and all at
// the moment of the peak; and the game's step in the drawn run (median, p99, p99.9 and
// max us, frames over 50 us and over 1 ms), where the next screen's pictures are read ahead. The
// soak prints the resident memory of every day and reports its growth after day 3.
//
// Resident memory is the whole process's: run one benchmark per process for figures that
// owe nothing to the ones before (--benchmark_filter). The whole process's highest mark,
// within-frame peaks included, is the runner's: `/usr/bin/time -v
// build/release/tools/sim/burgerday-sim --autoplay --seed 1 --seconds 600 --draw --size WxH`.
//
// Last measured (release, shared and loaded machine, the build before beside in the same
// minutes), runner max RSS at 2160x1080: 86.0-87.5 -> 72.1-72.2 MB with the 28 MB picture
// budget (63.8 MB at 22 MB, where the stations' p99 frames take up to three times as long).
// Before the renderer drew pictures without a copy straight into the damaged boxes, at
// 2160x1080 and a 26 MB budget, at the peak before -> after: rss 84.7 -> 60.1 MiB; textures
// in use 10.4 -> 14.7, copies 24.0 -> 13.0, released 0 -> 0, the 8.9 MiB frame; mapped files
// (code, fonts) 11.7 -> 12.0; the allocator's heaps 14.7 -> 8.7 in use and 12.4 -> 2.4 free,
// its own mappings (pixels) 52.0 -> 42.8.
// Tried and not kept: opaque upright backgrounds drawn straight into the damaged boxes with
// no copy at all. This benchmark's peak fell 71.2 -> 63.1 MiB (copies 21.3 -> 16.5 at the
// peak, textures in use 6.4 -> 11.4), but the runner's max RSS rose 71.4-72.8 -> 78.6-81.0 MB
// (67.2 at a 22 MB budget): sampled every 20 ms its resident memory swings 48-80 MB within
// the run, against 44-72 before. Why the runner's marks part from the ones sampled here is
// not found yet (tinted backgrounds left out: the same); that run maps fewer large pixel
// buffers (8 MiB mappings in 200 s: 28 -> 8), and one allocator arena (MALLOC_ARENA_MAX=1)
// leaves both figures as they were.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Autoplay.h"
#include "DecodeShares.h"
#include "SimInput.h"
#include "SimSession.h"
#include "engine/FrameCapture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "render/PictureMemory.h"

namespace {

// Lines of the game's log a drawn run keeps beside the harness's own window.
constexpr size_t QUIET_LOG_LINES = 64;

constexpr double MIB = 1024.0 * 1024.0;

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / MIB;
}

// The resident pages by kind: the process's own memory and the mapped files (code, fonts).
struct Resident {
    double anonymous = 0;
    double files = 0;

    static Resident now() {
        std::ifstream rollup("/proc/self/smaps_rollup");
        Resident resident;
        double rss = 0;
        std::string line;
        while (std::getline(rollup, line)) {
            std::istringstream fields(line);
            std::string name;
            double kib = 0;
            fields >> name >> kib;
            if (name == "Rss:")
                rss = kib / 1024;
            else if (name == "Anonymous:")
                resident.anonymous = kib / 1024;
        }
        resident.files = rss - resident.anonymous;
        return resident;
    }
};

// What the allocator holds: in use in its heaps, free there but not given back, and the
// large blocks mapped on their own.
struct Heap {
    double inUse = 0;
    double freeKept = 0;
    double mapped = 0;

    static Heap now() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
        const struct mallinfo2 info = mallinfo2();
        return {double(info.uordblks) / MIB, double(info.fordblks) / MIB,
                double(info.hblkhd) / MIB};
#else
        return {};
#endif
    }
};

// Picture memory at one moment.
struct Shares {
    double textures = 0;
    double released = 0;
    double copies = 0;

    static Shares now() {
        const engine::TextureCache* cache = engine::TextureCache::getInstance();
        return {double(cache->getTextureBytes()) / MIB, double(cache->getReleasedBytes()) / MIB,
                double(engine::PictureMemory::get().getDrawnBytes()) / MIB};
    }
};

// Each share at its highest, and all of them at the moment resident memory was highest
// (what the peak is made of).
struct Peaks {
    double rss = 0;
    Shares highest;
    Shares atPeak;
    Resident residentAtPeak;
    Heap heapAtPeak;
    double atPeakSeconds = 0;

    void sample(double seconds = 0) {
        const Shares shares = Shares::now();
        const double resident = residentMiB();
        if (resident > rss) {
            rss = resident;
            atPeak = shares;
            atPeakSeconds = seconds;
            residentAtPeak = Resident::now();
            heapAtPeak = Heap::now();
        }
        highest.textures = std::max(highest.textures, shares.textures);
        highest.released = std::max(highest.released, shares.released);
        highest.copies = std::max(highest.copies, shares.copies);
    }
    void report(benchmark::State& state) const {
        state.counters["rss_peak_mib"] = rss;
        state.counters["textures_peak_mib"] = highest.textures;
        state.counters["released_peak_mib"] = highest.released;
        state.counters["copies_peak_mib"] = highest.copies;
        state.counters["at_peak_textures_mib"] = atPeak.textures;
        state.counters["at_peak_released_mib"] = atPeak.released;
        state.counters["at_peak_copies_mib"] = atPeak.copies;
        state.counters["at_peak_s"] = atPeakSeconds;
        state.counters["at_peak_anon_mib"] = residentAtPeak.anonymous;
        state.counters["at_peak_files_mib"] = residentAtPeak.files;
        state.counters["at_peak_heap_used_mib"] = heapAtPeak.inUse;
        state.counters["at_peak_heap_free_mib"] = heapAtPeak.freeKept;
        state.counters["at_peak_heap_mapped_mib"] = heapAtPeak.mapped;
    }
};

SimSession::Settings settingsFor(int width, int height) {
    SimSession::Settings settings;
    settings.frameSize = engine::Size(float(width), float(height));
    settings.seed = 1;
    return settings;
}

// Ten minutes of autoplay drawn frame by frame.
void BM_DrawnAutoplay(benchmark::State& state, int width, int height) {
    constexpr double PLAY_SECONDS = 600;
    std::ostringstream log;
    SimSession session(settingsFor(width, height), log);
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
    engine::Renderer frame(width, height);
    frame.setDamageTracking(true);
    Peaks peaks;
    // The game's step alone, as a drawing process runs it (pictures of the next screen read
    // ahead in it), the drawing not counted.
    std::vector<double> stepUs;
    input.setTimingSteps(true);
    input.setFrameCheck([&]() -> std::string {
        stepUs.push_back(input.lastStepSeconds() * 1e6);
        engine::FrameCapture::renderScene(frame, session.harness().runningScene());
        peaks.sample(input.seconds());
        return "";
    });
    const uint64_t decodedOnUse = engine::TextureCache::getInstance()->getDecodedOnUseBytes();
    const DecodeShares decodeBefore = DecodeShares::now();
    for (auto _ : state) {
        Autoplay autoplay(input, 26);
        const double start = input.seconds();
        while (input.seconds() - start < PLAY_SECONDS && !input.hasFailed())
            autoplay.turn();
    }
    input.setFrameCheck(nullptr);
    input.setTimingSteps(false);
    peaks.sample();
    peaks.report(state);
    state.counters["frame_mib"] = double(width) * height * 4 / MIB;
    // Pixels decoded by the frame that first used them (not ahead).
    state.counters["decoded_on_use_mib"] =
        double(engine::TextureCache::getInstance()->getDecodedOnUseBytes() - decodedOnUse) / MIB;
    DecodeShares::now().reportSince(decodeBefore, state);
    if (!stepUs.empty()) {
        state.counters["logic_over_50us"] =
            double(std::count_if(stepUs.begin(), stepUs.end(), [](double us) { return us > 50; }));
        state.counters["logic_over_1ms"] = double(
            std::count_if(stepUs.begin(), stepUs.end(), [](double us) { return us > 1000; }));
        std::sort(stepUs.begin(), stepUs.end());
        state.counters["logic_median_us"] = stepUs[stepUs.size() / 2];
        state.counters["logic_p99_us"] = stepUs[stepUs.size() * 99 / 100];
        state.counters["logic_p999_us"] = stepUs[stepUs.size() * 999 / 1000];
        state.counters["logic_max_us"] = stepUs.back();
    }
}

// 100 game days headless; the resident memory at the start of every day.
void BM_SoakDays(benchmark::State& state) {
    constexpr int DAYS = 100;
    // A day takes about ten minutes of game time; this only stops a run that stalls.
    constexpr double MAX_SECONDS = DAYS * 3600.0;
    std::ostringstream log;
    SimSession session(settingsFor(1280, 720), log);
    if (!session.launched()) {
        state.SkipWithError("the game did not launch");
        return;
    }
    SimInput& input = session.input();
    std::vector<double> perDay;
    Peaks peaks;
    for (auto _ : state) {
        Autoplay autoplay(input, 26);
        int day = Autoplay::day();
        while (day < DAYS && input.seconds() < MAX_SECONDS && !input.hasFailed()) {
            autoplay.turn();
            if (Autoplay::day() != day) {
                day = Autoplay::day();
                perDay.push_back(residentMiB());
                peaks.sample();
            }
        }
    }
    if (perDay.size() < 4) {
        state.SkipWithError("the autoplay did not get past day 3");
        return;
    }
    std::fprintf(stderr, "soak: resident MiB at the start of each day\n");
    for (size_t i = 0; i < perDay.size(); ++i)
        std::fprintf(stderr, "%s%.1f", i % 10 == 0 ? (i ? "\n" : "") : " ", perDay[i]);
    std::fprintf(stderr, "\n");
    // perDay[0] is the first day reached after the launch day.
    const size_t day3 = std::min<size_t>(perDay.size() - 1, 2);
    const double highest = *std::max_element(perDay.begin() + long(day3), perDay.end());
    state.counters["days"] = double(perDay.size());
    state.counters["rss_day3_mib"] = perDay[day3];
    state.counters["rss_last_mib"] = perDay.back();
    state.counters["growth_after_day3_mib"] = highest - perDay[day3];
    peaks.report(state);
}

const bool registered = [] {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2160, 1080}}) {
        const std::string label = "BM_DrawnAutoplay/" + std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(label.c_str(), BM_DrawnAutoplay, w, h)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RegisterBenchmark("BM_SoakDays", BM_SoakDays)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
