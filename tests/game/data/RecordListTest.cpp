// The record lists built from the fixture tables: field reading, lookups, ordering, and
// content errors that read as zero and log one line instead of ending the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/PathList.h"
#include "Entity/RecordReader.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "FixtureEnvironment.h"
#include "engine/ActionTimeline.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/Harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks the record lists through their singletons, which the fixture environment has filled
// before the first test starts. Expected values mirror the fixture tables, so a change to a table
// needs a matching change here. Messages from building the lists are looked up in the stored build
// log, while tests that cause new messages open their own capture. The reader tests parse JSON
// held in memory, and the panel test builds its own nodes, so neither depends on the tables.
std::vector<int> ids(const std::vector<Avatar*>& avatars) {
    std::vector<int> result;
    for (const Avatar* avatar : avatars) {
        result.push_back(avatar->AvatarID);
    }
    return result;
}

}  // namespace

TEST(ItemRecords, ReadsEveryFieldWithScalesAsFactors) {
    Item* item = ItemList::getInstance()->getItemByID(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name, "Flour");  // the first record of a repeated ID stays
    EXPECT_EQ(item->Scene, 8);
    EXPECT_TRUE(item->IsUnlock);
    EXPECT_EQ(item->ItemKey, "FIX_ITEM_1");
    EXPECT_EQ(item->Image, "imgs/flour.png");
    EXPECT_EQ(item->BlockName, "");
    EXPECT_FLOAT_EQ(item->StandScale, 1.2f);
    EXPECT_FLOAT_EQ(item->TouchScale, 1.1f);
    EXPECT_EQ(item->TriggerType, 2);
    EXPECT_EQ(item->ArmatureID, 601);
    EXPECT_EQ(item->TipsArmatureID, -1);
    EXPECT_THAT(item->SoundID, ElementsAre(1, 2, 3));
    EXPECT_EQ(item->SoundTriggerType, 1);
    EXPECT_THAT(ItemList::getInstance()->getItemByID(3)->SoundID, ElementsAre(5));
    EXPECT_EQ(ItemList::getInstance()->getItemByID(4), nullptr);
    // The lookups find IDs 1, 2 and 3, which account for all three entries, so the dropped repeat
    // of ID 1 is not listed either.
    EXPECT_EQ(ItemList::getInstance()->getItems().size(), 3u);
}

// A bad field does not cost the whole record: egg is still found, its good fields are kept, and
// only the faulty ones fall back to an empty text or 0.
TEST(ItemRecords, MissingOrMistypedFieldReadsAsZeroAndLogsOneLine) {
    Item* egg = ItemList::getInstance()->getItemByID(2);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->Image, "");
    EXPECT_EQ(egg->GestureID, 0);
    EXPECT_EQ(egg->BlockName, "Panel_Block");
    EXPECT_THAT(egg->SoundID, IsEmpty());
    // The fragments keep the quotes around the field name, so a longer name that merely contains
    // Image cannot match. The file and record fragments tie the message to one place in the
    // tables.
    EXPECT_TRUE(
        fixture::buildLogHasOneLine({"config/Item.json", "record 2", "\"Image\"", "missing"}));
    EXPECT_TRUE(fixture::buildLogHasOneLine({"config/Item.json", "record 2", "\"GestureID\""}));
}

// Three different failures end in the same empty list, so only the log text tells them apart: the
// file is not found, it is not valid JSON, or its top level is not an array. Lookups on such a
// list return null.
TEST(ItemRecords, MissingDamagedAndNonArrayTablesGiveEmptyListsWithOneLineEach) {
    EXPECT_THAT(ItemList::getInstance()->getBurdening(), IsEmpty());
    EXPECT_TRUE(fixture::buildLogHasOneLine({"config/Burdening.json", "not found"}));
    EXPECT_THAT(ItemList::getInstance()->getSnacks(), IsEmpty());
    EXPECT_TRUE(fixture::buildLogHasOneLine({"config/Snacks.json", "not valid JSON"}));
    EXPECT_THAT(MessageList::getInstance()->getMessages(), IsEmpty());
    EXPECT_EQ(MessageList::getInstance()->getMessageByID(1), nullptr);
    EXPECT_TRUE(fixture::buildLogHasOneLine({"config/Message.json", "not an array"}));
    // An empty array is a valid empty table and says nothing.
    EXPECT_THAT(ItemList::getInstance()->getToyList(), IsEmpty());
    EXPECT_EQ(ItemList::getInstance()->getToyByID(1), nullptr);
    // An empty list alone could also mean a failed load, so the whole build log is searched to
    // show that this table caused no message.
    for (const std::string& line : fixture::buildLog()) {
        EXPECT_EQ(line.find("Toy.json"), std::string::npos) << line;
    }
}

TEST(ItemRecords, ImagesAndPackBoxesByIdAndKey) {
    ItemList* list = ItemList::getInstance();
    ASSERT_NE(list->getImageById(251), nullptr);
    EXPECT_EQ(list->getImageById(251)->Path, "imgs/first.png");
    EXPECT_EQ(list->getImageById(999), nullptr);
    ASSERT_NE(list->getPackBoxByKey("FIX_BOX_B"), nullptr);
    EXPECT_EQ(list->getPackBoxByKey("FIX_BOX_B")->ID, 2);
    EXPECT_EQ(list->getPackBoxByKey("FIX_BOX_B")->ClearDay, 2);
    // Keys are compared with case, so the lower-case spelling of an existing key finds nothing.
    EXPECT_EQ(list->getPackBoxByKey("fix_box_b"), nullptr);
    EXPECT_EQ(list->getPackBoxById(1)->Key, "FIX_BOX_A");
    EXPECT_EQ(list->getPackBoxs().size(), 2u);
}

TEST(ItemRecords, ModuleByWindowFindsTheEarlierModule) {
    ItemList* list = ItemList::getInstance();
    struct Case {
        int window;
        int module;
    };
    // Window 11 belongs to no module. Its expected 0 stands for a null result, which the check
    // below maps to 0 before comparing.
    for (const Case& c : {Case{7, 1}, Case{8, 1}, Case{9, 1}, Case{10, 2}, Case{11, 0}}) {
        Module* module = list->getModuleByWindowID(c.window);
        EXPECT_EQ(module != nullptr ? module->ID : 0, c.module) << "window " << c.window;
    }
    Module* first = list->getModuleByID(1);
    EXPECT_THAT(first->WindowID, ElementsAre(7, 8, 9));
    EXPECT_TRUE(first->IsPrepareEnable);
    EXPECT_FALSE(first->IsCustomEnable);
    EXPECT_TRUE(first->IsCustomCheck);  // any integer above 0 is true
    EXPECT_EQ(first->Icon, "");
    EXPECT_EQ(first->Preview, "imgs/preview.png");
    EXPECT_THAT(list->getModuleByID(3)->WindowID, IsEmpty());
    ASSERT_EQ(list->getModules().size(), 3u);
    // The list keeps its order apart from the lookup by ID: the third entry is the module with ID
    // 3.
    EXPECT_EQ(list->getModules()[2]->ID, 3);
}

TEST(ItemRecords, DailyTaskKeyedByDayWithItsLists) {
    DailyTask* day = ItemList::getInstance()->getDailyTaskByDay(1);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->Name, "First");
    EXPECT_EQ(day->CustomCount, 2);
    EXPECT_TRUE(day->IsCustomControl);
    EXPECT_FALSE(day->IsSnackControl);
    EXPECT_THAT(day->PrepareTask, IsEmpty());
    EXPECT_THAT(day->CustomerTask, ElementsAre(1, 2));
    // The two customer lists are read from separate fields, and their opposite orders would expose
    // one being filled from the other.
    EXPECT_THAT(day->CustomerTask_Ios, ElementsAre(2, 1));
    EXPECT_THAT(day->RandBurgerModel, ElementsAre(1, 2, 3));
    EXPECT_THAT(day->RandSnacks, ElementsAre(5));
    EXPECT_EQ(ItemList::getInstance()->getDailyTaskByDay(2), nullptr);
    EXPECT_EQ(ItemList::getInstance()->getDailyTasks().size(), 1u);
}

TEST(ItemRecords, AvatarClassSortedByIndex) {
    ItemList* list = ItemList::getInstance();
    // The order follows each avatar's Index and not its ID, which is why 10 comes last. A class
    // without avatars gives an empty list.
    EXPECT_THAT(ids(list->getAvatarClass(2)), ElementsAre(12, 13, 10));
    EXPECT_THAT(ids(list->getAvatarClass(1)), ElementsAre(11));
    EXPECT_THAT(list->getAvatarClass(4), IsEmpty());
    ASSERT_NE(list->getAvatarByID(10), nullptr);
    EXPECT_EQ(list->getAvatarByID(10)->Price, 30);
    EXPECT_EQ(list->getAvatarByID(1), nullptr);
}

TEST(ItemRecords, RewardsAndAccessoriesByTypeInTableOrder) {
    ItemList* list = ItemList::getInstance();
    std::vector<int> boxes;
    for (Rewards* reward : list->getRewardsByType(4)) {
        boxes.push_back(reward->ID);
    }
    // Reward 2 exists, as the lookup below shows, but it is left out here because its type
    // differs. The rest keep their order.
    EXPECT_THAT(boxes, ElementsAre(1, 3));
    EXPECT_EQ(list->getRewardById(2)->AniFileName, "Orn.csb");
    EXPECT_EQ(list->getRewardById(2)->New, "FIX_RW_NEW_2");
    EXPECT_EQ(list->getRewardById(4), nullptr);

    std::vector<int> patties;
    for (Accessory* accessory : list->getAccessoryByType(1)) {
        patties.push_back(accessory->ID);
    }
    EXPECT_THAT(patties, ElementsAre(1, 2));
    EXPECT_THAT(list->getAccessoryById(1)->Icon, ElementsAre(301, 302, 303));
    EXPECT_EQ(list->getAccessoryById(1)->Ani, 621);
    EXPECT_THAT(list->getAccessoryByType(3), IsEmpty());
}

TEST(ItemRecords, BurgerRecipePairsExpandInOrder) {
    ItemList* list = ItemList::getInstance();
    BurgerModel* pairs = list->getBurgerModelById(1);
    ASSERT_NE(pairs, nullptr);
    // Each pair is a number and a count, and the number is repeated count times in the flat list.
    // A text such as "3|2,7|1" therefore becomes 3, 3, 7, with the order of the pairs kept.
    EXPECT_THAT(pairs->Burdening, ElementsAre(3, 3, 7));
    EXPECT_THAT(pairs->Accessory, ElementsAre(6, 6));  // "5|0": a count of 0 adds nothing
    EXPECT_EQ(pairs->Output, 10);
    BurgerModel* odd = list->getBurgerModelById(2);
    // A piece without "|" is skipped, a negative count adds nothing, an empty text is empty.
    EXPECT_THAT(odd->Burdening, ElementsAre(4));
    EXPECT_THAT(odd->Accessory, IsEmpty());
}

TEST(RecordReader, PairTextCases) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Empty pieces from a leading or trailing comma are skipped without disturbing their
    // neighbours, so ",2|2" still gives 2, 2. In "4|x" the count is not a number, so 4 is added
    // zero times.
    const Case cases[] = {
        {"3|2,7|1", {3, 3, 7}}, {"5|0,6|2", {6, 6}}, {"", {}},    {"9", {}},
        {"1|1,", {1}},          {",2|2", {2, 2}},    {"4|x", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordReader::expandPairs(c.text), c.expected) << c.text;
    }
}

TEST(AniRecords, FirstRecordOfAnIdStays) {
    AniList* list = AniList::getInstance();
    ASSERT_NE(list->getAniByID(1), nullptr);
    EXPECT_EQ(list->getAniByID(1)->FilePath, "ui/Ani_Guide_Slide.csb");
    EXPECT_EQ(list->getAnimationName(1), "animation0");
    EXPECT_EQ(list->getAniByID(7)->FileName, "Toy");
    // An empty name does not prove that the record is absent: 7 exists without a name, while 3
    // does not exist at all. Callers that need the difference must use getAniByID.
    EXPECT_EQ(list->getAnimationName(7), "");
    EXPECT_EQ(list->getAnimationName(3), "");
    EXPECT_EQ(list->getAniByID(3), nullptr);
}

TEST(RoleRecords, PointsAndSizesFromBraceTexts) {
    Role* role = RoleList::getInstance()->getRoleByID(0);
    // 0 is a valid role ID here, so a missing role is recognised by the null pointer and not by
    // its number.
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->Name, "Tommy");
    EXPECT_EQ(role->Atals, "skeleton/role0.atlas");
    EXPECT_EQ(role->Size, engine::Size(140, 300));
    EXPECT_EQ(role->ClothPos, engine::Vec2(70.5f, 330));
    EXPECT_EQ(role->SelectUIPos, engine::Vec2(-12.25f, 8));
    // An unreadable point becomes the zero point, so the result cannot be told from a position
    // really placed at the origin.
    EXPECT_EQ(role->RateStarPos, engine::Vec2::ZERO);  // "null"
    EXPECT_EQ(role->ByeSoundID, 1026);
    EXPECT_EQ(RoleList::getInstance()->getRoleByID(1), nullptr);
    EXPECT_EQ(RoleList::getInstance()->size(), 1u);
}

TEST(RoleRecords, ActionByRoleAndNumber) {
    RoleActionList* list = RoleActionList::getInstance();
    ASSERT_NE(list->getRoleActionByID(0, 3), nullptr);
    EXPECT_EQ(list->getRoleActionByID(0, 3)->ActionName, "talk");
    EXPECT_EQ(list->getRoleActionByID(1, 0)->ActionName, "idle1");
    // Both parts of the key must match. Number 3 exists for role 0 and role 1 has a number 0, yet
    // role 1 with number 3 finds nothing.
    EXPECT_EQ(list->getRoleActionByID(1, 3), nullptr);
    EXPECT_EQ(list->getRoleActionByID(2, 0), nullptr);
}

TEST(SoundRecords, LookupsByIdAndScene) {
    SoundList* list = SoundList::getInstance();
    ASSERT_NE(list->getSoundByID(50), nullptr);
    EXPECT_EQ(list->getSoundByID(50)->MusicFile, "sfx_50");
    EXPECT_TRUE(list->getSoundByID(2)->IsMusic);
    EXPECT_EQ(list->getSoundByID(2)->MusicFile, "null");  // the sound manager treats it as silent
    EXPECT_EQ(list->getSoundByID(3), nullptr);
    std::vector<std::string> keys;
    for (Sound* sound : list->getSoundListByScene(1)) {
        keys.push_back(sound->SoundKey);
    }
    // Both sounds of the scene are returned, in this order, so callers get a list and not just the
    // first match.
    EXPECT_THAT(keys, ElementsAre("TAP", "TAP2"));
    EXPECT_EQ(list->getAllSounds().size(), 3u);
}

TEST(RecordReader, NonObjectRecordsAreSkippedWithOneLine) {
    rapidjson::Document document;
    document.Parse(R"([{"ID": 1}, 5, {"ID": 2}])");
    std::vector<int> seen;
    engine::LogCapture capture;
    RecordReader::forEachRecord("config/Test.json", &document, [&seen](const RecordReader& reader) {
        seen.push_back(reader.getInt("ID"));
    });
    EXPECT_THAT(seen, ElementsAre(1, 2));
    ASSERT_EQ(capture.lines().size(), 1u);
    // Records are counted from zero: the bare 5 is the second element and is reported as record 1.
    // The records on both sides of it are still delivered.
    EXPECT_NE(capture.lines()[0].find("record 1"), std::string::npos);
}

TEST(RecordReader, WrongTypesReadAsZeroOrEmpty) {
    rapidjson::Document document;
    document.Parse(
        R"({"A": "7", "B": 7, "C": 3000000000, "D": 1.5, "E": null, "F": "null", "G": "{1,x,3}"})");
    RecordReader reader("config/Test.json", document, 0);
    engine::LogCapture capture;
    // Values are not converted between types. The text "7" is not read as a number, 3000000000 is
    // above the int limit of 2147483647, and 1.5 is not whole, so each gives 0. With the number
    // read as text, that makes four log lines.
    EXPECT_EQ(reader.getInt("A"), 0);
    EXPECT_EQ(reader.getText("B"), "");
    EXPECT_EQ(reader.getInt("C"), 0);
    EXPECT_EQ(reader.getInt("D"), 0);
    EXPECT_EQ(capture.lines().size(), 4u);
    // Clearing here lets the later check prove that the optional and list reads add no lines of
    // their own.
    capture.clear();
    EXPECT_EQ(reader.getOptionalText("E"), "");
    // The optional read treats a JSON null and the word null alike as empty, while the plain text
    // read below returns the word unchanged.
    EXPECT_EQ(reader.getOptionalText("F"), "");
    EXPECT_EQ(reader.getText("F"), "null");
    // The unreadable middle piece becomes 0 and is not dropped, so the values after it keep their
    // positions.
    EXPECT_EQ(reader.getIntList("G"), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(reader.getBool("missing"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(PathRecords, PointsSortedByIndexAndPlacedOnTheirAnchors) {
    std::vector<Path*> path = PathList::getInstance()->getPathListByID(1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0]->Index, 1);
    EXPECT_EQ(path[1]->Index, 2);
    EXPECT_EQ(path[2]->Index, 3);
    EXPECT_FLOAT_EQ(path[0]->Delay, 1.5f);  // tenths of a second
    EXPECT_EQ(path[0]->Position, engine::Vec2(10, 20));
    EXPECT_EQ(path[1]->Dot, "Dot_99");
    // A point whose anchor is missing stays in the path at the zero position, so the number of
    // points and their order do not change.
    EXPECT_EQ(path[1]->Position, engine::Vec2::ZERO);  // no such anchor
    // Anchors are found anywhere below the panel, in their own parent's space.
    EXPECT_EQ(path[2]->Position, engine::Vec2(30, 40));
    std::vector<Path*> out = PathList::getInstance()->getPathListByID(2);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->Position, engine::Vec2(-400, 120));
    EXPECT_EQ(out[0]->ScaleX, -1);
    // An unknown path gives an empty list and not null, so the result can be looped over without a
    // check.
    EXPECT_TRUE(PathList::getInstance()->getPathListByID(3).empty());
}

TEST(PathRecords, OnlyTheThirtyOneAnchorsBelowThePanelAreRead) {
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    // The values sit around the limit: 0 and 30 are the ends of the accepted range and 31 is the
    // first name beyond it. Three of the four dots are therefore read.
    for (int i : {0, 5, 30, 31}) {
        engine::Node* dot = engine::Node::create();
        dot->setName("Dot_" + std::to_string(i));
        dot->setPosition(static_cast<float>(i), 1);
        panel->addChild(dot);
    }
    std::map<std::string, engine::Vec2> anchors = PathList::readAnchors(panel.get());
    EXPECT_EQ(anchors.size(), 3u);
    // This uses count because indexing a map with an absent key would insert it and hide that the
    // anchor was never read.
    EXPECT_EQ(anchors.count("Dot_31"), 0u);
    EXPECT_EQ(anchors["Dot_30"], engine::Vec2(30, 1));
    EXPECT_TRUE(PathList::readAnchors(nullptr).empty());
}

TEST(AniRecords, CreatesNodesAndTimelinesByNumber) {
    // Declared first so that it is destroyed last, after the node reference below has been
    // released.
    engine::headless::Harness harness;
    AniList* list = AniList::getInstance();
    engine::RefPtr<engine::Node> node(list->getAnimationByID(1));
    ASSERT_NE(node.get(), nullptr);
    EXPECT_NE(node->findNodeByName("Img_Hand"), nullptr);
    EXPECT_EQ(list->getAnimationByID(3), nullptr);

    // With both flags false the timeline is returned stopped at frame 0, and with both true it is
    // already playing. The flags are only tested together here.
    engine::ActionTimeline* paused = list->getActionTimeByID(1, false, false);
    ASSERT_NE(paused, nullptr);
    EXPECT_FALSE(paused->isPlaying());
    EXPECT_EQ(paused->getCurrentFrame(), 0);
    engine::ActionTimeline* playing = list->getActionTimeByID(1, true, true);
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->isPlaying());
    // An unknown number gives nothing.
    EXPECT_EQ(list->getActionTimeByID(3, true, true), nullptr);
}

TEST(AniRecords, ArmatureOfAnUnknownNumberOrFileIsNullWithALogLine) {
    // These messages come from the lookups themselves, not from building the lists, so a capture
    // of its own is needed instead of the build log.
    engine::LogCapture capture;
    EXPECT_EQ(AniList::getInstance()->getAnimationArmature(3), nullptr);
    EXPECT_TRUE(capture.contains("ani is NULL"));
    // Without this, the message from the first lookup could satisfy the second check.
    capture.clear();
    // Number 7 does have a record, so this failure comes from its file and not from an unknown
    // number.
    EXPECT_EQ(AniList::getInstance()->getAnimationArmature(7), nullptr);
    EXPECT_TRUE(capture.containsFragment("Classes/Entity/Animation"));
}
