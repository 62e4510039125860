// The hall's rules around content and the stage: the bounded customer spawner, the
// preparation task that ends without a window (cake corner, no-window modules), taps that
// open nothing while preparing, and the customer's walk-out surviving a station visit.
#include "Entity/Module.h"
#include "GUI/Game/Forms/CookListForm.h"
#include "HallFixture.h"
#include "Services/Player.h"
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace {

class HallRulesTest : public HallFixture {
  protected:
    // Enters the restaurant and opens the shop through its board, skipping the morning.
    void enterOpenHall() {
        enterRestaurant();
        hall_->showShopOpenAnimation();
        openTheShop();
    }

    // Enters the restaurant and runs the morning up to today's preparation task.
    void enterPreparingHall(const std::vector<int>& prepareTask) {
        planOfDay(1)->PrepareTask = prepareTask;
        enterRestaurant();
        runMorning();
    }

    bool boardShown() const {
        return hall_->getPopContent() && hall_->getPopContent()->findNodeByName("Panel_Board");
    }

    std::vector<int> rolesOfToday() const {
        std::vector<int> roles;
        for (const auto& hero : hall_->getHeroes())
            roles.push_back(hero->getRole()->ID);
        return roles;
    }
};

}  // namespace

TEST_F(HallRulesTest, RandomModulesDrawnFromRepeatedIdsStopWhenEveryIdWasGiven) {
    DailyTask* plan = planOfDay(1);
    plan->CustomCount = 4;
    plan->IsCustomControl = false;
    plan->CustomerTask = {3, 3, 3};
    enterOpenHall();
    harness_->advance(15.0);
    // One customer for the one distinct module; the spawner neither hangs nor repeats it.
    EXPECT_EQ(hall_->getHeroes().size(), 1u);
    EXPECT_EQ(hall_->getUsedModules(), std::vector<int>{3});
}

TEST_F(HallRulesTest, MoreCustomersThanRolesStopAtFourAllDifferent) {
    DailyTask* plan = planOfDay(1);
    plan->CustomCount = 6;
    plan->IsCustomControl = true;
    plan->CustomerTask = {1, 3, 4, 5, 1, 3};
    plan->RandBurgerModel = {2};
    plan->RandSnacks = {3};
    enterOpenHall();
    harness_->advance(20.0);
    ASSERT_EQ(hall_->getHeroes().size(), 4u);
    std::vector<int> roles = rolesOfToday();
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, (std::vector<int>{0, 1, 2, 3}));
    // The burger list is shorter than the day: later customers draw from it at random.
    for (const auto& hero : hall_->getHeroes()) {
        EXPECT_EQ(hero->getBurgerModelID(), 2);
        EXPECT_EQ(hero->getSnacksID(), 3);
    }
    EXPECT_EQ(hall_->getUsedModules(), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(HallRulesTest, APlanWithoutSnacksSpawnsNobody) {
    planOfDay(1)->RandSnacks.clear();
    enterOpenHall();
    harness_->advance(10.0);
    EXPECT_TRUE(hall_->getHeroes().empty());
}

TEST_F(HallRulesTest, RandomModeGivesEachCustomerADifferentModule) {
    DailyTask* plan = planOfDay(1);
    plan->CustomCount = 3;
    plan->IsCustomControl = false;
    plan->CustomerTask = {1, 3, 4, 5};
    enterOpenHall();
    harness_->advance(10.0);
    ASSERT_EQ(hall_->getHeroes().size(), 3u);
    std::vector<int> used = hall_->getUsedModules();
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()), used.end());
}

TEST_F(HallRulesTest, WhilePreparingAnObjectOutsideTheTaskOpensNothing) {
    enterPreparingHall({1});
    ASSERT_TRUE(harness_->tap("Panel_Toy"));
    harness_->advance(1.1);
    ASSERT_TRUE(harness_->tap("Panel_Cake"));
    harness_->advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_EQ(hall_->getPrepareList(), std::vector<int>{1});
    EXPECT_NE(hall_->getPanelTips()->getChildByTag(1), nullptr);
    EXPECT_EQ(missingContent(), "");
}

TEST_F(HallRulesTest, TheCakeCornerCompletesItsTaskAndTheBoardFollows) {
    enterPreparingHall({2});
    EXPECT_NE(hall_->getPanelTips()->getChildByTag(2), nullptr);
    ASSERT_TRUE(harness_->tap("Panel_Cake"));
    harness_->advance(1.05);
    EXPECT_TRUE(hall_->getPrepareList().empty());
    EXPECT_EQ(hall_->getPanelTips()->getChildByTag(2), nullptr);
    EXPECT_FALSE(boardShown());
    harness_->advance(1.0);
    EXPECT_TRUE(boardShown());
    // The cake corner opens no window.
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    openTheShop();
}

TEST_F(HallRulesTest, ATaskModuleThatOpensNoWindowStillLeadsToTheBoard) {
    ItemList::getInstance()->getModuleByID(1)->IsPrepareEnable = false;
    enterPreparingHall({1});
    ASSERT_TRUE(harness_->tap("Panel_Bar"));
    harness_->advance(1.05);
    EXPECT_TRUE(hall_->getPrepareList().empty());
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    harness_->advance(1.0);
    EXPECT_TRUE(boardShown());
}

TEST_F(HallRulesTest, TheToyTaskEndsWhenTheToyShelfReportsAToy) {
    enterPreparingHall({5});
    ASSERT_TRUE(harness_->tap("Panel_Toy"));
    harness_->advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_TOY);
    // The toy stays listed until the shelf reports.
    EXPECT_EQ(hall_->getPrepareList(), std::vector<int>{5});
    engine::NotificationCenter::getInstance()->postNotification("ENotify_FinishPrepareToy");
    EXPECT_TRUE(hall_->getPrepareList().empty());
    EXPECT_EQ(hall_->getHallState(), HallForm::HALL_STATE_OPEN);
}

TEST_F(HallRulesTest, ADeclinedCustomerStillWalksOutAfterAStationVisit) {
    enterOpenHall();
    RoleArmature* customer = hall_->getHeroes().front().get();
    ASSERT_TRUE(waitUntilStanding(customer));
    tapCustomer(customer);
    harness_->advance(0.3);
    ASSERT_TRUE(tapIn(UIManager::findForm(WINDOW_ID_COOK_LIST), "Btn_Exit"));
    harness_->advance(0.35);
    ASSERT_FALSE(customer->getIsHappy());
    ASSERT_FALSE(customer->getIsReturning());
    // Off the stage before its 1-second wait is over; the wait resumes on return.
    scene_->showWinForm(WINDOW_ID_ADD_MATERIAL);
    harness_->advance(5.0);
    scene_->showWinForm(WINDOW_ID_HALL);
    harness_->advance(1.2);
    EXPECT_TRUE(customer->getIsReturning());
}

TEST_F(HallRulesTest, ClosingTheCardWithoutAnAnswerKeepsTheCustomerWaiting) {
    enterOpenHall();
    RoleArmature* customer = hall_->getHeroes().front().get();
    ASSERT_TRUE(waitUntilStanding(customer));
    tapCustomer(customer);
    harness_->advance(0.3);
    harness_->advance(0.3);
    auto* card = UIManager::findForm(WINDOW_ID_COOK_LIST);
    ASSERT_TRUE(tapIn(card, "Btn_Close"));
    harness_->advance(0.4);
    EXPECT_EQ(hall_->getServedCount(), 0);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_TRUE(customer->getIsAsking());
    EXPECT_TRUE(customer->getIsTouchable());
    // The hint comes back 3 s after the last customer started asking.
    for (int i = 0; i < 30 && !hall_->isGuideShown(); ++i)
        harness_->advance(0.5);
    EXPECT_TRUE(hall_->isGuideShown());
    EXPECT_TRUE(hall_->getGuideTarget()->getIsAsking());
    EXPECT_EQ(missingContent(), "");
}
