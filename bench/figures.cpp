// Posed figures: 20 skeletons of 15 bones (15 pictures each, every bone keyed for rotation,
// translation and scale, on curves) advanced, posed and drawn in one 1280x720 frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;

namespace {

constexpr int FIGURES = 20;
constexpr int BONES = 15;

// A limb tree: bone i hangs from bone (i - 1) / 2, each showing one of the fixture page's
// regions at 20 x 20 units.
std::string skeletonJson() {
    static const char* regions[] = {"body", "arm", "arm_up", "body_blue"};
    std::ostringstream json;
    json << R"({ "skeleton": { "x": -60, "y": 0, "width": 120, "height": 200 }, "bones": [)";
    for (int i = 0; i < BONES; ++i) {
        json << (i ? "," : "") << R"({ "name": "b)" << i << '"';
        if (i > 0)
            json << R"(, "parent": "b)" << (i - 1) / 2 << R"(", "x": 12, "y": 18, "rotation": )"
                 << (i % 2 ? 30 : -30);
        json << "}";
    }
    json << R"(], "slots": [)";
    for (int i = 0; i < BONES; ++i) {
        json << (i ? "," : "") << R"({ "name": "s)" << i << R"(", "bone": "b)" << i
             << R"(", "attachment": "a)" << i << R"(" })";
    }
    json << R"(], "skins": [ { "name": "default", "attachments": {)";
    for (int i = 0; i < BONES; ++i) {
        json << (i ? "," : "") << R"("s)" << i << R"(": { "a)" << i << R"(": { "region": ")"
             << regions[i % 4] << R"(", "x": 6, "width": 20, "height": 20 } })";
    }
    json << R"(} } ], "animations": [ { "name": "walk", "duration": 1.0, "bones": {)";
    for (int i = 0; i < BONES; ++i) {
        json << (i ? "," : "") << R"("b)" << i << R"(": {
            "rotate": [ { "time": 0, "angle": 0, "curve": [0.3, 0, 0.7, 1] },
                        { "time": 0.5, "angle": 25, "curve": [0.3, 0, 0.7, 1] },
                        { "time": 1, "angle": 0 } ],
            "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": 2, "y": 3 },
                           { "time": 1, "x": 0, "y": 0 } ],
            "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 1.1, "y": 0.9 } ] })";
    }
    json << "} } ] }";
    return json.str();
}

struct Crowd {
    RefPtr<Node> root;
    std::vector<SkeletonAnimation*> figures;
};

Crowd makeCrowd(float scale) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "bench-figures-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        fs::path made =
            mkdtemp(buffer.data()) ? fs::path(buffer.data()) : fs::temp_directory_path();
        const fs::path fixtures = fs::path(BD_SOURCE_DIR) / "tests/fixtures/anim/skeleton";
        fs::copy_file(fixtures / "figure.png", made / "figure.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fixtures / "figure.atlas", made / "figure.atlas",
                      fs::copy_options::overwrite_existing);
        std::ofstream(made / "crowd.json") << skeletonJson();
        return made;
    }();
    Crowd crowd;
    crowd.root = Node::create();
    for (int i = 0; i < FIGURES; ++i) {
        auto* figure = SkeletonAnimation::createWithJsonFile(
            (dir / "crowd.json").string(), (dir / "figure.atlas").string(), scale);
        if (!figure)
            std::abort();
        figure->setPosition(70 + (i % 10) * 125, 80 + (i / 10) * 330);
        figure->setAnimation(0, "walk", true);
        // Spread the figures over the cycle.
        figure->update(i * 0.05f);
        crowd.root->addChild(figure);
        crowd.figures.push_back(figure);
    }
    return crowd;
}

// Figure scale in tenths: parts of 20 units are drawn 20 (10) or 30 (15) pixels wide.
float scaleOf(const benchmark::State& state) {
    return static_cast<float>(state.range(0)) / 10;
}

// Advancing the tracks and posing every bone of the 20 figures, as one frame does.
void BM_PoseTwentyFigures(benchmark::State& state) {
    Crowd crowd = makeCrowd(1);
    for (auto _ : state) {
        for (SkeletonAnimation* figure : crowd.figures) {
            figure->update(1.0f / 60);
            benchmark::DoNotOptimize(figure->getPose().getBones().data());
        }
    }
}
BENCHMARK(BM_PoseTwentyFigures)->Unit(benchmark::kMicrosecond);

// Drawing the 20 posed figures (300 pictures) into a 1280x720 frame; the pose changes
// every frame, so no drawn picture can be reused.
void BM_DrawTwentyFigures(benchmark::State& state) {
    Crowd crowd = makeCrowd(scaleOf(state));
    Renderer renderer(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        for (SkeletonAnimation* figure : crowd.figures) {
            figure->update(1.0f / 60);
            figure->getPose();
        }
        renderer.clear(Color4B(0, 0, 0, 0));
        state.ResumeTiming();
        renderer.drawNode(crowd.root.get());
    }
}
BENCHMARK(BM_DrawTwentyFigures)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// The same moving figures drawn as the window draws frames: only what changed is
// redrawn, pictures resampled by the tracking renderer's own filter.
void BM_DrawTwentyFiguresTracked(benchmark::State& state) {
    Crowd crowd = makeCrowd(scaleOf(state));
    Renderer renderer(1280, 720);
    renderer.setDamageTracking(true);
    for (auto _ : state) {
        state.PauseTiming();
        for (SkeletonAnimation* figure : crowd.figures) {
            figure->update(1.0f / 60);
            figure->getPose();
        }
        state.ResumeTiming();
        renderer.beginFrame();
        renderer.clear(Color4B(0, 0, 0, 255));
        renderer.drawNode(crowd.root.get());
        renderer.endFrame();
    }
}
BENCHMARK(BM_DrawTwentyFiguresTracked)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// The same frame with the figures standing still (paused): parts drawn the same way as on
// the frame before are copied instead of resampled.
void BM_DrawTwentyStillFigures(benchmark::State& state) {
    Crowd crowd = makeCrowd(scaleOf(state));
    Renderer renderer(1280, 720);
    for (auto _ : state) {
        state.PauseTiming();
        renderer.clear(Color4B(0, 0, 0, 0));
        state.ResumeTiming();
        renderer.drawNode(crowd.root.get());
    }
}
BENCHMARK(BM_DrawTwentyStillFigures)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
