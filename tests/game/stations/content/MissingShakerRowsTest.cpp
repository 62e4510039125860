// The frying station and the oven on a content pack whose item table has lost its oil and
// sesame rows and whose salt row names no animation: the stations still play to their end
// with the built-in items, and the missing and damaged records are logged.
#include <gtest/gtest.h>

#include "game/stations/DamagedTables.h"

namespace {

constexpr int OIL = CookingMeatForm::OIL_ITEM_ID;
constexpr int SALT = CookingMeatForm::SALT_ITEM_ID;
constexpr int SESAME = BakeBreadForm::SESAME_ITEM_ID;
constexpr int DANGLING_ANIMATION = 99999;

// The sample item table with the oil row damaged (its animation id turned into text: the
// row is dropped), the salt row naming an animation that does not exist (the row is kept)
// and no sesame row.
const ::testing::Environment* const damagedTable =
    ::testing::AddGlobalTestEnvironment(new DamagedTables(
        {{"Item.json", [](rapidjson::Value& row, rapidjson::Document::AllocatorType&) {
              const int id = row["ID"].GetInt();
              if (id == OIL)
                  row["ArmatureID"].SetString("606x");
              if (id == SALT)
                  row["ArmatureID"].SetInt(DANGLING_ANIMATION);
              return id != SESAME;
          }}}));

class MissingShakerRowsTest : public DamagedPackFixture {
  protected:
    void SetUp() override {
        // Every record of the table is there but the oil and the sesame; the salt is kept.
        ASSERT_NE(ItemList::getInstance()->getItemByID(1), nullptr);
        for (int id : {OIL, SESAME})
            ASSERT_EQ(ItemList::getInstance()->getItemByID(id), nullptr)
                << "item " << id << " was read from a table other than the damaged one";
        const Item* salt = ItemList::getInstance()->getItemByID(SALT);
        ASSERT_NE(salt, nullptr);
        ASSERT_EQ(salt->ArmatureID, DANGLING_ANIMATION);
        DamagedPackFixture::SetUp();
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
    fryBothSides(form, CHICKEN);
    if (HasFatalFailure())
        return;
    CookingMeatPlay::pressStart(hands(), form);
    harness().advance(1.1);
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_SALT_FIRST);
    ASSERT_TRUE(CookingMeatPlay::salt(hands(), form));
    ASSERT_EQ(form->getStep(), CookingMeatForm::STEP_FLIP_SECOND);
    ASSERT_TRUE(CookingMeatPlay::flip(hands(), form));
    ASSERT_TRUE(CookingMeatPlay::salt(hands(), form));
    finishFrying(form);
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
    // Every seed was scattered by the three shakes.
    engine::Node* seeds = form->findNodeByName("Panel_Sesames");
    ASSERT_NE(seeds, nullptr);
    for (engine::Node* seed : seeds->getChildren())
        EXPECT_TRUE(seed->isVisible()) << seed->getName();
    finishBaking(form);
}
