// The frying station and the oven on a content pack whose animation table has lost the oil,
// salt and sesame animations: no shaker can be made, not even the built-in one, so those
// steps are skipped with a log line and both stations still play to their end.
#include <gtest/gtest.h>

#include "game/stations/DamagedTables.h"

namespace {

// The animations of the oil, the salt and the sesame shakers in the sample content.
constexpr int SHAKER_ANIMATIONS[] = {606, 607, 608};

const ::testing::Environment* const damagedTable = ::testing::AddGlobalTestEnvironment(
    new DamagedTables({{"Ani.json", [](rapidjson::Value& row, rapidjson::Document::AllocatorType&) {
                            const int id = row["ID"].GetInt();
                            for (int gone : SHAKER_ANIMATIONS) {
                                if (id == gone)
                                    return false;
                            }
                            return true;
                        }}}));

class NoShakerAnimationTest : public DamagedPackFixture {
  protected:
    void SetUp() override {
        ASSERT_NE(AniList::getInstance()->getAniByID(601), nullptr);
        for (int id : SHAKER_ANIMATIONS)
            ASSERT_EQ(AniList::getInstance()->getAniByID(id), nullptr)
                << "animation " << id << " was read from a table other than the damaged one";
        DamagedPackFixture::SetUp();
    }
};

}  // namespace

TEST_F(NoShakerAnimationTest, TheFryingStationSkipsTheOilAndTheSalt) {
    ASSERT_NE(orderFrom(MODEL_CHICKEN), nullptr);
    auto* form = openScreen<CookingMeatForm>(WINDOW_ID_COOKING_MEAT);
    ASSERT_NE(form, nullptr);
    // After the card the patty list takes taps at once: there is no bottle to pour.
    harness().advance(5.2);
    EXPECT_EQ(form->getStep(), CookingMeatForm::STEP_CHOOSE);
    EXPECT_TRUE(
        harness().logs().containsFragment("the built-in Oil has no animation 606; not made"));
    EXPECT_TRUE(harness().logs().containsFragment("no oil bottle; the oil step is skipped"));
    fryBothSides(form, CHICKEN);
    if (HasFatalFailure())
        return;
    // No salt: on to the second flip, then to the last fry.
    CookingMeatPlay::pressStart(hands(), form);
    EXPECT_EQ(form->getStep(), CookingMeatForm::STEP_FLIP_SECOND);
    EXPECT_TRUE(harness().logs().containsFragment("no salt bottle; the salt steps are skipped"));
    ASSERT_TRUE(CookingMeatPlay::flip(hands(), form));
    finishFrying(form);
}

TEST_F(NoShakerAnimationTest, TheOvenSkipsTheSesame) {
    auto* form = openScreen<BakeBreadForm>(WINDOW_ID_BAKE_BREAD);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(BakeBreadPlay::swipeLid(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::bakeFirst(hands(), form));
    ASSERT_TRUE(BakeBreadPlay::start(hands(), form));
    EXPECT_TRUE(harness().logs().containsFragment("no sesame shaker; the sesame step is skipped"));
    finishBaking(form);
}
