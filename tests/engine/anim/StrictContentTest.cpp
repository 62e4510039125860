// Strict content reports: one line and one count per distinct missing thing.
#include "engine/StrictContent.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

using engine::StrictContent;

TEST(StrictContentTest, LogsEachDistinctMissingThingOnceAndCountsIt) {
    // The record is static and outlives a test, so entries left by an earlier one would shift the
    // count and silence lines expected here.
    StrictContent::reset();
    engine::LogCapture logs;
    StrictContent::reportMissing("animation", "ui/Item_Egg.csb", "aniHit");
    StrictContent::reportMissing("animation", "ui/Item_Egg.csb", "aniHit");
    StrictContent::reportMissing("animation", "ui/Item_Egg.csb", "aniStand");
    // Kind, file and name together make a thing distinct: this differs from the first report only
    // in its kind, yet counts anew. Five reports with one repeat give 4.
    StrictContent::reportMissing("frame", "ui/Item_Egg.csb", "aniHit");
    StrictContent::reportMissing("file", "particle/none.plist", "");

    EXPECT_EQ(StrictContent::missingCount(), 4u);
    ASSERT_EQ(logs.lines().size(), 4u);
    EXPECT_EQ(logs.lines()[0], "missing animation \"aniHit\" in \"ui/Item_Egg.csb\"");
    EXPECT_EQ(logs.lines()[1], "missing animation \"aniStand\" in \"ui/Item_Egg.csb\"");
    EXPECT_EQ(logs.lines()[2], "missing frame \"aniHit\" in \"ui/Item_Egg.csb\"");
    EXPECT_EQ(logs.lines()[3], "missing file \"particle/none.plist\"");

    // Entries keep the order of first report and the repeat takes no place, so "aniStand" is at
    // index 1.
    auto entries = StrictContent::missingEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].name, "aniStand");
    EXPECT_EQ(entries[3].file, "particle/none.plist");

    StrictContent::reset();
    EXPECT_EQ(StrictContent::missingCount(), 0u);
    // After a reset the same thing is news again.
    StrictContent::reportMissing("animation", "ui/Item_Egg.csb", "aniHit");
    EXPECT_EQ(StrictContent::missingCount(), 1u);
    // The reset empties the record but not the capture: 4 earlier lines plus this one.
    EXPECT_EQ(logs.lines().size(), 5u);
    StrictContent::reset();
}

TEST(StrictContentTest, NameWithoutFileIsWrittenAlone) {
    // The fields run kind, file, name; an empty file drops the "in" part.
    EXPECT_EQ(StrictContent::describe({"armature", "", "FindCatAni"}),
              "missing armature \"FindCatAni\"");
}
