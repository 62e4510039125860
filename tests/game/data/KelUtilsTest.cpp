// Point texts and brace lists of the tables and saved positions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Framework/KelUtils.h"
#include "engine/Log.h"

using kel::KelUtils;

// Checks the conversions between brace texts and points, sizes or lists, using literal inputs and
// no fixture tables. Points are written and read back, while the other tests compare parsed
// results with expected values. Unreadable input gives zero or an empty list, and only the
// overlong list is checked for a log line.
TEST(KelUtils, PointTextRoundTripsToSixDecimals) {
    const engine::Vec2 points[] = {{0, 0}, {123.456789f, -98.5f}, {-0.000001f, 1e4f}, {960, 640}};
    for (const engine::Vec2& p : points) {
        std::string text = KelUtils::pointToString(p);
        engine::Vec2 back = KelUtils::toPoint(text);
        // The tolerance grows with the value because a float holds about seven significant digits:
        // it is 0.000001 at 0 but about 0.01 at 10000.
        EXPECT_NEAR(back.x, p.x, 1e-6 + std::abs(p.x) * 1e-6) << text;
        EXPECT_NEAR(back.y, p.y, 1e-6 + std::abs(p.y) * 1e-6) << text;
    }
    EXPECT_EQ(KelUtils::pointToString({1.5f, -2}), "{1.500000,-2.000000}");
}

TEST(KelUtils, UnreadablePointsAndSizesAreZero) {
    EXPECT_EQ(KelUtils::toPoint(static_cast<const char*>(nullptr)), engine::Vec2::ZERO);
    EXPECT_EQ(KelUtils::toPoint("null"), engine::Vec2::ZERO);
    EXPECT_EQ(KelUtils::toPoint(""), engine::Vec2::ZERO);
    EXPECT_EQ(KelUtils::toPoint("{70,330}"), engine::Vec2(70, 330));
    EXPECT_EQ(KelUtils::toCCSize("{140,300}"), engine::Size(140, 300));
    EXPECT_EQ(KelUtils::toCCSize("null"), engine::Size::ZERO);
}

TEST(KelUtils, SplitStringToIntCases) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Without an opening brace the list is empty, but a missing closing brace is tolerated. An
    // empty or non-numeric piece becomes 0 and keeps its place, and text after the first closing
    // brace is ignored.
    const Case cases[] = {
        {"{1,2,3}", {1, 2, 3}}, {"{}", {}},       {"{5}", {5}},
        {"1,2,3", {}},          {"", {}},         {"{1,,2}", {1, 0, 2}},
        {"{-4, 7}", {-4, 7}},   {"{8,9", {8, 9}}, {"{1,2}x{3}", {1, 2}},
        {"{a,3}", {0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtils::SplitStringToInt(c.text, ","), c.expected) << c.text;
    }
}

TEST(KelUtils, SplitStringKeepsEmptyPiecesAndOtherSeparators) {
    EXPECT_THAT(KelUtils::SplitString("{a,,b,}", ","), ::testing::ElementsAre("a", "", "b", ""));
    EXPECT_THAT(KelUtils::SplitString("{a|b}", "|"), ::testing::ElementsAre("a", "b"));
    EXPECT_THAT(KelUtils::SplitString("{a|b}", ","), ::testing::ElementsAre("a|b"));
}

TEST(KelUtils, ListContentIsCutAfter127CharactersWithOneLine) {
    std::string content;
    for (int i = 0; i < 40; ++i) {
        content += (i ? "," : "") + std::to_string(100 + i);  // 159 characters
    }
    engine::LogCapture capture;
    std::vector<int> values = KelUtils::SplitStringToInt("{" + content + "}", ",");
    // 127 characters hold exactly the first 32 numbers.
    ASSERT_EQ(values.size(), 32u);
    // Thirty-two three-digit numbers and 31 commas make 96 + 31 = 127 characters, so the last
    // value is 100 + 31.
    EXPECT_EQ(values[31], 131);
    EXPECT_EQ(capture.lines().size(), 1u);
}
