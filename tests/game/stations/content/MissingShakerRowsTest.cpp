// The frying station and the oven on a content pack whose item table has lost its oil and
// sesame rows and whose salt row names no animation: the stations still play to their end
// with the built-in items, and the missing and damaged records are logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "BakeBreadPlay.h"
#include "CookingMeatPlay.h"
#include "Entity/ItemList.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "engine/FileUtils.h"
#include "game/stations/burger/OrderFixture.h"
#include "support/UniqueTestDir.h"

namespace {

constexpr int OIL = CookingMeatForm::OIL_ITEM_ID;
constexpr int SALT = CookingMeatForm::SALT_ITEM_ID;
constexpr int SESAME = BakeBreadForm::SESAME_ITEM_ID;
constexpr int DANGLING_ANIMATION = 99999;

// The sample item table with the oil row damaged (its animation id turned into text: the
// row is dropped), the salt row naming an animation that does not exist (the row is kept)
// and no sesame row, placed before the sample content on the search path. The record lists
// are built here, once for the process, from that table.
class DamagedItemTable : public ::testing::Environment {
  public:
    void SetUp() override {
        const std::string res = std::string(BD_SOURCE_DIR) + "/res/";
        dir_ = bdtest::makeUniqueTestDir("shaker-rows");
        ASSERT_FALSE(dir_.empty());
        std::filesystem::create_directories(dir_ / "config");
        rapidjson::Document table;
        table.Parse(
            engine::FileUtils::getInstance()->getStringFromFile(res + "config/Item.json").c_str());
        ASSERT_TRUE(table.IsArray());
        rapidjson::Value kept(rapidjson::kArrayType);
        for (auto& row : table.GetArray()) {
            const int id = row["ID"].GetInt();
            if (id == SESAME)
                continue;
            if (id == OIL)
                row["ArmatureID"].SetString("606x");
            if (id == SALT)
                row["ArmatureID"].SetInt(DANGLING_ANIMATION);
            kept.PushBack(rapidjson::Value(row, table.GetAllocator()), table.GetAllocator());
        }
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        kept.Accept(writer);
        std::ofstream(dir_ / "config" / "Item.json") << text.GetString();
        engine::FileUtils::getInstance()->setSearchPaths({dir_.string() + "/", res});
        ItemList::getInstance();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    std::filesystem::path dir_;
};

const ::testing::Environment* const damagedTable =
    ::testing::AddGlobalTestEnvironment(new DamagedItemTable());

class MissingShakerRowsTest : public OrderFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return OrderFixture::gameOptions().named("shaker-rows").withOwnSearchPaths();
    }
    void SetUp() override {
        // Every record of the table is there but the oil and the sesame; the salt is kept.
        ASSERT_NE(ItemList::getInstance()->getItemByID(1), nullptr);
        for (int id : {OIL, SESAME})
            ASSERT_EQ(ItemList::getInstance()->getItemByID(id), nullptr)
                << "item " << id << " was read from a table other than the damaged one";
        const Item* salt = ItemList::getInstance()->getItemByID(SALT);
        ASSERT_NE(salt, nullptr);
        ASSERT_EQ(salt->ArmatureID, DANGLING_ANIMATION);
        OrderFixture::SetUp();
    }
    bool reported(int id) const {
        for (const auto& entry : engine::StrictContent::missingEntries()) {
            if (entry.kind == "item record" && entry.name == std::to_string(id))
                return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(MissingShakerRowsTest, TheFryingStationPlaysToTheToppingsWithTheBuiltInOilAndSalt) {
    ASSERT_NE(orderFrom(MODEL_CHICKEN), nullptr);
    auto* form = openScreen<CookingMeatForm>(WINDOW_ID_COOKING_MEAT);
    ASSERT_NE(form, nullptr);
    // The card, then the bottles made and the oil coming in.
    harness().advance(5.2);
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_OIL);
    EXPECT_TRUE(reported(OIL));
    EXPECT_TRUE(harness().logs().containsFragment("no item record 6; the built-in Oil is used"));
    EXPECT_TRUE(harness().logs().containsFragment(
        "item record 7 cannot be shaken (animation 99999, kind 1, trigger 2); the built-in Salt "
        "is used"));
    ASSERT_TRUE(CookingMeatPlay::oilThePan(hands(), form));
    EXPECT_EQ(form->getStep(), CookingMeatForm::STEP_CHOOSE);
    EXPECT_TRUE(harness().isVisible("Img_Pot2"));
    ASSERT_TRUE(CookingMeatPlay::choose(hands(), form, CHICKEN));
    CookingMeatPlay::pressStart(hands(), form);
    harness().advance(2.1);
    CookingMeatPlay::pressStart(hands(), form);
    ASSERT_TRUE(CookingMeatPlay::flip(hands(), form));
    CookingMeatPlay::pressStart(hands(), form);
    harness().advance(2.1);
    CookingMeatPlay::pressStart(hands(), form);
    harness().advance(1.1);
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_SALT_FIRST);
    ASSERT_TRUE(CookingMeatPlay::salt(hands(), form));
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_FLIP_SECOND);
    ASSERT_TRUE(CookingMeatPlay::flip(hands(), form));
    ASSERT_TRUE(CookingMeatPlay::salt(hands(), form));
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_FRY_LAST);
    CookingMeatPlay::pressStart(hands(), form);
    harness().advance(3.1);
    CookingMeatPlay::pressStart(hands(), form);
    ASSERT_TRUE(form->isGood());
    CookingMeatPlay::carryPattyTo(hands(), form, form->findNodeByName("Panel_Meats"));
    EXPECT_TRUE(form->isOrderComplete());

    ASSERT_TRUE(StationPlay::tapNext(hands(), form));
    harness().advance(1.1);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_ADD_ACCESSORY);
}

TEST_F(MissingShakerRowsTest, TheOvenPlaysToTheKnifeWithTheBuiltInSesame) {
    auto* form = openScreen<BakeBreadForm>(WINDOW_ID_BAKE_BREAD);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(reported(SESAME));
    EXPECT_TRUE(
        harness().logs().containsFragment("no item record 135; the built-in Sesame is used"));

    ASSERT_TRUE(BakeBreadPlay::swipeLid(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::bakeFirst(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::bringShaker(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::sesame(hands(), form));
    EXPECT_EQ(form->getStep(), BakeBreadForm::STEP_SESAME_DONE);
    // Every seed was scattered by the three shakes.
    engine::Node* seeds = form->findNodeByName("Panel_Sesames");
    ASSERT_NE(seeds, nullptr);
    for (engine::Node* seed : seeds->getChildren())
        EXPECT_TRUE(seed->isVisible()) << seed->getName();
    ASSERT_TRUE(BakeBreadPlay::swipeLid(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::bakeSecond(hands(), form));
    BakeBreadPlay::pressStart(hands(), form);
    EXPECT_TRUE(harness().isVisible("Panel_Button"));

    ASSERT_TRUE(StationPlay::tapNext(hands(), form));
    harness().advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_CUT_BREAD);
}
