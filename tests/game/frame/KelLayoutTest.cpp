// The portrait layout helper: its globals per window shape and the nine anchors.
#include <gtest/gtest.h>

#include "Framework/KelLayout.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/headless/Harness.h"

// Starts a headless window of a chosen size, lets the layout helper derive its canvas from it, and
// compares the results with hand-computed numbers. One test walks through window shapes; the other
// fixes the window at 800 x 600 and checks points and node placement. The scale factors are
// globals that outlive a harness, so each shape starts from cleared ones.
TEST(KelLayoutTest, GlobalsFollowTheWindowAspect) {
    struct Case {
        float w, h, defaultW, defaultH;
    };
    // At a height of 960 the 1280 x 640 window needs a width of 960 * 1280 / 640 = 1920, so its x
    // factor is 1920 / 640 = 3.
    const Case cases[] = {
        {1280, 640, 1920, 960},  // wider than 2:3: the height is fixed at 960
        {640, 960, 640, 960},    // exactly 2:3: the width stays 640
        {600, 1200, 640, 1280},  // taller: the height grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::headless::Harness harness(engine::Size(c.w, c.h));
        KEL_SCALE_X = KEL_SCALE_Y = 0;
        EXPECT_FLOAT_EQ(KelGetScaleX(), c.defaultW / 640);
        EXPECT_FLOAT_EQ(KelGetScaleY(), c.defaultH / 960);
        EXPECT_FLOAT_EQ(KEL_DEFAULT_W, c.defaultW);
        EXPECT_FLOAT_EQ(KEL_DEFAULT_H, c.defaultH);
    }
}

TEST(KelLayoutTest, ScreenPointsAndRelativePlacement) {
    engine::headless::Harness harness(engine::Size(800, 600));
    KelLayoutInit();
    // Column is alignment % 3 and row is alignment / 3, in steps of half the window: alignment 5
    // gives 10 + 2 * 400 = 810 and 20 + 1 * 300 = 320.
    const engine::Vec2 expected[9] = {{10, 20},   {410, 20}, {810, 20},  {10, 320}, {410, 320},
                                      {810, 320}, {10, 620}, {410, 620}, {810, 620}};
    for (int alignment = 0; alignment < 9; ++alignment) {
        engine::Vec2 point = KelGetScreenPoint(10, 20, alignment);
        EXPECT_FLOAT_EQ(point.x, expected[alignment].x) << alignment;
        EXPECT_FLOAT_EQ(point.y, expected[alignment].y) << alignment;
    }
    EXPECT_FLOAT_EQ(KelGetCenterXY().x, 400);
    EXPECT_FLOAT_EQ(KelGetCenterXY().y, 300);

    engine::RefPtr<engine::Node> node(engine::Node::create());
    // 800 x 600 is wider than 2:3: the portrait canvas is 1280 x 960, factors 2 and 1.
    setRelativePos(node.get(), engine::Vec2(-5, -5), 8, EKEL_SCALE_X);
    EXPECT_FLOAT_EQ(node->getPositionX(), 795);
    EXPECT_FLOAT_EQ(node->getPositionY(), 595);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    // A scale of 5 matches neither factor, so an axis that the mode leaves alone stays
    // recognisable.
    node->setScale(5);
    setRelativePos(node.get(), 0, 0, 4, EKEL_SCALE_Y);
    EXPECT_FLOAT_EQ(node->getScaleX(), 5);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    setRelativePos(node.get(), 0, 0, 4, EKEL_SCALE_XY);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
}
