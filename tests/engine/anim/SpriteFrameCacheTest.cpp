// Property-list reading and sprite-sheet frames: lookup by name, removal by sheet.
#include "engine/SpriteFrameCache.h"

#include "AnimTestSupport.h"
#include "engine/Plist.h"

using engine::Plist;
using engine::SpriteFrameCache;
using engine::StrictContent;

namespace {

class SpriteFrameCacheTest : public animtest::AnimTest {};

TEST(PlistTest, ReadsNestedValuesInFileOrder) {
    Plist root;
    std::string error;
    ASSERT_TRUE(Plist::parse(R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>b</key><integer>42</integer>
        <key>a</key><array><real>1.5</real><string>x</string><true/></array>
        <key>n</key><string>0.25</string>
        </dict></plist>)",
                             root, &error))
        << error;
    ASSERT_TRUE(root.isDict());
    ASSERT_EQ(root.keys().size(), 3u);
    EXPECT_EQ(root.keys()[0], "b");
    EXPECT_EQ(root.getInt("b"), 42);
    EXPECT_EQ(root.getString("b"), "42");
    const Plist* array = root.find("a");
    ASSERT_TRUE(array && array->isArray());
    ASSERT_EQ(array->values().size(), 3u);
    EXPECT_DOUBLE_EQ(array->values()[0].asDouble(), 1.5);
    EXPECT_TRUE(array->values()[2].asBool());
    // Numbers written as strings still read as numbers.
    EXPECT_DOUBLE_EQ(root.getDouble("n"), 0.25);
    EXPECT_EQ(root.getInt("absent", -3), -3);
}

TEST(PlistTest, DamagedTextIsRefused) {
    const char* damaged[] = {
        "<plist><dict><key>a</key></dict></plist>",                 // key without value
        "<plist><dict><key>a</key><real>x1</real></dict></plist>",  // bad number
        "<plist><dict><key>a</key><integer>1</integer>",            // truncated
        "<plist><dict><string>a</string></dict></plist>",           // value without key
    };
    for (const char* text : damaged) {
        Plist out;
        std::string error;
        EXPECT_FALSE(Plist::parse(text, out, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlistTest, TextFormsOfPointsAndRectangles) {
    engine::Rect rect;
    EXPECT_TRUE(Plist::parseRect("{{2, 3},{40,50}}", rect));
    EXPECT_EQ(rect, engine::Rect(2, 3, 40, 50));
    engine::Vec2 point;
    EXPECT_TRUE(Plist::parsePoint("{-1.5,2}", point));
    EXPECT_EQ(point, engine::Vec2(-1.5f, 2));
    EXPECT_FALSE(Plist::parseRect("{{2,3},{40}}", rect));
    EXPECT_FALSE(Plist::parsePoint("{a,b}", point));
    EXPECT_EQ(point, engine::Vec2(-1.5f, 2));  // untouched on failure
}

TEST_F(SpriteFrameCacheTest, SheetFramesAreFoundWithTheirGeometry) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/items.plist"));

    engine::SpriteFrame* first = cache->getSpriteFrameByName("fish_ani_zengyi_01.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRect(), engine::Rect(0, 0, 20, 30));
    EXPECT_EQ(first->getOffset(), engine::Vec2(1, -2));
    EXPECT_EQ(first->getOriginalSize(), engine::Size(24, 36));
    EXPECT_FALSE(first->isRotated());
    // The texture is named by the metadata and lies next to the list.
    EXPECT_EQ(first->getTexturePath(), "sheets/items.png");

    engine::SpriteFrame* rotated = cache->getSpriteFrameByName("fish_ani_zengyi_02.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    // A frame without a source size is its own original.
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getOriginalSize(), engine::Size(14, 14));

    // Absent names give null without a strict line: the caller decides.
    EXPECT_EQ(cache->getSpriteFrameByName("fish_ani_zengyi_03.png"), nullptr);
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyTheFramesItStillProvides) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/items.plist"));
    // Adding the same sheet again is harmless (the later sheet's frames stay in place).
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/extra.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/items.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getTexturePath(), "sheets/extra.png");

    cache->removeSpriteFramesFromFile("sheets/items.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("fish_ani_zengyi_01.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("fish_ani_zengyi_02.png"), nullptr);
    // "shared.png" now belongs to the other sheet and survives.
    ASSERT_NE(cache->getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("shared.png")->getRect(), engine::Rect(0, 0, 32, 32));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/items.plist"));

    // Removing a sheet never added, or twice, does nothing.
    cache->removeSpriteFramesFromFile("sheets/items.plist");
    cache->removeSpriteFramesFromFile("sheets/never.plist");
    EXPECT_NE(cache->getSpriteFrameByName("extra_only.png"), nullptr);

    // The same sheet named by its full path is the same sheet.
    cache->removeSpriteFramesFromFile(animtest::fixtureDir() + "sheets/extra.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("extra_only.png"), nullptr);
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingSheetLoadsNothingAndIsReportedOnce) {
    auto* cache = SpriteFrameCache::getInstance();
    harness_->logs().clear();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/absent.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("sheets/absent.plist"));
    EXPECT_EQ(StrictContent::missingCount(), 1u);
    EXPECT_TRUE(harness_->logs().contains("missing file \"sheets/absent.plist\""));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/absent.plist"));
}

}  // namespace
