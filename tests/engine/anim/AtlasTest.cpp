// The text atlas reader: pages and regions with their place, size, turn and trim, and the
// damaged lines it skips.
#include <gtest/gtest.h>

#include "engine/Atlas.h"
#include "engine/Log.h"

namespace {

TEST(AtlasTest, PagesAndRegionsWithTurnAndTrim) {
    auto atlas = engine::Atlas::parse(R"(
one.png
size: 64, 64
format: RGBA8888
a
  rotate: 90
  xy: 1, 2
  size: 3, 4
  orig: 5, 6
  offset: 1, 1
b
  xy: 10, 0
  size: 8, 8

two.png
c
  rotate: false
  size: 2, 2
)",
                                      "art/figure.atlas");
    ASSERT_EQ(atlas->getPages(), (std::vector<std::string>{"art/one.png", "art/two.png"}));
    const engine::Atlas::Region* a = atlas->findRegion("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->rotated);
    EXPECT_EQ(a->pixels, engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(a->original, engine::Size(5, 6));
    EXPECT_EQ(a->offset, engine::Vec2(1, 1));
    const engine::Atlas::Region* b = atlas->findRegion("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->original, engine::Size(8, 8));  // untrimmed: its own size
    EXPECT_EQ(b->page, 0u);
    ASSERT_TRUE(atlas->findRegion("c"));
    EXPECT_EQ(atlas->findRegion("c")->page, 1u);
    EXPECT_FALSE(atlas->findRegion("size"));
}

TEST(AtlasTest, DamagedLinesAreLoggedAndSkipped) {
    engine::LogCapture capture;
    auto atlas = engine::Atlas::parse(R"(size: 1, 1
page.png
a
  rotate: sideways
  xy: left, top
  size: -3, 4
  orig: 1e999, 2
a
  xy: 9, 9
)",
                                      "bad.atlas");
    EXPECT_EQ(atlas->getPages(), (std::vector<std::string>{"page.png"}));
    ASSERT_EQ(atlas->getRegions().size(), 1u);
    const engine::Atlas::Region* a = atlas->findRegion("a");
    EXPECT_FALSE(a->rotated);
    EXPECT_EQ(a->pixels, engine::Rect(0, 0, 0, 0));  // the second "a" does not overwrite it
    EXPECT_EQ(a->original, engine::Size(0, 0));
    // The page line, rotate, xy, size, orig and the second "a": one line each.
    EXPECT_EQ(capture.lines().size(), 6u);
    EXPECT_TRUE(capture.containsFragment("\"bad.atlas\" line 1"));
}

}  // namespace
