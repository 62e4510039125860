// The shared tools: layout codes on design canvases of several screens, geometry, random
// draws, pixel sampling and the small list and time helpers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "Framework/ScreenGlobals.h"
#include "Framework/lCGTools.h"
#include "Services/GTools.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/headless/Harness.h"
#include "support/GameFixture.h"

namespace {

// A screen as launch leaves it: frame pixels, the design canvas and the globals.
struct Screen {
    // In screen pixels.
    engine::Size frame;
    // In design units, the coordinates in which nodes are placed.
    engine::Size design;
};

class ScreenTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .named("screen")
            .withOwnSearchPaths();
    }
    // Puts one screen in force, and can be called again within a test to switch. Two pairs of
    // factors result: GAME_SCALE compares the canvas with the 960 x 640 layout base, GAME_DESTINY
    // turns design units into pixels. For 2160 x 1080 on 1280 x 640 the X factors are 1280 / 960 =
    // 1.333 and 2160 / 1280 = 1.6875.
    void use(const Screen& screen) {
        makeHarness(screen.frame);
        engine::Director::getInstance()->setDesignResolutionSize(
            screen.design.width, screen.design.height, engine::ResolutionPolicy::SHOW_ALL);
        GAME_DEFAULT_W = screen.design.width;
        GAME_DEFAULT_H = screen.design.height;
        GAME_SCALE_X = screen.design.width / 960;
        GAME_SCALE_Y = screen.design.height / 640;
        GAME_DESTINY_X = screen.frame.width / screen.design.width;
        GAME_DESTINY_Y = screen.frame.height / screen.design.height;
    }
    // The globals outlive the fixture, so they are put back here; otherwise the last screen used
    // would shift the layout in later tests.
    void TearDown() override {
        bdtest::GameFixture::TearDown();
        GAME_SCALE_X = GAME_SCALE_Y = GAME_DESTINY_X = GAME_DESTINY_Y = 0;
        GAME_DEFAULT_W = 960;
        GAME_DEFAULT_H = 640;
    }
    // The RefPtr keeps the node alive for the caller, as no parent holds it.
    static engine::RefPtr<engine::Node> nodeAt(float x, float y) {
        engine::RefPtr<engine::Node> node(engine::Node::create());
        node->setPosition(x, y);
        return node;
    }
};

// Against the 960 x 640 base the phone is 320 units wider, the tablet 80 units taller and the last
// screen equal, so each exercises one axis or neither.
const Screen PHONE_2_1{{2160, 1080}, {1280, 640}};
const Screen TABLET_4_3{{2048, 1536}, {960, 720}};
const Screen EXACT_3_2{{1440, 960}, {960, 640}};

}  // namespace

TEST_F(ScreenTest, EdgeCodesKeepTheDistanceToTheEdgeOfTheLayoutBase) {
    use(TABLET_4_3);
    auto top = nodeAt(100, 600);
    lCGTools::getInstance()->layoutTop(top.get());
    // 600 lies 40 below the base's top edge of 640, and 720 - 40 = 680 on the tablet; x is not
    // touched.
    EXPECT_FLOAT_EQ(top->getPositionY(), 680);
    EXPECT_FLOAT_EQ(top->getPositionX(), 100);

    use(PHONE_2_1);
    auto right = nodeAt(900, 50);
    lCGTools::getInstance()->layoutRight(right.get());
    // 900 lies 60 from the base's right edge of 960, and 1280 - 60 = 1220 on the phone.
    EXPECT_FLOAT_EQ(right->getPositionX(), 1220);
    EXPECT_FLOAT_EQ(right->getPositionY(), 50);
}

TEST_F(ScreenTest, CodeListsOnSeveralScreens) {
    struct Case {
        Screen screen;
        std::vector<int> codes;
        engine::Vec2 start;
        engine::Vec2 expected;
    };
    // Code 4 keeps the distance to the right edge, 1 the distance to the top, 6 centres x and 5
    // centres both axes. Code 15 scales x, so 90 becomes 90 * 1280 / 960 = 120. On a screen as
    // wide as the base, code 4 leaves x alone: the tablet keeps 900. Centring still applies on the
    // 960 x 640 canvas, giving 480, 320.
    const Case cases[] = {
        {PHONE_2_1, {4, 0}, {900, 100}, {1220, 100}},
        {PHONE_2_1, {4, 2, 0}, {900, 100}, {1220, 100}},
        {PHONE_2_1, {6, 0}, {10, 20}, {640, 20}},
        {PHONE_2_1, {5, 0}, {10, 20}, {640, 320}},
        {PHONE_2_1, {1, 4, 0}, {900, 600}, {1220, 600}},
        {PHONE_2_1, {15, 0}, {90, 30}, {120, 30}},
        {TABLET_4_3, {1, 4, 0}, {900, 600}, {900, 680}},
        {TABLET_4_3, {8, 0}, {10, 600}, {480, 680}},
        {TABLET_4_3, {11, 0}, {900, 10}, {900, 360}},
        {TABLET_4_3, {9, 10, 0}, {10, 10}, {480, 360}},
        {TABLET_4_3, {7, 3, 0}, {10, 10}, {10, 360}},
        // The list ends at the first code <= 0; codes above 16 are skipped.
        {TABLET_4_3, {1, 0, 4}, {900, 600}, {900, 680}},
        {TABLET_4_3, {17, 99, 1, -1, 5}, {900, 600}, {900, 680}},
        {EXACT_3_2, {1, 4, 5, 0}, {12, 34}, {480, 320}},
        {EXACT_3_2, {1, 4, 0}, {12, 34}, {12, 34}},
    };
    for (const Case& c : cases) {
        use(c.screen);
        auto node = nodeAt(c.start.x, c.start.y);
        std::vector<int> codes = c.codes;
        // The call takes five codes, and the longest list has five, so shorter ones are padded
        // with the 0 that ends a list and nothing is cut off.
        codes.resize(5, 0);
        lCGTools::autoLayoutNode(node.get(), codes[0], codes[1], codes[2], codes[3], codes[4]);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3) << ::testing::PrintToString(c.codes);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3) << ::testing::PrintToString(c.codes);
    }
}

TEST_F(ScreenTest, ScaleCodesMultiplyByTheScreenFactors) {
    use(PHONE_2_1);
    auto node = nodeAt(0, 0);
    node->setScale(2, 0.5f);
    node->setContentSize(engine::Size(96, 64));
    // On the phone only x grows: the scale of 2 is multiplied by 1280 / 960, and the width becomes
    // 96 * 1280 / 960 = 128. The existing scale is multiplied, not replaced.
    GTools::autoLayoutNode(node.get(), 12, 16, 0);
    EXPECT_NEAR(node->getScaleX(), 2 * 1280.0f / 960, 1e-5);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_NEAR(node->getContentSize().width, 128, 1e-3);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 64);
    use(TABLET_4_3);
    auto tall = nodeAt(0, 0);
    // Only the height differs from the base here, so the y scale becomes 720 / 640 = 1.125 and x
    // stays 1. The codes left out take their default arguments.
    lCGTools::autoLayoutNode(tall.get(), 14, 13);
    EXPECT_FLOAT_EQ(tall->getScaleX(), 1);
    EXPECT_FLOAT_EQ(tall->getScaleY(), 1.125f);
}

TEST_F(ScreenTest, NativeAdvertHalvesInScreenPixels) {
    use(PHONE_2_1);
    struct Case {
        int placement;
        int x, y, width, height;
    };
    // Halves of the 2160 x 1080 frame: 540 is half its height and 1080 half its width. The side
    // that is not halved has -1 as its size instead of a pixel count.
    for (const Case& c : {Case{0, -1, 540, -1, 540}, Case{1, -1, 0, -1, 540},
                          Case{2, 0, 0, 1080, -1}, Case{3, 1080, 0, 1080, -1}}) {
        GTools::PixelRect rect;
        ASSERT_TRUE(GTools::nativeAdRect(c.placement, rect));
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(rect.y, c.y);
        EXPECT_EQ(rect.width, c.width);
        EXPECT_EQ(rect.height, c.height);
    }
    GTools::PixelRect unused;
    // A placement outside 0 to 3 is refused through the return value, so callers must check it
    // before using the rectangle.
    EXPECT_FALSE(GTools::nativeAdRect(4, unused));
    // Each number is multiplied by 1.6875 and the fraction is cut, not rounded: 10 gives 16.875
    // and so 16, 20 gives 33.75 and so 33, and 50.5 gives 85.2 and so 85.
    GTools::PixelRect pixels = GTools::toPixelRect(engine::Rect(10, 20, 100, 50.5f));
    EXPECT_EQ(pixels.x, 16);
    EXPECT_EQ(pixels.y, 33);
    EXPECT_EQ(pixels.width, 168);
    EXPECT_EQ(pixels.height, 85);
}

TEST(SharedTools, WorldRectMovesTheOriginOnly) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 50);
    engine::Node* child = engine::Node::create();
    child->setContentSize(engine::Size(40, 20));
    child->setPosition(10, 5);
    // From here the parent keeps the child alive, so the raw pointer is good for as long as the
    // parent is.
    parent->addChild(child);
    EXPECT_EQ(lCGTools::toWorldPoint(child), engine::Vec2(110, 55));
    // The origin is the parent's position plus the child's, 100 + 10 and 50 + 5; the size stays
    // the node's own content size.
    engine::Rect rect = lCGTools::toWorldRect(child);
    EXPECT_EQ(rect.origin, engine::Vec2(110, 55));
    EXPECT_EQ(rect.size, engine::Size(40, 20));
    // A node without a parent is already in world coordinates, so its own position comes back.
    EXPECT_EQ(lCGTools::toWorldPoint(parent.get()), engine::Vec2(100, 50));
}

TEST(SharedTools, RandomCountsValuesFromTheStart) {
    engine::Random::seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // The second argument is a count, not an upper limit: 5 and 3 mean 5, 6 or 7. With 300
        // draws from a fixed seed, all three values are expected to appear.
        int value = lCGTools::random(5, 3);
        ASSERT_GE(value, 5);
        ASSERT_LE(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(GTools::random(9, 1), 9);
    EXPECT_EQ(GTools::random(9, 0), 9);  // no values to choose from: no modulo by zero
}

TEST(SharedTools, RandomDrawsFollowTheSharedSequence) {
    engine::Random::seed(42);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(GTools::random(0, 1000));
    }
    engine::Random::seed(42);
    for (int i = 0; i < 5; ++i) {
        // Pins the formula: start plus the next shared number modulo the count, with exactly one
        // number used per call. An extra draw inside random() would shift the rest of the
        // sequence.
        EXPECT_EQ(drawn[i], static_cast<int>(engine::Random::nextInt() % 1000));
    }
}

TEST(GTools, RandomIndexFromList) {
    engine::Random::seed(7);
    std::vector<int> three{10, 20, 30};
    // The number asked for must be smaller than the list; asking for all three items already gives
    // an empty result.
    EXPECT_TRUE(GTools::randomIndexFromList(three, 3).empty());
    EXPECT_TRUE(GTools::randomIndexFromList(three, 4).empty());
    for (int round = 0; round < 50; ++round) {
        // The results are distinct positions 0 to 2, not the values 10, 20 and 30.
        std::vector<int> two = GTools::randomIndexFromList(three, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        EXPECT_GE(std::min(two[0], two[1]), 0);
        EXPECT_LE(std::max(two[0], two[1]), 2);
    }
}

TEST(GTools, ListAndTextHelpers) {
    // The first match wins when a value occurs twice, and -1 means not found, also for an empty
    // list.
    EXPECT_EQ(GTools::findValueInList({4, 5, 4}, 4), 0);
    EXPECT_EQ(GTools::findValueInList({4, 5, 4}, 5), 1);
    EXPECT_EQ(GTools::findValueInList({}, 5), -1);
    using ::testing::ElementsAre;
    // An empty piece between separators is kept, but nothing follows a final separator: "a,b,"
    // gives two pieces and a lone "," gives one empty piece.
    EXPECT_THAT(GTools::splitString("a,b,,c", ','), ElementsAre("a", "b", "", "c"));
    EXPECT_THAT(GTools::splitString("a,b,", ','), ElementsAre("a", "b"));
    EXPECT_THAT(GTools::splitString("abc", ','), ElementsAre("abc"));
    EXPECT_TRUE(GTools::splitString("", ',').empty());
    EXPECT_THAT(GTools::splitString(",", ','), ElementsAre(""));
    std::string time = GTools::currentTime();
    // The form is two digits, a slash and two digits. The size is asserted first because the
    // substr and stoi calls below rely on it.
    ASSERT_EQ(time.size(), 5u) << time;
    EXPECT_EQ(time[2], '/');
    EXPECT_LE(std::stoi(time.substr(0, 2)), 23);
    EXPECT_LE(std::stoi(time.substr(3, 2)), 59);
}

TEST(GTools, PixelAccessorIsOneBasedAndRejectsOutsidePoints) {
    // 2 x 2 pixels, rows top to bottom: red green / blue white.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    ASSERT_TRUE(image->initWithRawData(rgba, sizeof rgba, 2, 2));
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(image.get(), {1, 1}),
              engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(image.get(), {2, 1}),
              engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(image.get(), {1, 2}),
              engine::Color4B(0, 0, 255, 255));
    // Fractions are cut, so 2.9 still means pixel 2. The alpha of 128 shows that transparency is
    // read too and not assumed to be full.
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(image.get(), {2.9f, 2.9f}),
              engine::Color4B(255, 255, 255, 128));
    const engine::Color4B none(0, 0, 0, 0);
    // Counting starts at 1, so 0 is already outside, as is 3 in an image two pixels wide and high.
    // Such points give the fully transparent colour instead of reading beyond the pixels.
    for (engine::Vec2 outside : {engine::Vec2(0, 1), engine::Vec2(1, 0), engine::Vec2(3, 1),
                                 engine::Vec2(1, 3), engine::Vec2(-1, -1)}) {
        EXPECT_EQ(GTools::getSpriteColor4BByPixel(image.get(), outside), none);
    }
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(nullptr, {1, 1}), none);
}

TEST(GTools, SetWidgetZOrderFindsDescendantsByName) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* panel = engine::Node::create();
    engine::Node* deep = engine::Node::create();
    deep->setName("Img_Deep");
    panel->addChild(deep);
    root->addChild(panel);
    // The named node is a grandchild of the root, so the search has to go deeper than direct
    // children.
    GTools::setWidgetZOrder(root.get(), "Img_Deep", 7);
    EXPECT_EQ(deep->getLocalZOrder(), 7);
    // An unknown name and a null root are both ignored, and the node keeps its order of 7.
    GTools::setWidgetZOrder(root.get(), "Img_None", 9);
    GTools::setWidgetZOrder(nullptr, "Img_Deep", 9);
    EXPECT_EQ(deep->getLocalZOrder(), 7);
}

TEST(GTools, PopAdvertPacingRecordsTheTime) {
    EXPECT_TRUE(GTools::getInstance()->canShowRandomPopAd());
    GTools::getInstance()->endRandomPopAd();
    // The recorded time is positive once an advert has ended, so the end call is what stores it.
    EXPECT_GT(GTools::getInstance()->getLastRandomPopAdSeconds(), 0);
    EXPECT_EQ(GTools::getInstance(), GTools::getInstance());
}
