// A whole restaurant day through the game's own input: the time card, the cleaning, the
// preparation task, the opening board, customers every 3 s, an order cooked and one
// declined, the match hint, the closing board, the night and the next day's scene.
#include "GUI/Game/Forms/CookListForm.h"
#include "GUI/Game/Forms/NightSceneForm.h"
#include "HallFixture.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

namespace {

class HallDayTest : public HallFixture {};

}  // namespace

TEST_F(HallDayTest, ARestaurantDayFromTheTimeCardToTheNextDay) {
    enterRestaurant();
    EXPECT_TRUE(hall_->isBuilt());
    EXPECT_EQ(hall_->getHallState(), HallForm::HALL_STATE_NOT_OPEN);
    ASSERT_NE(hall_->getPopContent(), nullptr);
    EXPECT_TRUE(harness_->isVisible("Img_CheckIn_Page"));

    // A swipe up, or down by less than 100, does nothing.
    harness_->advance(1.2);
    engine::Vec2 card = worldCenter(harness_->find("Img_CheckIn_Page"));
    harness_->drag(card, card + engine::Vec2(0, 60), 4);
    harness_->drag(card, card + engine::Vec2(0, -80), 4);
    harness_->advance(1.0);
    EXPECT_EQ(worldCenter(harness_->find("Img_CheckIn_Page")).y, card.y);

    punchTimeCard();
    EXPECT_EQ(hall_->getPopContent(), nullptr);
    ASSERT_TRUE(hall_->getCleaningTool() != nullptr);

    cleanTheFloor();
    EXPECT_TRUE(hall_->checkFinishClean());
    harness_->advance(1.2);
    // Day 1: the dress-up corner is the preparation task, hinted over the bar.
    EXPECT_EQ(hall_->getHallState(), HallForm::HALL_STATE_PREPARING);
    EXPECT_EQ(hall_->getPrepareList(), std::vector<int>{1});
    EXPECT_NE(hall_->getPanelTips()->getChildByTag(1), nullptr);
    EXPECT_EQ(scene_->getStageForm(), hall_);

    // While preparing, an object outside the task opens nothing.
    ASSERT_TRUE(harness_->tap("Panel_Toy"));
    harness_->advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);

    // The task: the bar opens the dress-up window; back in the hall the board follows.
    ASSERT_TRUE(harness_->tap("Panel_Bar"));
    harness_->advance(1.1);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_ACTOR_AVATAR);
    EXPECT_TRUE(hall_->getPrepareList().empty());
    EXPECT_EQ(hall_->getPanelTips()->getChildByTag(1), nullptr);
    scene_->showWinForm(WINDOW_ID_HALL);
    harness_->advance(1.1);
    ASSERT_NE(hall_->getPopContent(), nullptr);
    openTheShop();
    EXPECT_TRUE(hall_->getWaiterDialog()->isVisible());

    // The first customer comes at once, the second 3 s later, then no more (2 on day 1).
    ASSERT_EQ(hall_->getHeroes().size(), 1u);
    EXPECT_EQ(hall_->getUsedModules(), std::vector<int>{1});
    harness_->advance(3.0);
    ASSERT_EQ(hall_->getHeroes().size(), 2u);
    EXPECT_EQ(hall_->getUsedModules(), (std::vector<int>{1, 4}));
    harness_->advance(6.0);
    EXPECT_EQ(hall_->getHeroes().size(), 2u);
    RoleArmature* first = hall_->getHeroes()[0].get();
    RoleArmature* second = hall_->getHeroes()[1].get();
    EXPECT_NE(first->getRole()->ID, second->getRole()->ID);
    // Control mode: burgers and snacks in list order.
    EXPECT_EQ(first->getBurgerModelID(), 1);
    EXPECT_EQ(second->getBurgerModelID(), 2);
    EXPECT_EQ(first->getSnacksID(), 1);

    // The hint points at a waiting customer 3 s after it asks.
    ASSERT_TRUE(waitUntilStanding(first));
    ASSERT_TRUE(waitUntilStanding(second));
    harness_->advance(3.5);
    EXPECT_TRUE(hall_->isGuideShown());
    EXPECT_TRUE(hall_->getGuideTarget() == first || hall_->getGuideTarget() == second);

    // Tapping the first customer opens the order card 0.2 s later; cooking stores the
    // customer and goes to the first station.
    tapCustomer(first);
    EXPECT_FALSE(hall_->isGuideShown());
    harness_->advance(0.3);
    auto* cardForm = static_cast<CookListForm*>(UIManager::findForm(WINDOW_ID_COOK_LIST));
    ASSERT_NE(cardForm, nullptr);
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), first);
    harness_->advance(0.6);
    ASSERT_NE(cardForm->getHero(), nullptr);
    ASSERT_TRUE(tapIn(cardForm, "Btn_Cook"));
    harness_->advance(0.4);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_COOK_LIST), nullptr);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_GET_MATERIAL);
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), first);

    // The checkout brings the player back and reports the job: the customer leaves happy.
    scene_->showWinForm(WINDOW_ID_HALL);
    harness_->step();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_FinishJob");
    EXPECT_EQ(hall_->getServedCount(), 1);
    EXPECT_FALSE(first->getIsAsking());
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), nullptr);
    harness_->advance(1.1);
    EXPECT_TRUE(first->getIsReturning());

    // The second customer is declined: it leaves sad and the match hint comes 1.5 s later.
    harness_->advance(1.0);
    tapCustomer(second);
    harness_->advance(0.9);
    ASSERT_TRUE(tapIn(UIManager::findForm(WINDOW_ID_COOK_LIST), "Btn_Exit"));
    harness_->advance(0.4);
    EXPECT_EQ(hall_->getServedCount(), 2);
    EXPECT_FALSE(second->getIsHappy());
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_EQ(hall_->getPanelTips()->getChildByTag(HallForm::TAG_MATCH_HINT), nullptr);
    harness_->advance(1.6);
    EXPECT_NE(hall_->getPanelTips()->getChildByTag(HallForm::TAG_MATCH_HINT), nullptr);
    EXPECT_TRUE(Player::getInstance()->isFreeMatch());

    // Back from the free match: the hint goes, the closing board comes 1 s later and the
    // day counter moves on when it is shown.
    scene_->showWinForm(WINDOW_ID_PREPARE_MATCH);
    harness_->advance(4.1);
    Player::getInstance()->setBackFromMatch(true);
    scene_->showWinForm(WINDOW_ID_HALL);
    harness_->step();
    EXPECT_EQ(hall_->getHallState(), HallForm::HALL_STATE_CLOSING);
    EXPECT_EQ(hall_->getPanelTips()->getChildByTag(HallForm::TAG_MATCH_HINT), nullptr);
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
    harness_->advance(1.1);
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 2);
    closeBoard();
    harness_->advance(0.4);
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), nullptr);

    // 0.5 s, then a 1 s fade to the night. The day's scene is told apart by name: once
    // freed, a new scene may be built at its address.
    scene_->setName("first-day");
    harness_->advance(1.6);
    ASSERT_NE(harness_->runningScene(), nullptr);
    EXPECT_NE(UIManager::findForm(WINDOW_ID_NIGHT_SCENE), nullptr);
    EXPECT_EQ(dynamic_cast<GameScene*>(harness_->runningScene()), nullptr);

    // The night ends by itself and fades into a new day's game scene.
    harness_->advance(5.0);
    auto* next = dynamic_cast<GameScene*>(harness_->runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getName(), "first-day");
    ASSERT_NE(next->getHallForm(), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_HALL), next->getHallForm());
    EXPECT_EQ(next->getHallForm()->getHallState(), HallForm::HALL_STATE_NOT_OPEN);
    EXPECT_EQ(missingContent(), "");
}
