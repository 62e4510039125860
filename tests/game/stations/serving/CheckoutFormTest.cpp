// The till played by hand: the price, sorting the money, the till closing and paying once,
// the ticket, the tray, the praise board and the way back to the hall.
#include "CheckoutPlay.h"
#include "GUI/Game/Forms/CheckoutForm.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "JobFixture.h"
#include "engine/Director.h"
#include "engine/SkeletonAnimation.h"
#include "engine/headless/Harness.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "support/DrawnCheck.h"
#include "support/FrameShapes.h"

namespace {

class CheckoutFormTest : public JobFixture {
  protected:
    CheckoutForm* open(int burgerModelId, int wantedSnack, int chosenSnack) {
        startJob(burgerModelId, wantedSnack, chosenSnack);
        CheckoutForm* form = openScreen<CheckoutForm>(WINDOW_ID_CHECKOUT);
        // The customer has paid and the money lies grown on the counter.
        harness().advance(2.6);
        return form;
    }
    static engine::Node* box(CheckoutForm* form, int tag) {
        return CheckoutPlay::compartment(form, tag);
    }
    void sort(CheckoutForm* form, engine::ui::ImageView* piece) {
        CheckoutPlay::sort(hands(), form, piece);
    }
    void sortAll(CheckoutForm* form) { CheckoutPlay::sortAll(hands(), form); }
    std::string priceText(CheckoutForm* form) {
        return static_cast<engine::ui::TextAtlas*>(form->findNodeByName("Label_Price"))
            ->getString();
    }
};

}  // namespace

TEST_F(CheckoutFormTest, PricesTheOrderFromTheModelAndTheSnack) {
    struct Case {
        int model, wanted, chosen;
        float price;
        const char* shown;
    } cases[] = {
        {1, 2, 2, 15.0f, "15.00"},  // Output 10, the snack asked for
        {1, 2, 3, 10.0f, "10.00"},  // the wrong snack
        {3, 1, 1, 18.0f, "18.00"},  // Output 12
        {4, 1, 4, 14.0f, "14.00"},
    };
    for (const Case& c : cases) {
        startJob(c.model, c.wanted, c.chosen);
        CheckoutForm* form = CheckoutForm::create();
        ASSERT_NE(form, nullptr);
        EXPECT_FLOAT_EQ(form->getPrice(), c.price) << c.model << " " << c.chosen;
        EXPECT_EQ(priceText(form), c.shown);
    }
}

TEST_F(CheckoutFormTest, TheCustomerPaysAndTheMoneyWaitsOnTheCounter) {
    CheckoutForm* form = open(1, 2, 2);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->getMoneyList().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        engine::ui::ImageView* piece = form->getMoneyList()[i];
        int tag = piece->getTag();
        // Bills go to compartments 0 and 1, coins to 2 and 3; the first two of each are fixed.
        if (i < 4)
            EXPECT_TRUE(i < 2 ? tag == static_cast<int>(i) : (tag == 0 || tag == 1)) << i;
        else
            EXPECT_TRUE(i < 6 ? tag == static_cast<int>(i) - 2 : (tag == 2 || tag == 3)) << i;
        EXPECT_TRUE(shown(piece));
        EXPECT_TRUE(bdtest::isDrawn(piece)) << i;
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f);
    }
    // The till, the price and the customer stand above the background.
    EXPECT_TRUE(bdtest::isDrawn("Label_Price"));
    EXPECT_TRUE(bdtest::isDrawn(form->getCustomer()));
    EXPECT_TRUE(shown(form->findNodeByName("Panel_Box")));
    EXPECT_FALSE(form->findNodeByName("Img_Ticket")->isVisible());
    EXPECT_EQ(form->getCustomer()->getPosition(), form->getCustomer()->getRole()->CheckOutPos2);
    EXPECT_EQ(form->getCustomer()->getShownAnimationName(), "wait");
    EXPECT_EQ(countSound(500), 1);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(CheckoutFormTest, APieceOnTheWrongCompartmentGoesBackToItsPlace) {
    CheckoutForm* form = open(1, 2, 2);
    engine::ui::ImageView* bill = form->getMoneyList()[0];
    engine::Vec2 home = bill->getPosition();
    harness().drag(worldCenter(bill), worldCenter(box(form, 3)), 12);
    harness().advance(0.5);
    EXPECT_TRUE(bill->isVisible());
    EXPECT_TRUE(bill->isTouchEnabled());
    EXPECT_NEAR(bill->getPosition().x, home.x, 0.01);
    EXPECT_NEAR(bill->getPosition().y, home.y, 0.01);
    EXPECT_EQ(countSound(503), 0);
}

TEST_F(CheckoutFormTest, SortingEveryPieceClosesTheTillAndPaysThePriceOnce) {
    setCoins(7);
    CheckoutForm* form = open(2, 1, 1);  // Output 16 with the wanted snack: 24
    auto& money = form->getMoneyList();
    for (size_t i = 0; i + 1 < money.size(); ++i) {
        sort(form, money[i]);
        EXPECT_FALSE(money[i]->isVisible()) << i;
    }
    EXPECT_FALSE(form->isTillClosed());
    EXPECT_EQ(coins(), 7);
    // A piece already put away cannot be picked up again.
    EXPECT_FALSE(money[0]->isTouchEnabled());
    EXPECT_EQ(countSound(503), 7);
    sort(form, money.back());
    EXPECT_TRUE(form->isTillClosed());
    EXPECT_EQ(coins(), 7 + 24);
    EXPECT_FALSE(form->findNodeByName("Panel_Box")->isVisible());
    EXPECT_EQ(form->getTill()->getShownAnimationName(), "animation_shouyinji_close");
    harness().advance(1.5);
    EXPECT_TRUE(form->findNodeByName("Img_Ticket")->isVisible());
    EXPECT_EQ(form->getTill()->getShownAnimationName(), "animation_daiji");
    EXPECT_EQ(countSound(501), 1);
    EXPECT_EQ(countSound(502), 1);
    EXPECT_EQ(coins(), 31);
}

// The engine takes one finger at a time, so the second landing of a two-finger drop is
// played by calling the placing step's close again, as that landing would.
TEST_F(CheckoutFormTest, ASecondCloseOfTheTillPaysNothing) {
    setCoins(3);
    CheckoutForm* form = open(1, 2, 3);  // 10
    sortAll(form);
    ASSERT_TRUE(form->isTillClosed());
    EXPECT_EQ(coins(), 13);
    form->playCloseCheckoutAnimation();
    harness().advance(2.0);
    EXPECT_EQ(coins(), 13);
    EXPECT_EQ(countSound(501), 1);
    EXPECT_EQ(countSound(502), 1);
}

TEST_F(CheckoutFormTest, TicketThenTrayToTheCustomerThenThePraiseBoardLeadsBackToTheHall) {
    setCoins(0);
    CheckoutForm* form = open(1, 2, 2);
    engine::Node* dish = form->findNodeByName("Img_Dish");
    engine::Node* target = form->findNodeByName("Panel_Hero_Target");
    // Before the ticket, the tray does not move.
    engine::Vec2 dishHome = dish->getPosition();
    harness().drag(worldCenter(dish), worldCenter(target), 10);
    harness().advance(0.5);
    EXPECT_TRUE(dish->isVisible());
    EXPECT_EQ(dish->getPosition(), dishHome);

    sortAll(form);
    harness().advance(1.5);
    engine::Node* ticket = form->findNodeByName("Img_Ticket");
    ASSERT_TRUE(ticket->isVisible());
    ASSERT_TRUE(CheckoutPlay::handTicket(hands(), form));
    EXPECT_TRUE(form->isTicketHanded());
    EXPECT_FALSE(ticket->isVisible());
    harness().advance(1.1);

    clearSounds();
    ASSERT_TRUE(CheckoutPlay::handTray(hands(), form));
    EXPECT_EQ(countSound(151), 1);
    EXPECT_EQ(countSound(152), 1);
    EXPECT_EQ(dish->getTag(), 0);
    harness().advance(0.9);
    EXPECT_FALSE(dish->isVisible());
    EXPECT_EQ(countSound(1012), 1);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form, CheckoutForm::PARTICLE_FINALE), 1);

    harness().advance(2.1);
    WelldoneForm* board = nullptr;
    for (engine::Node* child : form->getChildren())
        board = board ? board : dynamic_cast<WelldoneForm*>(child);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 100);
    harness().advance(1.5);
    EXPECT_TRUE(finishJobWindows_.empty());
    harness().tap(worldCenter(board->findNodeByName("Btn_Close")));
    // The hall is on the stage before the hall hears that the job is done.
    ASSERT_EQ(finishJobWindows_.size(), 1u);
    EXPECT_EQ(finishJobWindows_[0], WINDOW_ID_HALL);
    EXPECT_EQ(scene_->getStageForm(), scene_->getHallForm());
    EXPECT_EQ(coins(), 15);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(CheckoutFormTest, WithoutAJobTheTillPaysNothingAndGoesBackToTheHall) {
    setCoins(5);
    Player::getInstance()->setCurrentCustomer(nullptr);
    CheckoutForm* form = openScreen<CheckoutForm>(WINDOW_ID_CHECKOUT);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWithoutJob());
    harness().advance(0.5);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    EXPECT_EQ(scene_->getStageForm(), scene_->getHallForm());
    EXPECT_EQ(coins(), 5);
    EXPECT_TRUE(finishJobWindows_.empty());
}

namespace {

class CheckoutShapeTest : public JobFixture,
                          public ::testing::WithParamInterface<bdtest::FrameShape> {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return JobFixture::gameOptions().onFrame(GetParam().width, GetParam().height);
    }
};

}  // namespace

// The counter (customer, money, till and tray) is centred in the frame as the other
// stations' tables are, at every shape; the money still sorts into its boxes there.
TEST_P(CheckoutShapeTest, TheCounterIsCentredAndItsMoneySorts) {
    startJob(1, 2, 2);
    CheckoutForm* form = openScreen<CheckoutForm>(WINDOW_ID_CHECKOUT);
    ASSERT_NE(form, nullptr);
    harness().advance(2.6);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect counter =
        engine::headless::Harness::worldRectOf(form->findNodeByName("Panel_Container"));
    EXPECT_NEAR(counter.getMidX(), win.width * 0.5f, 1.0f) << GetParam().name;
    EXPECT_TRUE(bdtest::isDrawn(form->findNodeByName("Img_Checker"))) << GetParam().name;
    CheckoutPlay::sortAll(hands(), form);
    EXPECT_TRUE(form->isTillClosed()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CheckoutShapeTest, ::testing::ValuesIn(bdtest::FRAME_SHAPES),
                         bdtest::frameShapeName);
