// The sample pack's item animations: every animated item record names an animation
// file holding the timeline animations, the hit frame and the effect points it uses.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "Entity/Item.h"
#include "GUI/Item/ItemFactory.h"
#include "engine/ActionTimeline.h"
#include "engine/EventFrame.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/headless/Harness.h"

namespace {

// Absolute paths into the source tree, so the tables and animations read here are the sample
// pack's own and not fixtures of the same name.
const std::string RES = std::string(BD_SOURCE_DIR) + "/res/";

// A file that cannot be opened leaves the text empty, the parse fails and the document stays null.
// Callers therefore assert IsArray() before they walk the rows.
rapidjson::Document readTable(const std::string& name) {
    std::ifstream in(RES + "config/" + name);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    return document;
}

// The items the stations pour or sprinkle (their particles start at the points).
const std::set<int> INGREDIENT_ITEMS = {3, 5, 6, 7, 135};

// Joins the two tables by animation id, then loads each animated item's file, checks the names it
// must hold and plays "aniHit" on a running scene to count its hit events.
TEST(ItemContent, EveryAnimatedItemHasAWorkingAnimation) {
    rapidjson::Document items = readTable("Item.json");
    rapidjson::Document animations = readTable("Ani.json");
    ASSERT_TRUE(items.IsArray());
    ASSERT_TRUE(animations.IsArray());
    // Animation id to its file path and animation name.
    std::map<int, std::pair<std::string, std::string>> files;
    for (const auto& record : animations.GetArray()) {
        // emplace() keeps the first row if an id occurs twice.
        files.emplace(record["ID"].GetInt(), std::make_pair(record["FilePath"].GetString(),
                                                            record["AniName"].GetString()));
    }

    engine::headless::Harness harness(engine::Size(960, 640));
    engine::Scene* scene = engine::Scene::create();
    harness.run(scene);
    // Cleared once the scene runs, so the count checked at the end covers just what the loop below
    // loads.
    engine::StrictContent::reset();
    int animated = 0;
    for (const auto& record : items.GetArray()) {
        const int id = record["ID"].GetInt();
        // Items with AniType 0 have no animation to check.
        if (record["AniType"].GetInt() == 0) {
            continue;
        }
        ++animated;
        auto file = files.find(record["ArmatureID"].GetInt());
        // Has to be fatal: the next line reads through the iterator.
        ASSERT_NE(file, files.end()) << "item " << id;
        const std::string path = RES + file->second.first;
        engine::Node* node = engine::LayoutLoader::createNode(path);
        engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_NE(timeline, nullptr) << path;
        for (const char* name : {"aniStand", "aniTouch", "aniDraging", "aniRelease", "aniTrigger",
                                 "aniHit", "aniTriggerStand"}) {
            EXPECT_TRUE(timeline->IsAnimationInfoExists(name)) << path << " " << name;
        }
        if (INGREDIENT_ITEMS.count(id) != 0) {
            EXPECT_NE(node->findNodeByName("Img_Dot_1"), nullptr) << path;
            EXPECT_NE(node->findNodeByName("Img_Dot_2"), nullptr) << path;
        }
        const int tips = record["TipsArmatureID"].GetInt();
        // Hint ids without a row in the animation table are passed over. The count() test also
        // keeps the operator[] below from inserting an empty entry.
        if (files.count(tips) != 0) {
            EXPECT_FALSE(files[tips].second.empty()) << "hint of item " << id;
        }

        // "aniHit" marks its hit once and stops at its end.
        scene->addChild(node);
        node->runAction(timeline);
        int hits = 0;
        // The callback writes to a local of this loop round. The checks after it are all
        // non-fatal, so the node is taken off the scene before that local goes away.
        timeline->setFrameEventCallFunc([&hits](engine::Frame* frame) {
            auto* event = dynamic_cast<engine::EventFrame*>(frame);
            // Frames of other types cast to null and add nothing, as do events with another name.
            hits += event != nullptr && event->getEvent() == "OnHit" ? 1 : 0;
        });
        timeline->play("aniHit", false);
        // Two seconds must be enough for the whole animation, as it has to have stopped by the
        // check below.
        harness.advance(2.0);
        EXPECT_EQ(hits, 1) << path;
        EXPECT_FALSE(timeline->isPlaying()) << path;
        node->removeFromParent();
    }
    // Fails when the table has no animated rows, in which case the loop would have checked
    // nothing.
    EXPECT_GT(animated, 0);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

}  // namespace

// A pack without the oil, salt or sesame row plays the built-in record: it must play as the
// sample row does (the same animation, landing and hits, scales and sounds).
TEST(ItemContent, TheBuiltInShakersPlayAsTheSampleRows) {
    rapidjson::Document items = readTable("Item.json");
    ASSERT_TRUE(items.IsArray());
    // Item id to the kind the factory is asked for.
    const std::map<int, int> kinds = {{6, ITEM_OIL}, {7, ITEM_SALT}, {135, ITEM_SESAME}};
    size_t compared = 0;
    for (const auto& row : items.GetArray()) {
        auto kind = kinds.find(row["ID"].GetInt());
        if (kind == kinds.end())
            continue;
        // Counts matched rows, so a sample table lacking one of the three ids ends at 2 and fails
        // the comparison with kinds.size().
        ++compared;
        const Item* item = ItemFactory::builtInShaker(kind->second, kind->first);
        ASSERT_NE(item, nullptr) << kind->first;
        SCOPED_TRACE(item->Name);
        EXPECT_EQ(item->ID, kind->first);
        EXPECT_EQ(item->Name, row["Name"].GetString());
        EXPECT_EQ(item->Scene, row["Scene"].GetInt());
        EXPECT_EQ(item->AniType, row["AniType"].GetInt());
        EXPECT_EQ(item->CollisionType, row["CollisionType"].GetInt());
        EXPECT_EQ(item->TriggerAnimation, row["TriggerAnimation"].GetInt());
        EXPECT_EQ(item->TriggerType, row["TriggerType"].GetInt());
        EXPECT_EQ(item->ArmatureID, row["ArmatureID"].GetInt());
        EXPECT_EQ(item->GestureID, row["GestureID"].GetInt());
        EXPECT_EQ(item->TipsArmatureID, row["TipsArmatureID"].GetInt());
        EXPECT_EQ(item->SoundTriggerType, row["SoundTriggerType"].GetInt());
        // The table holds scales in percent and the item holds factors: a row value of 90 has to
        // match 0.9.
        EXPECT_FLOAT_EQ(item->StandScale * 100, row["StandScale"].GetFloat());
        EXPECT_FLOAT_EQ(item->TouchScale * 100, row["TouchScale"].GetFloat());
        EXPECT_TRUE(item->Image.empty());
        EXPECT_TRUE(item->BlockName.empty());
    }
    EXPECT_EQ(compared, kinds.size());
    // Only the stations' shakers have one, under their own ids.
    EXPECT_EQ(ItemFactory::builtInShaker(ITEM_NORMAL, 6), nullptr);
    EXPECT_EQ(ItemFactory::builtInShaker(ITEM_WATER, 3), nullptr);
    // 7 is the salt shaker's id. A known kind with another shaker's id must give nothing, so the
    // pair is checked and not the kind alone.
    EXPECT_EQ(ItemFactory::builtInShaker(ITEM_OIL, 7), nullptr);
    EXPECT_EQ(ItemFactory::builtInShaker(ITEM_SESAME, 9999), nullptr);
}
