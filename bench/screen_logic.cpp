// The logic of the game's real screens, headless, one frame at a time, timed around the
// game's own step (none of the player's decisions counted):
// - BM_ScreenLogic/NAME: each screen reached from launch and played by its strategy for a
//   minute of game time; median, p99 and max of its frames in microseconds. Frames near a
//   screen coming up (a pop-up, the next station) are openings: they are
//   counted apart (open_max_ms) so the play's figures show the play.
// - BM_Openings: an autoplay of 900 s; each time a screen comes up, the slowest frame
//   around that change is its opening. Median and worst opening per screen
//   (NAME_open_ms, NAME_open_max_ms, NAME_opened) and the slowest frame of the run.
// - BM_Autoplay1800s: a full autoplay of 1800 s of game time untimed frame by frame; the
//   ratio of game time to wall time (ratio) and to the process's CPU time (ratio_cpu), and
//   a fixed sort timed beside it (ref_ms) to compare runs on a loaded machine by.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "MiniGames/Box.h"
#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniGamePreview.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "SimSession.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"
#include "strategies/ArcadeStrategy.h"
#include "strategies/Strategy.h"

namespace {

constexpr int FPS = SimInput::FRAMES_PER_SECOND;
constexpr int MINUTE_FRAMES = 60 * FPS;
// A frame belongs to an opening when a screen comes up this many frames after it
// (the tap that builds a scene before its fade) or before it (delayed loads once it is up).
constexpr int OPENING_BEFORE_FRAMES = FPS;
constexpr int OPENING_AFTER_FRAMES = FPS / 2;
constexpr double OPENINGS_SECONDS = 900;
constexpr double AUTOPLAY_SECONDS = 1800;

const char* const PLAYED_SCREENS[] = {
    "hall",       "get-material", "add-material", "cut-bread", "add-accessory",
    "bake-bread", "pack-box",     "cooking-meat", "snack",     "checkout",
    "enjoy-cake", "match",        "welldone",     "hit-mouse",
};

// The arcade's games no strategy plays: their entry in the arcade's list.
const std::pair<const char*, const char*> ARCADE_GAMES[] = {
    {"find-cat", "Item_2"},
    {"fishing", "Item_3"},
};

struct Spread {
    double median = 0, p99 = 0, max = 0;
};

Spread spreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.median = values[values.size() / 2];
    spread.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    spread.max = values.back();
    return spread;
}

// The names of the screens up, sorted.
std::vector<std::string> screensUp(StrategyContext& context) {
    SceneQuery::DrawOrderCache walkOnce;
    std::vector<std::string> names;
    for (const ScreenUp& up : StrategyRegistry::upTopFirst(context.scene()))
        names.push_back(up.strategy->name());
    std::sort(names.begin(), names.end());
    return names;
}

// Every frame's logic time and the screens up after it.
class FrameLog {
  public:
    explicit FrameLog(StrategyContext& context) : context_(context) {
        SimInput& input = context.input();
        input.setTimingSteps(true);
        input.setFrameCheck([this, &input]() -> std::string {
            seconds_.push_back(input.lastStepSeconds());
            up_.push_back(screensUp(context_));
            return "";
        });
    }
    ~FrameLog() {
        context_.input().setFrameCheck(nullptr);
        context_.input().setTimingSteps(false);
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    size_t frames() const { return seconds_.size(); }
    const std::vector<double>& seconds() const { return seconds_; }
    const std::vector<std::vector<std::string>>& up() const { return up_; }
    // Frames where a screen came up that was not up the frame before, with its name.
    std::vector<std::pair<size_t, std::string>> openings() const {
        std::vector<std::pair<size_t, std::string>> at;
        for (size_t i = 1; i < up_.size(); ++i) {
            for (const std::string& name : up_[i]) {
                if (!std::binary_search(up_[i - 1].begin(), up_[i - 1].end(), name))
                    at.emplace_back(i, name);
            }
        }
        return at;
    }
    // The share of frames with that screen up.
    double shareUp(const std::string& name) const {
        size_t count = 0;
        for (const auto& names : up_)
            count += std::binary_search(names.begin(), names.end(), name) ? 1 : 0;
        return up_.empty() ? 0 : double(count) / double(up_.size());
    }
    // Marks the frames that belong to an opening.
    std::vector<bool> openingFrames() const {
        std::vector<bool> opening(up_.size(), false);
        for (const auto& [change, name] : openings()) {
            size_t from = change > OPENING_BEFORE_FRAMES ? change - OPENING_BEFORE_FRAMES : 0;
            size_t to = std::min(up_.size(), change + OPENING_AFTER_FRAMES);
            std::fill(opening.begin() + long(from), opening.begin() + long(to), true);
        }
        return opening;
    }

  private:
    StrategyContext& context_;
    std::vector<double> seconds_;
    std::vector<std::vector<std::string>> up_;
};

// One launched game for a benchmark; null with the benchmark skipped when it did not launch.
struct Launch {
    std::ostringstream log;
    std::unique_ptr<SimSession> session;
    std::unique_ptr<StrategyContext> context;

    explicit Launch(benchmark::State& state) {
        // Every benchmark starts cold: no picture or layout kept from the one before.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::LayoutLoader::purgeCache();
        SimSession::Settings settings;
        settings.seed = 26;
        session = std::make_unique<SimSession>(settings, log);
        if (!session->launched()) {
            state.SkipWithError("the game did not launch");
            return;
        }
        context = std::make_unique<StrategyContext>(session->input(), 2626);
    }
    bool ok() const { return context != nullptr; }
};

void reportMinute(benchmark::State& state, const FrameLog& frames) {
    std::vector<bool> opening = frames.openingFrames();
    std::vector<double> play, open;
    for (size_t i = 0; i < frames.frames(); ++i)
        (opening[i] ? open : play).push_back(frames.seconds()[i] * 1e6);
    const Spread spread = spreadOf(play);
    state.counters["median_us"] = spread.median;
    state.counters["p99_us"] = spread.p99;
    state.counters["max_us"] = spread.max;
    state.counters["over_50us"] =
        double(std::count_if(play.begin(), play.end(), [](double us) { return us > 50; }));
    state.counters["openings"] = double(frames.openings().size());
    state.counters["open_max_ms"] = spreadOf(open).max / 1e3;
}

void BM_ScreenLogic(benchmark::State& state, const std::string& name) {
    Strategy* strategy = StrategyRegistry::byName(name);
    Launch launch(state);
    if (!launch.ok())
        return;
    if (!strategy || !strategy->reach(*launch.context)) {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    std::unique_ptr<FrameLog> frames;
    for (auto _ : state) {
        frames = std::make_unique<FrameLog>(*launch.context);
        while (frames->frames() < MINUTE_FRAMES)
            StrategyRegistry::playOnce(*launch.context, *strategy);
    }
    reportMinute(state, *frames);
    // How much of the minute the screen itself was up.
    state.counters["share_up"] = frames->shareUp(name);
}

// One move of an arcade game no strategy plays: the result board's retry, a box of find
// the cat, or a tap in the sea.
void playArcadeGame(StrategyContext& context) {
    engine::Scene* scene = context.scene();
    if (context.tapNamed("Button_Retry") || context.tapNamed("Button_Start")) {
        context.input().wait(0.5);
        return;
    }
    std::vector<Box*> boxes;
    for (engine::Node* node : SceneQuery::drawOrder(scene)) {
        if (auto* box = dynamic_cast<Box*>(node); box && SceneQuery::allVisible(box))
            boxes.push_back(box);
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 at(window.width * float(context.randomInt(20, 80)) / 100,
                    window.height * float(context.randomInt(20, 60)) / 100);
    if (!boxes.empty())
        at = SceneQuery::centreOf(boxes[size_t(context.randomInt(0, int(boxes.size()) - 1))]);
    context.input().tap(at);
    context.input().wait(0.4);
}

void BM_ArcadeLogic(benchmark::State& state, const std::string& item) {
    Launch launch(state);
    if (!launch.ok())
        return;
    StrategyContext& context = *launch.context;
    if (!ArcadeListStrategy::reachList(context) || !context.tapNamed(item)) {
        state.SkipWithError("the arcade's list could not be reached");
        return;
    }
    context.input().wait(1);
    if (!context.tapNamed("Button_Start")) {
        state.SkipWithError("the game's preview did not open");
        return;
    }
    context.input().wait(1);
    if (!SceneQuery::findOfType<MiniBaseLayer>(context.scene())) {
        state.SkipWithError("the game did not start");
        return;
    }
    std::unique_ptr<FrameLog> frames;
    for (auto _ : state) {
        frames = std::make_unique<FrameLog>(context);
        while (frames->frames() < MINUTE_FRAMES)
            playArcadeGame(context);
    }
    reportMinute(state, *frames);
}

void BM_Openings(benchmark::State& state) {
    Launch launch(state);
    if (!launch.ok())
        return;
    std::unique_ptr<FrameLog> frames;
    for (auto _ : state) {
        Autoplay autoplay(launch.session->input(), 2626);
        frames = std::make_unique<FrameLog>(*launch.context);
        std::ostringstream progress;
        autoplay.run(OPENINGS_SECONDS, progress);
    }
    const auto& seconds = frames->seconds();
    std::map<std::string, std::vector<double>> openings;
    for (const auto& [change, name] : frames->openings()) {
        size_t from = change > OPENING_BEFORE_FRAMES ? change - OPENING_BEFORE_FRAMES : 0;
        size_t to = std::min(seconds.size(), change + OPENING_AFTER_FRAMES);
        double slowest =
            *std::max_element(seconds.begin() + long(from), seconds.begin() + long(to));
        openings[name].push_back(slowest * 1e3);
    }
    for (const auto& [screen, times] : openings) {
        const Spread spread = spreadOf(times);
        state.counters[screen + "_open_ms"] = spread.median;
        state.counters[screen + "_open_max_ms"] = spread.max;
        state.counters[screen + "_opened"] = double(times.size());
    }
    const auto slowest = std::max_element(seconds.begin(), seconds.end());
    state.counters["slowest_frame_ms"] = *slowest * 1e3;
    std::string under;
    for (const std::string& name : frames->up()[size_t(slowest - seconds.begin())])
        under += " " + name;
    state.SetLabel("slowest frame with" + under);
}

// CPU time of this process in seconds.
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A fixed piece of work timed before and after the autoplay, the median of five each: on a
// shared machine the ratio moves with the load, ratio times ref_ms much less.
double referenceSeconds() {
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        std::mt19937 random(7);
        std::vector<uint32_t> values(1 << 15);
        for (uint32_t& value : values)
            value = random();
        const auto start = std::chrono::steady_clock::now();
        std::sort(values.begin(), values.end());
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(values.data());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_Autoplay1800s(benchmark::State& state) {
    Launch launch(state);
    if (!launch.ok())
        return;
    double wall = 0, cpu = 0, reference = 0;
    for (auto _ : state) {
        const uint64_t decodesBefore = engine::TextureCache::getInstance()->getDecodeCount();
        Autoplay autoplay(launch.session->input(), 2626);
        std::ostringstream progress;
        reference = referenceSeconds();
        const double cpuStart = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        autoplay.run(AUTOPLAY_SECONDS, progress);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = processSeconds() - cpuStart;
        reference = (reference + referenceSeconds()) / 2;
        state.counters["day"] = double(Autoplay::day());
        state.counters["screens"] = double(autoplay.visited().size());
        // Pictures decoded during the run: what the kept pictures' budget leaves to decode.
        state.counters["decodes"] =
            double(engine::TextureCache::getInstance()->getDecodeCount() - decodesBefore);
    }
    state.counters["ratio"] = AUTOPLAY_SECONDS / wall;
    // Game time to the process's CPU time: what a core would reach with nothing else on it.
    state.counters["ratio_cpu"] = AUTOPLAY_SECONDS / cpu;
    state.counters["ref_ms"] = reference * 1e3;
}

const bool registered = [] {
    for (const char* screen : PLAYED_SCREENS) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenLogic/") + screen).c_str(),
                                     BM_ScreenLogic, std::string(screen))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [screen, item] : ARCADE_GAMES) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenLogic/") + screen).c_str(),
                                     BM_ArcadeLogic, std::string(item))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Openings", BM_Openings)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Autoplay1800s", BM_Autoplay1800s)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
