// Frames drawn only where they changed equal frames drawn whole, pixel for pixel, over a
// minute of play on every screen: every frame of the first seconds (small changes from one
// frame to the next) and then every 40th (larger ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "SimInput.h"
#include "SimSession.h"
#include "engine/FrameCapture.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "strategies/Strategy.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr uint64_t PLAY_FRAMES = 60 * SimInput::FRAMES_PER_SECOND;
constexpr uint64_t EVERY_FRAME_UNTIL = 60;
constexpr uint64_t THEN_EVERY = 40;

// Where two frames first differ, or empty.
std::string firstDifference(const engine::Image& tracked, const engine::Image& whole) {
    const uint8_t* a = tracked.getData();
    const uint8_t* b = whole.getData();
    for (size_t i = 0; i < whole.getDataLen(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) {
            const size_t pixel = i / 4;
            std::ostringstream out;
            out << "pixel " << pixel % WIDTH << "," << pixel / WIDTH << ": drawn " << int(a[i])
                << "," << int(a[i + 1]) << "," << int(a[i + 2]) << "," << int(a[i + 3]) << " whole "
                << int(b[i]) << "," << int(b[i + 1]) << "," << int(b[i + 2]) << ","
                << int(b[i + 3]);
            return out.str();
        }
    }
    return "";
}

void checkScreen(const std::string& name) {
    Strategy* strategy = StrategyRegistry::byName(name);
    ASSERT_NE(strategy, nullptr);
    SimSession::Settings settings;
    settings.frameSize = engine::Size(WIDTH, HEIGHT);
    settings.seed = 26;
    std::ostringstream log;
    SimSession session(settings, log);
    ASSERT_TRUE(session.launched()) << log.str();
    SimInput& input = session.input();
    StrategyContext context(input, 2626);
    if (!strategy->reach(context))
        GTEST_SKIP() << name << " has no way in from launch";

    engine::Renderer tracked(WIDTH, HEIGHT);
    tracked.setDamageTracking(true);
    uint64_t played = 0, compared = 0, partial = 0, unchanged = 0;
    // Against a frame drawn directly, every picture filtered in place.
    int largest = 0;
    // Pixels of one frame more than 4 levels off a direct draw.
    size_t mostOff = 0;
    input.setFrameCheck([&]() -> std::string {
        ++played;
        if (played > EVERY_FRAME_UNTIL && played % THEN_EVERY != 0)
            return "";
        engine::Scene* scene = session.harness().runningScene();
        // Visited once first: a list lays itself out on its first visit after a change,
        // and the frames compared must show the same scene.
        engine::Renderer settle(1, 1);
        engine::FrameCapture::renderScene(settle, scene);
        engine::FrameCapture::renderScene(tracked, scene);
        // A fresh renderer draws its first frame whole.
        engine::Renderer whole(WIDTH, HEIGHT);
        whole.setDamageTracking(true);
        engine::FrameCapture::renderScene(whole, scene);
        engine::Renderer direct(WIDTH, HEIGHT);
        direct.setKeptCopies(false);
        engine::FrameCapture::renderScene(direct, scene);

        ++compared;
        if (!tracked.frameChanged()) {
            ++unchanged;
        } else {
            long long area = 0;
            for (const auto& box : tracked.getDamage())
                area += (long long)box.w * box.h;
            if (area < (long long)WIDTH * HEIGHT)
                ++partial;
        }
        engine::Image* a = tracked.newImage();
        engine::Image* b = whole.newImage();
        engine::Image* c = direct.newImage();
        std::string why = firstDifference(*a, *b);
        size_t off = 0;
        for (size_t i = 0; i < c->getDataLen(); i += 4) {
            int worst = 0;
            for (size_t k = i; k < i + 4; ++k)
                worst = std::max(worst, std::abs(int(b->getData()[k]) - int(c->getData()[k])));
            largest = std::max(largest, worst);
            off += worst > 4;
        }
        mostOff = std::max(mostOff, off);
        a->release();
        b->release();
        c->release();
        if (!why.empty())
            return "frame " + std::to_string(played) + ": " + why;
        return "";
    });
    const uint64_t end = input.frame() + PLAY_FRAMES;
    while (input.frame() < end && !input.hasFailed())
        StrategyRegistry::playOnce(context, *strategy);
    input.setFrameCheck(nullptr);
    EXPECT_FALSE(input.hasFailed()) << name << ": " << input.failure();
    EXPECT_GT(compared, EVERY_FRAME_UNTIL);
    std::cout << name << ": " << compared << " frames compared, " << partial << " drawn in part, "
              << unchanged << " unchanged; largest difference from a direct draw " << largest
              << ", at most " << mostOff << " pixels more than 4 off\n";
    // Pictures and particles drawn through copies differ from a direct draw by rounding
    // (particles a little more, composited as one layer): a few scattered pixels.
    EXPECT_LE(mostOff, size_t(WIDTH * HEIGHT / 200)) << name;
}

class ScreenDamage : public testing::Test {
  public:
    explicit ScreenDamage(std::string name) : name_(std::move(name)) {}
    void TestBody() override { checkScreen(name_); }

  private:
    std::string name_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (Strategy* strategy : StrategyRegistry::all()) {
        const std::string name = strategy->name();
        // Test filters read '-' as "not".
        std::string testName = name;
        for (char& c : testName)
            c = c == '-' ? '_' : c;
        testing::RegisterTest("ScreenDamage", testName.c_str(), nullptr, nullptr, __FILE__,
                              __LINE__,
                              [name]() -> testing::Test* { return new ScreenDamage(name); });
    }
    return RUN_ALL_TESTS();
}
