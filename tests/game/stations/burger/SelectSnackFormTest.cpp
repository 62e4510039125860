// The snack station played by hand: the wanted snack ticked, any snack served, a refresh
// repeating the choice, and the way on (to the cake station for a cake-corner order).
#include "GUI/Game/Forms/SelectSnackForm.h"
#include "OrderFixture.h"
#include "SelectSnackPlay.h"
#include "engine/NotificationCenter.h"
#include "engine/headless/Harness.h"
#include "support/DrawnCheck.h"

namespace {

// Snack ids, used both for the customer's wish and for the player's choice. Each order here asks
// for cola, which makes fries the wrong snack.
constexpr int FRIES = 1;
constexpr int COLA = 2;
// Customers of the cake corner (module 2, path 2) walk in on path 3.
constexpr int CAKE_CORNER_PATH_IN = 3;

// Opening is left to each test through open(), because the customer's path must be settled before
// the form exists.
class SelectSnackFormTest : public OrderFixture {
  protected:
    // The pack box and the customer are set before the form is opened, as the screen shows both:
    // box 2 on the tray and cola on the order card. The default path 1 leads on to the checkout,
    // path 3 to the cake station.
    void open(int pathIn = 1) {
        Player::getInstance()->setPackBox(2);
        ASSERT_NE(orderFrom(1, COLA, pathIn), nullptr);
        form_ = openScreen<SelectSnackForm>(WINDOW_ID_SELECT_SNACK);
        ASSERT_NE(form_, nullptr);
    }
    // Hides OrderFixture::icon, which returns an accessory's picture path. Here the result is the
    // widget of a snack in the list, which choose() acts on.
    engine::ui::Widget* icon(int snackId) const { return SelectSnackPlay::icon(form_, snackId); }
    void choose(int snackId) {
        ASSERT_TRUE(SelectSnackPlay::choose(hands(), icon(snackId))) << snackId;
        harness().step();
    }
    // Waits a little over a second after the tap, so requestedWindow() can be read as soon as this
    // returns.
    void next() {
        ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
        harness().advance(1.1);
    }

    SelectSnackForm* form_ = nullptr;
};

}  // namespace

TEST_F(SelectSnackFormTest, TheTrayShowsTheBoxAndNextWaitsForASnack) {
    open();
    EXPECT_EQ(form_->getEntries().size(), 4u);
    // The snacks, the list's arrow and the order card are seen: the menu's day card lies on
    // none of them.
    for (engine::ui::Widget* entry : form_->getEntries())
        EXPECT_TRUE(bdtest::isDrawn(entry->findNodeByName("Img_Icon")));
    EXPECT_TRUE(bdtest::isDrawn(form_->findNodeByName("Btn_2")));
    EXPECT_TRUE(bdtest::isDrawn(form_->findNodeByName("Img_Info")));
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_TableBox")), "imgs/packbox/box_2.png");
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_TargetSnack")), "imgs/snack/cola.png");
    // Before a choice the way on, the snack on the tray and the tick are all hidden, so the player
    // cannot leave without serving something.
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_FALSE(harness().isVisible("Img_TableSnack"));
    EXPECT_FALSE(harness().isVisible("Img_SelRight"));
    for (Snacks* snack : ItemList::getInstance()->getSnacks())
        EXPECT_TRUE(Permission::getInstance()->getItemPermission(snack->Key));
    EXPECT_FALSE(form_->findNodeByName("Btn_2")->getParent() == nullptr);
    // The arrow is drawn, as checked above, yet takes no touch.
    EXPECT_FALSE(
        static_cast<engine::ui::Widget*>(form_->findNodeByName("Btn_2"))->isTouchEnabled());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(SelectSnackFormTest, TheWantedSnackIsTickedAnyOtherIsServedWithoutTheTick) {
    open();
    clearSounds();
    choose(COLA);
    EXPECT_TRUE(harness().isVisible("Img_SelRight"));
    EXPECT_EQ(countSound(73), 1);
    EXPECT_EQ(Player::getInstance()->getSnack(), COLA);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_TableSnack")), "imgs/snack/cola.png");
    EXPECT_TRUE(harness().isVisible("Panel_Button"));

    clearSounds();
    choose(FRIES);
    // The second choice replaces the first: the tick earned by the cola has to go again, and its
    // sound 73 stays silent.
    EXPECT_FALSE(harness().isVisible("Img_SelRight"));
    EXPECT_EQ(countSound(73), 0);
    EXPECT_EQ(countSound(151), 1);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(Player::getInstance()->getSnack(), FRIES);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_TableSnack")), "imgs/snack/fries.png");
    EXPECT_EQ(particlesOn(form_, "animation/effect_wancheng_quanbu.plist"), 2);

    // A refresh repeats the last choice.
    clearSounds();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    // No frame is stepped between the post and this check, so the refresh must be handled within
    // postNotification itself.
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(Player::getInstance()->getSnack(), FRIES);

    next();
    // The wrong snack does not hold the order up; with path 1 it still goes on to the checkout.
    EXPECT_EQ(requestedWindow(), WINDOW_ID_CHECKOUT);
}

TEST_F(SelectSnackFormTest, ACakeCornerOrderGoesOnToTheCakeStation) {
    open(CAKE_CORNER_PATH_IN);
    // Asked of the class, not of form_, and before any snack is chosen: the answer depends on the
    // customer that open() has set.
    EXPECT_EQ(SelectSnackForm::nextWindowId(), WINDOW_ID_ENJOY_CAKE);
    choose(COLA);
    next();
    EXPECT_EQ(requestedWindow(), WINDOW_ID_ENJOY_CAKE);
}

TEST_F(SelectSnackFormTest, TheOrderCardShowsItsBurgerAndSnackLargeAndWhole) {
    open();
    using engine::headless::Harness;
    engine::Node* card = form_->findNodeByName("Img_Info");
    engine::Node* place = form_->findNodeByName("Panel_BurgerIcon");
    engine::Node* snack = form_->findNodeByName("Img_TargetSnack");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(place, nullptr);
    ASSERT_NE(snack, nullptr);
    // Also guards the front() call below, which must not be made on an empty list.
    ASSERT_EQ(place->getChildren().size(), 1u);
    engine::Node* burger = place->getChildren().front();
    // World rectangles let nodes with different parents and scales be compared directly.
    const engine::Rect cardBox = Harness::worldRectOf(card);
    const engine::Rect placeBox = Harness::worldRectOf(place);
    struct Picture {
        const char* what;
        engine::Node* node;
        // Its least share of the card's width (the longer side of the picture).
        float share;
    };
    for (const Picture& picture :
         {Picture{"burger", burger, 0.5f}, Picture{"snack", snack, 0.35f}}) {
        EXPECT_TRUE(bdtest::isDrawn(picture.node)) << picture.what;
        const engine::Rect box = Harness::worldRectOf(picture.node);
        // On a card 200 wide, the burger's longer side must reach 100 and the snack's 70. Taking
        // the longer side treats tall and wide pictures alike.
        EXPECT_GE(std::max(box.size.width, box.size.height), cardBox.size.width * picture.share)
            << picture.what << " " << box.size.width << "x" << box.size.height;
        // Both rectangles are upright, so two opposite corners inside the card prove that the
        // whole picture is inside.
        EXPECT_TRUE(cardBox.containsPoint(box.origin) &&
                    cardBox.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
            << picture.what << " spills out of the card";
    }
    // The burger fills its place on the card, no further.
    const engine::Rect burgerBox = Harness::worldRectOf(burger);
    // The upper bound to the least share checked above: the burger must be large, but may not
    // outgrow its panel. The half unit allows for rounding in the scaling.
    EXPECT_LE(burgerBox.size.width, placeBox.size.width + 0.5f);
    EXPECT_LE(burgerBox.size.height, placeBox.size.height + 0.5f);
}
