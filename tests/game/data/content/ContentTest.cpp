// The game's own tables under res/config: every table loads without a content error, and
// the cross-references the flow of the game relies on hold. This is what keeps a
// designer's edit from breaking a day in the restaurant.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Entity/Animation/AniList.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/ItemList.h"
#include "Entity/JsonReader.h"
#include "Entity/MessageList.h"
#include "Entity/Path.h"
#include "Entity/RecordTable.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Services/ResourceManager.h"
#include "Services/SaveManage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Root of the shipped resources, built from the source folder given at compile time, so the result
// doesn't depend on the directory the tests are started from. The trailing slash is needed because
// relative file names are looked up under it.
const std::string RES = std::string(BD_SOURCE_DIR) + "/res/";

// Log lines gathered while the tables load. The vector is a function-local static, so it is built
// on first use and doesn't depend on the initialisation order of other globals. SetUp fills it and
// the first test reads it.
std::vector<std::string>& buildLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The path points of the table, as the path list reads them before placing them.
std::vector<std::unique_ptr<Path>>& pathRecords() {
    // Owns the path records for the whole run. pathPoints hands out raw pointers into these
    // objects, so the vector must not be cleared or refilled while a test still holds such a list.
    static std::vector<std::unique_ptr<Path>> records;
    return records;
}

// Loads all the data once before the first test, instead of once per test. Every test below then
// reads the same shared lists, so no test may modify a record.
class ContentEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({RES});
        // The search path has to be set before any list is requested, and the capture has to exist
        // before the first getInstance call. A list created earlier would log its problems where
        // the first test can't see them.
        engine::LogCapture capture;
        ItemList::getInstance();
        AniList::getInstance();
        RoleList::getInstance();
        RoleActionList::getInstance();
        SoundList::getInstance();
        MessageList::getInstance();
        ResourceManager::getInstance();
        // The path points are read directly from the table here, so the tests can examine raw rows
        // such as Dot and Index.
        RecordTable::readAll(ConfigDataCenter::PATH_PATH, ConfigDataCenter::instance()->path(),
                             pathRecords());
        // The lines are copied out while the capture is still alive, because it ends with this
        // function.
        buildLines() = capture.lines();
    }
};

// Registering through a namespace-level constant makes this run during static initialisation,
// before the test runner starts, which is when GoogleTest must know its environments. GoogleTest
// takes ownership of the pointer, so nothing here deletes it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ContentEnvironment());

// Returns the points of one path in walking order, or an empty list when no row has that id. Rows
// may stand in any order in the table, so they are sorted by Index. Callers must check for an
// empty list before calling back().
std::vector<Path*> pathPoints(int pathId) {
    std::vector<Path*> points =
        RecordTable::filter(pathRecords(), [pathId](const Path& p) { return p.PathID == pathId; });
    std::sort(points.begin(), points.end(),
              [](const Path* a, const Path* b) { return a->Index < b->Index; });
    return points;
}

// Comparing the size of this set with the size of the source list reveals duplicates: {1, 2, 2}
// has three entries but gives a set of two.
std::set<int> distinct(const std::vector<int>& values) {
    return std::set<int>(values.begin(), values.end());
}

ItemList* items() {
    return ItemList::getInstance();
}

}  // namespace

// Each captured line becomes a failure of its own, so one run reports every loading problem. The
// second half opens each listed table again and demands a non-empty JSON array, since an empty
// table could load without logging anything.
TEST(Content, EveryTableLoadsWithoutALogLine) {
    for (const std::string& line : buildLines()) {
        ADD_FAILURE() << line;
    }
    for (const std::string& path : ConfigDataCenter::allTablePaths()) {
        const rapidjson::Document* document = JsonReader::instance()->open(path);
        // Throughout these tests ASSERT guards a pointer that is used afterwards and ends the test
        // on failure, while EXPECT records the failure and lets the remaining rows be checked.
        ASSERT_NE(document, nullptr) << path;
        EXPECT_TRUE(document->IsArray()) << path;
        EXPECT_GT(document->Size(), 0u) << path;
    }
}

TEST(Content, EveryIconNamesAPicture) {
    for (int id : {251, 252}) {
        EXPECT_NE(items()->getImageById(id), nullptr) << "bun picture " << id;
    }
    for (PackBox* box : items()->getPackBoxs()) {
        EXPECT_NE(items()->getImageById(box->Icon), nullptr) << "pack box " << box->ID;
    }
    for (Burdening* burdening : items()->getBurdening()) {
        EXPECT_NE(items()->getImageById(burdening->Icon), nullptr)
            << "ingredient " << burdening->ID;
    }
    for (Snacks* snack : items()->getSnacks()) {
        EXPECT_NE(items()->getImageById(snack->Icon), nullptr) << "snack " << snack->ID;
    }
    // An accessory holds a list of icons, not a single one. The list is checked for being empty
    // first, because the loop over an empty list would pass without testing anything.
    for (Accessory* accessory : items()->getAccessory()) {
        EXPECT_FALSE(accessory->Icon.empty()) << "accessory " << accessory->ID;
        for (int icon : accessory->Icon) {
            EXPECT_NE(items()->getImageById(icon), nullptr) << "accessory " << accessory->ID;
        }
    }
    for (Rewards* reward : items()->getRewards()) {
        EXPECT_NE(items()->getImageById(reward->Icon1), nullptr) << "reward " << reward->ID;
        EXPECT_NE(items()->getImageById(reward->Icon2), nullptr) << "reward " << reward->ID;
    }
    // insert() returns false in its second member when the id is already present, which is how
    // repeated ids are caught here and in the later tests.
    std::set<int> imageIds;
    for (Images* image : items()->getImages()) {
        EXPECT_TRUE(imageIds.insert(image->ID).second) << "picture " << image->ID << " twice";
        EXPECT_FALSE(image->Path.empty()) << "picture " << image->ID;
    }
}

TEST(Content, HallWindowsMapFirstToTheirModules) {
    struct Case {
        int window;
        int module;
    };
    // Pins the exact module the lookup returns for each window. If several modules carry the same
    // window id, the one returned still has to be the one listed here.
    for (const Case& c : {Case{33, 1}, Case{16, 2}, Case{40, 3}, Case{44, 4}, Case{46, 5}}) {
        Module* module = items()->getModuleByWindowID(c.window);
        ASSERT_NE(module, nullptr) << "window " << c.window;
        EXPECT_EQ(module->ID, c.module) << "window " << c.window;
    }
    for (int id = 1; id <= 5; ++id) {
        Module* module = items()->getModuleByID(id);
        ASSERT_NE(module, nullptr) << "module " << id;
        EXPECT_TRUE(module->IsUnlock) << "module " << id;
        // Path ids are derived from PathID as 2n-1 and 2n, so the smallest usable value is 1,
        // which gives paths 1 and 2. Zero would give -1 and 0.
        EXPECT_GE(module->PathID, 1) << "module " << id;
    }
}

TEST(Content, EveryModulesPathsExistAndEndOnAStandPoint) {
    for (Module* module : items()->getModules()) {
        // Each module uses a pair of paths: PathID 3 means paths 5 and 6. The even one is the way
        // out, which gets the stricter checks after this loop.
        for (int pathId : {2 * module->PathID - 1, 2 * module->PathID}) {
            std::vector<Path*> points = pathPoints(pathId);
            ASSERT_FALSE(points.empty()) << "module " << module->ID << " path " << pathId;
            // Reading the last point is only valid because the assertion above has ruled out an
            // empty path. The last action must be 0 or 2; a path that stops on another action
            // fails.
            int last = points.back()->Action;
            EXPECT_TRUE(last == 0 || last == 2) << "path " << pathId << " ends on action " << last;
            // Two points of one path with the same Index would have no defined order, because
            // std::sort doesn't keep equal elements in table order.
            std::set<int> indices;
            for (Path* point : points) {
                EXPECT_TRUE(indices.insert(point->Index).second) << "path " << pathId;
            }
        }
        // The way out ends with a jump out of view.
        EXPECT_EQ(pathPoints(2 * module->PathID).back()->Action, 0) << "module " << module->ID;
        EXPECT_EQ(pathPoints(2 * module->PathID).back()->Dot, "Dot_30") << "module " << module->ID;
    }
    for (const auto& point : pathRecords()) {
        int anchor = -1;
        // sscanf returns the number of values it converted, so 1 means the prefix matched and a
        // number followed. The anchor must then lie from 0 to 30; the way out uses the highest
        // one, Dot_30.
        ASSERT_EQ(std::sscanf(point->Dot.c_str(), "Dot_%d", &anchor), 1) << point->Dot;
        EXPECT_TRUE(anchor >= 0 && anchor <= 30) << point->Dot;
        // For actions 0 to 2 the horizontal scale may only be 1 or -1, so its sign can change but
        // its size can't. Other actions may use any scale.
        if (point->Action <= 2) {
            EXPECT_TRUE(point->ScaleX == 1 || point->ScaleX == -1)
                << "path " << point->PathID << " point " << point->Index;
        }
        EXPECT_GE(point->Delay, 0);
    }
}

TEST(Content, DayPlansAreFinishable) {
    // Module 2 is missing on purpose from the accepted set. A preparation module must be in this
    // set and also have IsPrepareEnable set in its own record, so allowing a new one means
    // changing both places.
    std::set<int> preparable{1, 3, 4, 5};
    for (int dayNumber = 1; dayNumber <= 8; ++dayNumber) {
        DailyTask* day = items()->getDailyTaskByDay(dayNumber);
        ASSERT_NE(day, nullptr) << "day " << dayNumber;
        // The trace adds the day number to every failure reported until the end of this loop pass,
        // including the checks whose own message doesn't name the day.
        SCOPED_TRACE("day " + std::to_string(dayNumber));
        EXPECT_GE(day->CustomCount, 1);
        EXPECT_LE(day->CustomCount, 4);
        std::set<int> modules = distinct(day->CustomerTask);
        // A day needs at least as many different modules as customers. With CustomCount 3 and
        // CustomerTask {1, 2, 2} only two modules are distinct, so this check fails, and the next
        // one fails too because of the repeat.
        EXPECT_GE(modules.size(), static_cast<size_t>(day->CustomCount));
        EXPECT_EQ(modules.size(), day->CustomerTask.size()) << "a module listed twice";
        for (int module : day->CustomerTask) {
            EXPECT_NE(items()->getModuleByID(module), nullptr) << "module " << module;
        }
        // Both lists must hold something on every day, whether or not the control flags below are
        // set.
        ASSERT_FALSE(day->RandBurgerModel.empty());
        ASSERT_FALSE(day->RandSnacks.empty());
        // With the flag set, the list needs at least one entry per customer: three customers need
        // three or more burgers. Without it a shorter list is accepted. The snack list follows the
        // same rule with its own flag.
        if (day->IsCustomControl) {
            EXPECT_GE(day->RandBurgerModel.size(), static_cast<size_t>(day->CustomCount));
        }
        if (day->IsSnackControl) {
            EXPECT_GE(day->RandSnacks.size(), static_cast<size_t>(day->CustomCount));
        }
        for (int model : day->RandBurgerModel) {
            EXPECT_NE(items()->getBurgerModelById(model), nullptr) << "burger " << model;
            EXPECT_NE(model, 6) << "the dough is no customer's burger";
        }
        for (int snack : day->RandSnacks) {
            EXPECT_NE(items()->getSnacksById(snack), nullptr) << "snack " << snack;
        }
        for (int module : day->PrepareTask) {
            EXPECT_TRUE(preparable.count(module)) << "preparation module " << module;
            Module* record = items()->getModuleByID(module);
            ASSERT_NE(record, nullptr);
            EXPECT_TRUE(record->IsPrepareEnable) << "preparation module " << module;
        }
    }
}

TEST(Content, BurgersAreMadeOfExistingLayersWithTheRightTypes) {
    ASSERT_NE(items()->getBurgerModelById(1), nullptr);
    BurgerModel* dough = items()->getBurgerModelById(6);
    ASSERT_NE(dough, nullptr);
    // Each of the materials 1 to 5 must appear once or twice, so {1, 1, 2, 3, 4, 5} passes while a
    // third 1 or a missing 5 fails.
    for (int material = 1; material <= 5; ++material) {
        long count = std::count(dough->Burdening.begin(), dough->Burdening.end(), material);
        EXPECT_TRUE(count == 1 || count == 2) << "dough material " << material;
    }
    // The count above only looks for ids 1 to 5 and would overlook a foreign id, so the list is
    // walked again to reject anything else.
    for (int id : dough->Burdening) {
        EXPECT_TRUE(id >= 1 && id <= 5) << "dough material " << id;
    }
    // Collects each burger a customer can be given, once, from all days in the table and not just
    // the first eight. Burger 1 is put in by hand, so it is checked even when no day lists it.
    std::set<int> customerModels{1};
    for (DailyTask* day : items()->getDailyTasks()) {
        customerModels.insert(day->RandBurgerModel.begin(), day->RandBurgerModel.end());
    }
    for (int id : customerModels) {
        BurgerModel* model = items()->getBurgerModelById(id);
        ASSERT_NE(model, nullptr) << "burger " << id;
        SCOPED_TRACE("burger " + std::to_string(id));
        EXPECT_FALSE(model->Accessory.empty());
        EXPECT_LE(model->Accessory.size(), 5u) << "the order card lists five layers";
        EXPECT_GT(model->Output, 0);
        // Becomes true as soon as one layer has type 1, the type that counts as a patty. A burger
        // made only of types 2 and 3 fails after the loop.
        bool patty = false;
        for (int layer : model->Accessory) {
            Accessory* accessory = items()->getAccessoryById(layer);
            ASSERT_NE(accessory, nullptr) << "layer " << layer;
            EXPECT_TRUE(accessory->Type >= 1 && accessory->Type <= 3) << "layer " << layer;
            patty = patty || accessory->Type == 1;
        }
        EXPECT_TRUE(patty);
        for (int material : model->Burdening) {
            EXPECT_NE(items()->getBurdeningById(material), nullptr) << "material " << material;
        }
    }
}

TEST(Content, PattiesCanBeFriedAndEveryTabHasLayers) {
    for (int type = 1; type <= 3; ++type) {
        EXPECT_FALSE(items()->getAccessoryByType(type).empty()) << "accessory type " << type;
    }
    for (Accessory* patty : items()->getAccessoryByType(1)) {
        SCOPED_TRACE("patty " + std::to_string(patty->ID));
        // At least seven icons means that indices 0 to 6 are valid for every patty.
        EXPECT_GE(patty->Icon.size(), 7u);
        Ani* flip = AniList::getInstance()->getAniByID(patty->Ani);
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(flip->AniName, "animation");
    }
    for (Accessory* accessory : items()->getAccessory()) {
        // An Ani value of 0 stands for no animation and is skipped; any other value must lead to
        // an existing record.
        if (accessory->Ani != 0) {
            EXPECT_NE(AniList::getInstance()->getAniByID(accessory->Ani), nullptr)
                << "accessory " << accessory->ID;
        }
    }
}

TEST(Content, StationItemsExistAndCanBeWorked) {
    // These items must all be workable: they have an animation type, trigger type 2, a gesture id
    // that isn't negative, and an armature that exists in the animation list.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 135}) {
        Item* item = items()->getItemByID(id);
        ASSERT_NE(item, nullptr) << "item " << id;
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_NE(item->AniType, 0);
        EXPECT_EQ(item->TriggerType, 2);
        EXPECT_GE(item->GestureID, 0);
        EXPECT_NE(AniList::getInstance()->getAniByID(item->ArmatureID), nullptr);
    }
    // The opposite case: these two items must exist, but with trigger type 0 and no picture.
    for (int id : {0, 101}) {
        Item* item = items()->getItemByID(id);
        ASSERT_NE(item, nullptr) << "item " << id;
        EXPECT_EQ(item->TriggerType, 0) << "item " << id;
        EXPECT_EQ(item->Image, "") << "item " << id;
    }
    // These rules hold for the whole item table. References are optional here: AniType 0, a
    // TipsArmatureID of 0 or less, and sound 0 each mean that there is nothing to look up.
    for (Item* item : items()->getItems()) {
        SCOPED_TRACE("item " + std::to_string(item->ID));
        EXPECT_GT(item->StandScale, 0);
        EXPECT_GT(item->TouchScale, 0);
        if (item->AniType != 0) {
            EXPECT_NE(AniList::getInstance()->getAniByID(item->ArmatureID), nullptr);
        }
        if (item->TipsArmatureID > 0) {
            EXPECT_NE(AniList::getInstance()->getAniByID(item->TipsArmatureID), nullptr);
        }
        for (int sound : item->SoundID) {
            EXPECT_TRUE(sound == 0 || SoundList::getInstance()->getSoundByID(sound) != nullptr);
        }
    }
}

TEST(Content, GuideAndToyAnimationsExist) {
    for (int id : {1, 2, 4}) {
        Ani* ani = AniList::getInstance()->getAniByID(id);
        ASSERT_NE(ani, nullptr) << "animation " << id;
        EXPECT_FALSE(ani->FilePath.empty()) << "animation " << id;
        EXPECT_FALSE(ani->AniName.empty()) << "animation " << id;
    }
    Ani* appear = AniList::getInstance()->getAniByID(7);
    ASSERT_NE(appear, nullptr);
    EXPECT_FALSE(appear->FileName.empty());
    EXPECT_FALSE(appear->AniName.empty());
}

TEST(Content, EveryRoleTheGameDrawsDefinesTheActionsItPlays) {
    // Shared by roles 0 to 3, so an action added here must be defined for all four. Actions 4 and
    // 12 are not required. Roles 4 and 5 have shorter lists of their own.
    const std::vector<int> customer{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    const std::map<int, std::vector<int>> needs = {{0, customer},    {1, customer},
                                                   {2, customer},    {3, customer},
                                                   {4, {0, 14, 15}}, {5, {0, 1, 2, 14}}};
    for (const auto& [roleId, actions] : needs) {
        Role* role = RoleList::getInstance()->getRoleByID(roleId);
        ASSERT_NE(role, nullptr) << "role " << roleId;
        EXPECT_FALSE(role->Json.empty());
        EXPECT_FALSE(role->Atals.empty());
        EXPECT_GT(role->Size.width, 0) << "role " << roleId;
        EXPECT_GT(role->Size.height, 0) << "role " << roleId;
        for (int action : actions) {
            RoleAction* record = RoleActionList::getInstance()->getRoleActionByID(roleId, action);
            ASSERT_NE(record, nullptr) << "role " << roleId << " action " << action;
            EXPECT_FALSE(record->ActionName.empty());
        }
        // A role may leave out any of these sounds by using 0, but a non-zero id has to exist in
        // the sound table.
        for (int sound : {role->WaitSoundID, role->WrongSoundID, role->ThanksSoundID,
                          role->DespairSoundID, role->ByeSoundID}) {
            EXPECT_TRUE(sound == 0 || SoundList::getInstance()->getSoundByID(sound) != nullptr)
                << "role " << roleId << " sound " << sound;
        }
    }
}

TEST(Content, EverySoundThePartsPlayHasAFile) {
    // This list is kept by hand. A sound id that is newly played from code must be added here or
    // in the ranges below, or its entry isn't checked for a file name.
    std::vector<int> played{1,    2,    3,    50,   51,   52,   53,   57,   58,   60,   61,   62,
                            63,   64,   65,   66,   67,   68,   69,   70,   71,   72,   73,   100,
                            101,  150,  151,  152,  250,  252,  253,  254,  300,  301,  302,  303,
                            350,  351,  352,  353,  354,  450,  451,  452,  453,  454,  456,  457,
                            458,  459,  500,  501,  502,  503,  1000, 1001, 1003, 1005, 1012, 1013,
                            1014, 1015, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1061, 1062};
    for (int id = 200; id <= 205; ++id)
        played.push_back(id);
    for (int id = 1006; id <= 1011; ++id)
        played.push_back(id);
    for (int id : {1025, 1026, 1030, 1031, 1032, 1033, 1052, 1053, 1057, 1058, 1059, 1060,
                   1034, 1035, 1039, 1040, 1041, 1042, 1043, 1044, 1048, 1049, 1050, 1051}) {
        played.push_back(id);
    }
    for (int id : played) {
        Sound* sound = SoundList::getInstance()->getSoundByID(id);
        ASSERT_NE(sound, nullptr) << "sound " << id;
        // The table can hold the literal text "null" in place of a file name, so that word is
        // rejected as well as an empty name.
        EXPECT_NE(sound->MusicFile, "null") << "sound " << id;
        EXPECT_FALSE(sound->MusicFile.empty()) << "sound " << id;
    }
    // The lookup result is used without a null check because ids 1, 2 and 3 are in the list above,
    // where a missing one has already ended the test.
    for (int music : {1, 2, 3}) {
        EXPECT_TRUE(SoundList::getInstance()->getSoundByID(music)->IsMusic) << "music " << music;
    }
    std::set<int> ids;
    for (Sound* sound : SoundList::getInstance()->getAllSounds()) {
        EXPECT_TRUE(ids.insert(sound->SoundID).second) << "sound " << sound->SoundID << " twice";
    }
    for (Module* module : items()->getModules()) {
        for (int sound : {module->PrepareSoundID, module->Step1SoundID, module->Step2SoundID}) {
            EXPECT_TRUE(sound == 0 || SoundList::getInstance()->getSoundByID(sound) != nullptr);
        }
    }
}

TEST(Content, DialogMessagesExist) {
    for (int id : {1, 3, 4, 5, 8, 10, 11, 13, 14, 15}) {
        Message* message = MessageList::getInstance()->getMessageByID(id);
        ASSERT_NE(message, nullptr) << "message " << id;
        EXPECT_FALSE(message->Name.empty()) << "message " << id;
    }
}

TEST(Content, RewardsHaveNoGapsAndTheShelfDefaults) {
    std::vector<Rewards*> rewards = items()->getRewards();
    ASSERT_FALSE(rewards.empty());
    // With n rows, every id from 1 to n must be found. Since there are only n rows, this also
    // leaves no room for a repeated id or one above n: eight rewards must be numbered exactly 1 to
    // 8.
    for (size_t i = 0; i < rewards.size(); ++i) {
        EXPECT_NE(items()->getRewardById(static_cast<int>(i) + 1), nullptr) << "reward " << i + 1;
    }
    ASSERT_NE(items()->getRewardById(1), nullptr);
    EXPECT_EQ(items()->getRewardById(1)->Type, 4);
    ASSERT_NE(items()->getRewardById(6), nullptr);
    EXPECT_EQ(items()->getRewardById(6)->Type, 3);
    std::set<int> getTypes;
    for (Rewards* reward : rewards) {
        SCOPED_TRACE("reward " + std::to_string(reward->ID));
        getTypes.insert(reward->GetType);
        EXPECT_TRUE(reward->Type >= 1 && reward->Type <= 4);
        const std::string& file = reward->AniFileName;
        // The length test comes first because size() is unsigned: for a three-letter name, size()
        // - 4 would wrap to a huge position and compare() would throw. It also rejects a name that
        // is nothing but the extension.
        bool layout = file.size() > 4 && file.compare(file.size() - 4, 4, ".csb") == 0;
        bool picture = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
        // Types 1 and 2 must name a .csb layout, types 3 and 4 a .png picture.
        EXPECT_TRUE(reward->Type <= 2 ? layout : picture) << file;
        // Type 3 (titles) must have ids above 5 for the hall shelf's default rule.
        if (reward->Type == 3) {
            EXPECT_GE(reward->ID, 6);
        }
    }
    // Each of the ways 0, 1 and 2 must be used by at least one reward. Other values are not ruled
    // out here.
    EXPECT_TRUE(getTypes.count(0) && getTypes.count(1) && getTypes.count(2));
}

TEST(Content, ToysAndAvatarsCoverTheirScreens) {
    for (int id = 1; id <= 6; ++id) {
        Toy* toy = items()->getToyByID(id);
        ASSERT_NE(toy, nullptr) << "toy " << id;
        SCOPED_TRACE("toy " + std::to_string(id));
        EXPECT_TRUE(toy->Type >= 0 && toy->Type <= 2);
        EXPECT_FALSE(toy->BigIcon.empty());
        EXPECT_FALSE(toy->DamageIcon.empty());
        EXPECT_FALSE(toy->Node_Name.empty());
        // The extra demands depend on the type: type 1 needs a mask other than the text "null",
        // and type 2 needs at least three parts. Type 0 has none.
        if (toy->Type == 1) {
            EXPECT_NE(toy->RepiareMask, "null");
        }
        if (toy->Type == 2) {
            EXPECT_GE(toy->PartCount, 3);
        }
    }
    // Filled across all five classes, so an avatar id may appear only once in total, not just once
    // per class.
    std::set<int> avatarIds;
    for (int classId = 0; classId <= 4; ++classId) {
        std::vector<Avatar*> avatars = items()->getAvatarClass(classId);
        EXPECT_GE(avatars.size(), 6u) << "avatar class " << classId;
        for (Avatar* avatar : avatars) {
            EXPECT_GE(avatar->AvatarID, 1);
            EXPECT_TRUE(avatarIds.insert(avatar->AvatarID).second) << "avatar " << avatar->AvatarID;
            EXPECT_FALSE(avatar->UIIcon.empty());
            EXPECT_FALSE(avatar->AniIcon.empty());
        }
    }
    // The classes were walked one by one, so an avatar with any other class id was never counted.
    // It shows up here as a set smaller than the full list.
    EXPECT_EQ(avatarIds.size(), items()->getAvatars().size()) << "avatars outside classes 0-4";
    ASSERT_NE(items()->getPackBoxById(1), nullptr);
}

// All records share one key space, so two records with the same key would overwrite each other's
// saved state. Any new kind of saved record needs its keys claimed here too.
TEST(Content, RecordKeysAreUniqueAcrossTheWholeStore) {
    std::map<std::string, std::string> owners;
    auto claim = [&owners](const std::string& key, const std::string& owner) {
        EXPECT_FALSE(key.empty()) << owner;
        // emplace() leaves an existing entry untouched and sets fresh to false, so it->second
        // still names the first owner and the message can report both sides of the clash.
        auto [it, fresh] = owners.emplace(key, owner);
        EXPECT_TRUE(fresh) << key << " used by " << it->second << " and " << owner;
    };
    // Walks the enum as consecutive integers from its first id up to, but not including, the end
    // marker.
    for (int id = SAVE_ID_BOOL_IS_SOUND_ON; id < PS_SAVE_ID_MAX; ++id) {
        claim(SaveMapping::getSaveKey(static_cast<SAVE_ID>(id)), "save id");
    }
    // Keys written as plain text instead of coming from a table or the enum. They take part in the
    // same check, so a table row can't reuse one of them.
    for (const char* plain : {"shou", "rateclose", "ifrate", "share", "Enum_SaveID_ShareDateTime",
                              "Enum_SaveID_RewardDateTime", "shop_jili_count", "HAS_RUN_MINIGAME",
                              "ERecordId_OnlineRewardInfo"}) {
        claim(plain, "plain key");
    }
    for (Item* item : items()->getItems())
        claim(item->ItemKey, "item");
    for (PackBox* box : items()->getPackBoxs())
        claim(box->Key, "pack box");
    for (Module* module : items()->getModules())
        claim(module->Key, "module");
    for (Avatar* avatar : items()->getAvatars())
        claim(avatar->ItemKey, "avatar");
    // A reward occupies two keys, one for its state and one for its new mark, and these must
    // differ from each other as well as from all the rest.
    for (Rewards* reward : items()->getRewards()) {
        claim(reward->Key, "reward");
        claim(reward->New, "reward new mark");
    }
    for (Toy* toy : items()->getToyList())
        claim(toy->Key, "toy");
    for (Burdening* burdening : items()->getBurdening())
        claim(burdening->Key, "ingredient");
    for (Accessory* accessory : items()->getAccessory())
        claim(accessory->Key, "accessory");
    for (BurgerModel* model : items()->getBurgerModel())
        claim(model->Key, "burger");
    for (Snacks* snack : items()->getSnacks())
        claim(snack->Key, "snack");
}

TEST(Content, ResourceGroupsNameTheirSheetsOneWay) {
    for (int group = 1; group <= 5; ++group) {
        EXPECT_FALSE(ResourceManager::getInstance()->getResourceListByScene(group).empty())
            << "group " << group;
    }
    for (Resource* resource : ResourceManager::getInstance()->getAllResource()) {
        EXPECT_EQ(resource->Dir, "") << "sheet " << resource->ID << ": put the folder into File";
    }
}

// The files the tables name (pictures, skeletons, sounds, sheets, animation files) are all
// in res/. The runner's --check-content also follows what those files name in turn.
TEST(Content, FilesNamedByTheTablesExist) {
    // Names are gathered first and checked in one loop at the end. They are relative and resolve
    // through the search path set in SetUp.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> named;
    for (Images* image : items()->getImages())
        named.push_back(image->Path);
    for (Avatar* avatar : items()->getAvatars()) {
        named.push_back(avatar->UIIcon);
        named.push_back(avatar->AniIcon);
    }
    for (Toy* toy : items()->getToyList()) {
        named.push_back(toy->BigIcon);
        named.push_back(toy->DamageIcon);
    }
    for (Rewards* reward : items()->getRewards()) {
        // Layout names are stored without their folder, so types 1 and 2 get the prefix: "a.csb"
        // is looked up as "ui/a.csb". Pictures of types 3 and 4 already carry their full relative
        // path.
        named.push_back(reward->Type <= 2 ? "ui/" + reward->AniFileName : reward->AniFileName);
    }
    for (int id : {1, 2, 4, 7})
        named.push_back(AniList::getInstance()->getAniByID(id)->FilePath);
    for (Item* item : items()->getItems()) {
        // Items without a matching animation are passed over here; the station item test decides
        // which items must have one.
        if (Ani* ani = AniList::getInstance()->getAniByID(item->ArmatureID))
            named.push_back(ani->FilePath);
    }
    for (int role = 0; role <= 5; ++role) {
        named.push_back(RoleList::getInstance()->getRoleByID(role)->Json);
        named.push_back(RoleList::getInstance()->getRoleByID(role)->Atals);
    }
    for (Sound* sound : SoundList::getInstance()->getAllSounds()) {
        // The three parts are joined with nothing in between, so the folder part must bring its
        // own slash and MusicFile must not include the extension.
        named.push_back(sound->AndroidFile + sound->MusicFile + ".ogg");
    }
    for (Resource* resource : ResourceManager::getInstance()->getAllResource()) {
        named.push_back(ResourceManager::sheetPath(*resource));
    }
    for (const std::string& file : named) {
        EXPECT_TRUE(files->isFileExist(file))
            << "res/" << file << " is named by a table under res/config but missing";
    }
}
