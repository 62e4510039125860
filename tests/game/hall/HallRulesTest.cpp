// The hall's rules around content and the stage: the bounded customer spawner, the
// preparation task that ends without a window (cake corner, no-window modules), taps that
// open nothing while preparing, the customer's walk-out surviving a station visit, a
// settled customer never offered again, one window at a time, the match flag that belongs
// to its day, and the cleaning hint.
#include "CheckoutPlay.h"
#include "Entity/Module.h"
#include "GUI/Game/Forms/CheckoutForm.h"
#include "GUI/Game/Forms/CookListForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "HallFixture.h"
#include "HarnessHands.h"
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

    CookListForm* card() const {
        return static_cast<CookListForm*>(UIManager::findForm(WINDOW_ID_COOK_LIST));
    }

    // Taps the standing customer and answers its card with that button.
    void answerCard(RoleArmature* customer, const char* button) {
        ASSERT_TRUE(waitUntilStanding(customer));
        tapCustomer(customer);
        // The card comes 0.2 s after the tap; its Cook button a moment later.
        harness_->advance(0.9);
        ASSERT_NE(card(), nullptr);
        ASSERT_TRUE(tapIn(card(), button));
        harness_->advance(0.4);
    }

    // The till played with the station's own moves for the current job: every piece into
    // its compartment, the ticket and the tray to the customer, then the praise board's
    // close, which leads back to the hall.
    void playTheTill() {
        auto* till = openScreen<CheckoutForm>(WINDOW_ID_CHECKOUT, SCREEN_SETTLE_SECONDS);
        ASSERT_NE(till, nullptr);
        HarnessHands hands(*harness_);
        harness_->advance(2.6);
        CheckoutPlay::sortAll(hands, till);
        harness_->advance(1.5);
        ASSERT_TRUE(CheckoutPlay::handTicket(hands, till));
        harness_->advance(1.1);
        ASSERT_TRUE(CheckoutPlay::handTray(hands, till));
        // The board comes 2.8 s after the tray, its close button a second later.
        harness_->advance(4.5);
        WelldoneForm* board = nullptr;
        for (engine::Node* child : till->getChildren())
            board = board ? board : dynamic_cast<WelldoneForm*>(child);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(tapIn(board, "Btn_Close"));
        ASSERT_EQ(scene_->getStageForm(), hall_);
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

// A customer whose order was settled stands a second before it walks off; a tap then must
// not open its card again, whether it was served at the till or declined.
TEST_F(HallRulesTest, ASettledCustomerIsNeverOfferedAgain) {
    enterOpenHall();
    harness_->advance(3.0);
    ASSERT_EQ(hall_->getHeroes().size(), 2u);
    RoleArmature* served = hall_->getHeroes()[0].get();
    RoleArmature* declined = hall_->getHeroes()[1].get();

    // Served: the till leads back to the hall and reports the job.
    answerCard(served, "Btn_Cook");
    ASSERT_EQ(scene_->getCurrentForm(), WINDOW_ID_GET_MATERIAL);
    playTheTill();
    EXPECT_EQ(hall_->getServedCount(), 1);
    EXPECT_FALSE(served->getIsAsking());
    EXPECT_FALSE(served->getIsTouchable());
    tapCustomer(served);
    harness_->advance(0.4);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), nullptr);

    // Declined: the tapped customer's own touch comes back 1 s after the tap, while it
    // still stands.
    answerCard(declined, "Btn_Exit");
    EXPECT_EQ(hall_->getServedCount(), 2);
    ASSERT_EQ(declined->getRoleStatus(), RoleArmature::ROLE_STATUS_STANDING);
    EXPECT_FALSE(declined->getIsTouchable());
    tapCustomer(declined);
    harness_->advance(0.4);
    EXPECT_EQ(card(), nullptr);
    harness_->advance(2.0);
    EXPECT_EQ(hall_->getServedCount(), 2);
    EXPECT_TRUE(served->getIsReturning());
    EXPECT_TRUE(declined->getIsReturning());
    EXPECT_FALSE(served->getIsAsking() || declined->getIsAsking());
}

// A hall object's window opens 1 s after its tap; a customer or another object tapped
// meanwhile is ignored, so no card lies over the window and no second window follows.
TEST_F(HallRulesTest, OneWindowAtATimeFromTheHall) {
    enterOpenHall();
    RoleArmature* customer = hall_->getHeroes().front().get();
    ASSERT_TRUE(waitUntilStanding(customer));
    harness_->advance(0.5);

    ASSERT_TRUE(harness_->tap("Panel_Toy"));
    harness_->advance(0.5);
    tapCustomer(customer);
    ASSERT_TRUE(harness_->tap("Panel_RewardShow"));
    harness_->advance(0.6);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_TOY);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), nullptr);

    // Back in the hall nothing else opens, and the customer still waits for its card.
    scene_->showWinForm(WINDOW_ID_HALL);
    harness_->advance(1.5);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_TRUE(customer->getIsAsking());
    tapCustomer(customer);
    harness_->advance(0.3);
    EXPECT_NE(card(), nullptr);
    // While the card is coming or up, the hall objects wait too.
    ASSERT_TRUE(harness_->tap("Panel_Toy"));
    harness_->advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_NE(card(), nullptr);
}

// The free match belongs to the day that earned it: leaving the restaurant after the match
// hint replays the day without it, and the replayed day's last declined customer gets the
// hint again.
TEST_F(HallRulesTest, TheFreeMatchDoesNotOutliveItsDay) {
    auto declineEveryone = [this] {
        enterOpenHall();
        harness_->advance(3.0);
        ASSERT_EQ(hall_->getHeroes().size(), 2u);
        for (const auto& hero : hall_->getHeroes())
            answerCard(hero.get(), "Btn_Exit");
        harness_->advance(1.6);
    };
    declineEveryone();
    ASSERT_NE(hall_->getPanelTips()->getChildByTag(HallForm::TAG_MATCH_HINT), nullptr);
    ASSERT_TRUE(Player::getInstance()->isFreeMatch());

    // Home through the back key and its question.
    harness_->backKey();
    harness_->advance(0.6);
    ASSERT_TRUE(harness_->tap("Btn_Yes"));
    harness_->advance(0.5);
    ASSERT_EQ(dynamic_cast<GameScene*>(harness_->runningScene()), nullptr);
    EXPECT_FALSE(Player::getInstance()->isFreeMatch());

    declineEveryone();
    EXPECT_NE(hall_->getPanelTips()->getChildByTag(HallForm::TAG_MATCH_HINT), nullptr);
    EXPECT_TRUE(Player::getInstance()->isFreeMatch());
}

// The cleaning hint shows the hand sliding from the tool's home to the next piece and the
// ring on that piece, together; again after the tool is let go early.
TEST_F(HallRulesTest, TheCleaningHintSlidesFromTheToolAndRingsThePiece) {
    enterRestaurant();
    punchTimeCard();
    harness_->advance(1.1);
    UIGuideForm* guide = scene_->getGuideForm();
    engine::ui::Widget* tool = hall_->getCleaningTool();
    ASSERT_NE(tool, nullptr);
    const auto& pieces = todaysPieces();
    ASSERT_FALSE(pieces.empty());
    auto expectBoth = [&](const char* when) {
        SCOPED_TRACE(when);
        harness_->step();
        EXPECT_TRUE(guide->isVisible());
        EXPECT_TRUE(guide->getSlideHand()->isVisible());
        EXPECT_TRUE(guide->getIndicator()->isVisible());
        EXPECT_TRUE(guide->isGuideShowing());
        engine::Vec2 piece = guide->convertToNodeSpace(lCGTools::toWorldPoint(pieces.front().node));
        EXPECT_LT(guide->getIndicator()->getPosition().distance(piece), 0.5f);
    };
    expectBoth("when the chore starts");

    // Picked up, the hints go; let go away from every piece, they come back.
    harness_->press(worldCenter(tool));
    EXPECT_FALSE(guide->getSlideHand()->isVisible());
    EXPECT_FALSE(guide->getIndicator()->isVisible());
    harness_->release(worldCenter(tool) + engine::Vec2(0, 10));
    expectBoth("after an early release");
}
