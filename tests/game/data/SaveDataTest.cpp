// Save data, record permissions and the in-memory job state.
#include <gtest/gtest.h>

#include "Services/Permission.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "support/GameFixture.h"

namespace {

// Each test starts on its own empty store, beside the fixture tables.
class SaveDataTest : public bdtest::GameFixture {
  protected:
    // Start::NOTHING and separate search paths keep these tests apart from game state; the
    // directory is named "save".
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .named("save")
            .withOwnSearchPaths();
    }
    // Reopening the shared store on the same file makes later reads come from what was written to
    // disk. The SaveManage and Permission pointers taken earlier stay in use across the restart.
    void restartStore() {
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
    }
};

}  // namespace

TEST_F(SaveDataTest, FreshStoreReadsTheGamesDefaults) {
    SaveManage* save = SaveManage::instance();
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 0);
    // A missing day count returns the caller's 0 as it is, although a stored value below 1 is
    // raised to 1: the bounds apply to stored values, not to the default.
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 0);
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
    EXPECT_FALSE(save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
}

TEST_F(SaveDataTest, ValuesSurviveARestartOfTheStoreUnderTheirEnumeratorNames) {
    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_INT_COIN, 125);
    save->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, false);
    // The ID says INT but a float is stored under it: the setter and getter used decide the type,
    // not the name, so both sides must use the same pair.
    save->setFloatSave(SAVE_ID_INT_REWARDSHOW_POS9, 2.5f);
    save->setIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, 3);
    restartStore();
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 125);
    EXPECT_FALSE(save->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
    EXPECT_FLOAT_EQ(save->getFloatSave(SAVE_ID_INT_REWARDSHOW_POS9, 0), 2.5f);
    // Reading the store directly by text proves that the key on disk is the enumerator's name.
    // Renaming an enumerator together with its key would therefore lose existing saves.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("SAVE_ID_INT_COIN", -1), 125);
    EXPECT_EQ(store->getIntegerForKey("SAVE_ID_INT_REWARDSHOW_BORDER", -1), 3);
}

TEST_F(SaveDataTest, KeyTableMatchesTheEnumeration) {
    struct Case {
        SAVE_ID id;
        const char* key;
    };
    // The samples reach from early IDs to the last one, so a key table that slipped against the
    // enumeration shows up as a wrong name.
    const Case cases[] = {
        {SAVE_ID_BOOL_IS_SOUND_ON, "SAVE_ID_BOOL_IS_SOUND_ON"},
        {SAVE_ID_INT_GAME_DAYS, "SAVE_ID_INT_GAME_DAYS"},
        {SAVE_ID_BOOL_IS_RATE_OK, "SAVE_ID_BOOL_IS_RATE_OK"},
        {SAVE_ID_INT_AVATAR_ITEMID, "SAVE_ID_INT_AVATAR_ITEMID"},
        {SAVE_ID_INT_REWARDSHOW_POS1, "SAVE_ID_INT_REWARDSHOW_POS1"},
        {SAVE_ID_INT_REWARDSHOW_POS9, "SAVE_ID_INT_REWARDSHOW_POS9"},
        {SAVE_ID_INT_REWARDSHOW_TITLE, "SAVE_ID_INT_REWARDSHOW_TITLE"},
        {SAVE_ID_INT_REWARDSHOW_BORDER, "SAVE_ID_INT_REWARDSHOW_BORDER"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(SaveMapping::getSaveKey(c.id), nullptr);
        EXPECT_STREQ(SaveMapping::getSaveKey(c.id), c.key);
    }
    // The numbers are pinned: the last real ID is 21 and the end marker follows it at 22, so an
    // added or removed ID has to be reflected here.
    EXPECT_EQ(SAVE_ID_INT_REWARDSHOW_BORDER, 21);
    EXPECT_EQ(PS_SAVE_ID_MAX, 22);
}

TEST_F(SaveDataTest, ReservedIdAndEndMarkerAreNeverStored) {
    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_RESERVED, 9);
    save->setIntSave(PS_SAVE_ID_MAX, 9);
    // The default 4 comes back instead of the 9 written above, which shows that the write was
    // ignored for both IDs.
    EXPECT_EQ(save->getIntSave(SAVE_ID_RESERVED, 4), 4);
    EXPECT_EQ(save->getIntSave(PS_SAVE_ID_MAX, 4), 4);
}

TEST_F(SaveDataTest, PermissionUnlockSurvivesARestart) {
    Permission* permission = Permission::getInstance();
    EXPECT_FALSE(permission->getItemPermission("REWARD_3"));
    permission->unlockItemPermission("REWARD_3");
    EXPECT_TRUE(permission->getItemPermission("REWARD_3"));
    restartStore();
    EXPECT_TRUE(permission->getItemPermission("REWARD_3"));
    // Locking has to reach the file as well, or the reopened store would bring the earlier unlock
    // back.
    permission->lockItemPermission("REWARD_3");
    restartStore();
    EXPECT_FALSE(permission->getItemPermission("REWARD_3"));
}

TEST_F(SaveDataTest, PermissionCountersStartAtZeroAndPersist) {
    Permission* permission = Permission::getInstance();
    EXPECT_EQ(permission->getItemCount("ACCESSORY_BEEF_PATTY"), 0);
    permission->setItemCount("ACCESSORY_BEEF_PATTY", 3);
    // A counter is lowered by reading it and writing the result, here 3 - 1 = 2. The restart then
    // checks that the second write replaced the first.
    permission->setItemCount("ACCESSORY_BEEF_PATTY",
                             permission->getItemCount("ACCESSORY_BEEF_PATTY") - 1);
    restartStore();
    EXPECT_EQ(permission->getItemCount("ACCESSORY_BEEF_PATTY"), 2);
    EXPECT_EQ(permission->getItemCount("ACCESSORY_CHICKEN_PATTY"), 0);
}

TEST(Player, ResetKeepsTheTwoMatchFlags) {
    Player* player = Player::getInstance();
    // Player is shared by the whole test program, so a reset comes first and the defaults below do
    // not depend on which test ran before.
    player->reset();
    EXPECT_EQ(player->getBurgerModel(), 1);
    EXPECT_EQ(player->getPackBox(), 1);
    EXPECT_EQ(player->getSnack(), 0);
    EXPECT_EQ(player->getMatchRank(), 3);

    player->setBurgerModel(4);
    player->setPackBox(3);
    player->setSnack(2);
    player->addItemId(7);
    // The address of a local pointer serves as a customer that only has to be non-null, so that
    // the reset can be seen to clear it. It is no RoleArmature and must not be used as one.
    player->setCurrentCustomer(reinterpret_cast<RoleArmature*>(&player));
    player->setMatchRank(1);
    player->setMatchReward(12);
    player->setMatchCoins(40);
    player->setFreeMatch(true);
    player->setBackFromMatch(true);
    player->finishJob();
    EXPECT_TRUE(player->isFinishJob());

    // Every value changed above differs from its default, so a field that reset() forgot would
    // show here. Rank returns to 3 and burger model and pack box to 1, not to zero.
    player->reset();
    EXPECT_EQ(player->getBurgerModel(), 1);
    EXPECT_EQ(player->getPackBox(), 1);
    EXPECT_EQ(player->getSnack(), 0);
    EXPECT_TRUE(player->getItemIds().empty());
    EXPECT_EQ(player->getCurrentCustomer(), nullptr);
    EXPECT_EQ(player->getMatchRank(), 3);
    EXPECT_EQ(player->getMatchReward(), 0);
    EXPECT_EQ(player->getMatchCoins(), 0);
    EXPECT_FALSE(player->isFinishJob());
    // The two match flags must outlive the reset, which otherwise clears the job and the other
    // match values.
    EXPECT_TRUE(player->isFreeMatch());
    EXPECT_TRUE(player->isBackFromMatch());
    // Since reset() keeps these flags, they are put back by hand; otherwise they would leak into
    // later tests through the shared Player.
    player->setFreeMatch(false);
    player->setBackFromMatch(false);
}

// Coins and days never wrap and never go below their floor, whatever is stored or added.
TEST_F(SaveDataTest, CoinsAndDaysSaturateOnWritesAddsAndReads) {
    SaveManage* save = SaveManage::instance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Both the stored and the added value are 64-bit, so a case can hold numbers that do not fit
    // the int result.
    struct Case {
        SAVE_ID id;
        int64_t stored;
        int64_t added;
        int expected;
    };
    const Case cases[] = {
        {SAVE_ID_INT_COIN, SaveManage::COIN_MAX - 5, 20, SaveManage::COIN_MAX},
        {SAVE_ID_INT_COIN, 2147483647, 30, SaveManage::COIN_MAX},
        {SAVE_ID_INT_COIN, 3000000000LL, 0, SaveManage::COIN_MAX},
        {SAVE_ID_INT_COIN, -40, 10, 10},
        {SAVE_ID_INT_COIN, 100, -1000, 0},
        {SAVE_ID_INT_COIN, 100, INT64_MAX, SaveManage::COIN_MAX},
        {SAVE_ID_INT_GAME_DAYS, 2147483647, 1, SaveManage::DAY_MAX},
        {SAVE_ID_INT_GAME_DAYS, -3, 1, 2},
        {SAVE_ID_INT_GAME_DAYS, 7, 1, 8},
    };
    // The stored value is brought within bounds before the addition: -40 coins count as 0, and 0 +
    // 10 gives 10, while -3 days count as 1, and 1 + 1 gives 2. INT64_MAX added to 100 would
    // overflow even 64 bits, so the sum must saturate instead of being formed first.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.stored << " + " << c.added);
        const char* key = SaveMapping::getSaveKey(c.id);
        // Writing through the store bypasses the bounds that SaveManage applies, which is the only
        // way to plant an out-of-range value.
        store->setInteger64ForKey(key, c.stored);
        EXPECT_EQ(save->addIntSave(c.id, c.added), c.expected);
        // The default of -1 lies outside both ranges, so a missing value cannot pass for an
        // expected one.
        EXPECT_EQ(store->getInteger64ForKey(key, -1), c.expected);
        EXPECT_EQ(save->getIntSave(c.id, -1), c.expected);
    }
    // A stored value out of range is mended on its first read, with one line.
    store->setInteger64ForKey("SAVE_ID_INT_GAME_DAYS", -9);
    {
        engine::LogCapture capture;
        EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
        // The first read wrote 1 back over the -9, so the second finds a good value and logs
        // nothing; hence the single line.
        EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(store->getInteger64ForKey("SAVE_ID_INT_GAME_DAYS", 0), 1);
    }
    // A plain write out of range is kept within the bounds too.
    save->setIntSave(SAVE_ID_INT_COIN, -5);
    EXPECT_EQ(store->getInteger64ForKey("SAVE_ID_INT_COIN", -1), 0);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 2147483647);
    EXPECT_EQ(store->getInteger64ForKey("SAVE_ID_INT_GAME_DAYS", -1), SaveManage::DAY_MAX);
}

TEST_F(SaveDataTest, AValueOfAnotherTypeCountsAsMissingAndSaysSo) {
    SaveManage* save = SaveManage::instance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("SAVE_ID_INT_COIN", "lots");
    // The flag is stored as the integer 1, which must not be taken for true; the false below is
    // the default.
    store->setIntegerForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", 1);
    engine::LogCapture capture;
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 12), 12);
    EXPECT_FALSE(save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    // The lines are compared in the order of the two reads, each naming its key, the type found
    // and the type wanted.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "UserDefault: \"SAVE_ID_INT_COIN\" holds a text, not an integer; read as missing",
                  "UserDefault: \"SAVE_ID_BOOL_IS_FIRST_INSTALL\" holds an integer, not a flag; "
                  "read as missing"}));
}

TEST_F(SaveDataTest, MatchCoinsStayWithinTheCoinBoundBothWays) {
    Player* player = Player::getInstance();
    player->setMatchCoins(2147483647);
    EXPECT_EQ(player->getMatchCoins(), SaveManage::COIN_MAX);
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    player->setMatchCoins(-2147483647 - 1);
    // Match coins may be negative, so the lower bound mirrors the upper one, unlike stored coins,
    // whose floor is 0.
    EXPECT_EQ(player->getMatchCoins(), -SaveManage::COIN_MAX);
    // Clears the shared Player for the tests that follow.
    player->setMatchCoins(0);
}
