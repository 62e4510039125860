// The topping station played by hand: the order card, the tabs, the patty stock, wrong and
// right picks, the burger growing in picking order, the top bun and the praise board.
#include "AddAccessoryPlay.h"
#include "Characters/BurgerRender.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "GUI/Item/ItemWidget.h"
#include "OrderFixture.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

// Builds a burger for a given order and checks how right and wrong picks change the order marks,
// the patty stock and the burger itself. A test sets the stock first, then calls open, which
// creates the order, opens the station and waits until the card has had its time. Each accepted
// pick shortens the list of remaining layers; when it is empty the top bun is next, then the
// praise board and the request for the box station.
class AddAccessoryFormTest : public OrderFixture {
  protected:
    void open(int model) {
        // The order has to exist before the screen opens, because the card and its marks are made
        // from it.
        ASSERT_NE(orderFrom(model), nullptr);
        form_ = openScreen<AddAccessoryForm>(WINDOW_ID_ADD_ACCESSORY);
        ASSERT_NE(form_, nullptr);
        // The card shows for 4 s.
        harness().advance(4.1);
        // Sounds from the opening are dropped, so the tests count from the first pick or tab
        // onwards.
        clearSounds();
    }
    engine::ui::Widget* entry(int accessoryId) const {
        return AddAccessoryPlay::entry(form_, accessoryId);
    }
    // Opens the layer's tab and taps the layer.
    void pick(int accessoryId) {
        ASSERT_TRUE(AddAccessoryPlay::pick(hands(), form_, accessoryId)) << accessoryId;
    }
    std::string countLabel(int accessoryId) const {
        auto* label =
            static_cast<engine::ui::Text*>(entry(accessoryId)->findNodeByName("Label_Count"));
        return label->getString();
    }
    int ticked() const {
        int count = 0;
        for (engine::ui::Widget* mark : form_->getOrderMarks())
            count += mark->isVisible() ? 1 : 0;
        return count;
    }
    // Gives null when no dialog is open, so callers assert on it before they read from it.
    AlertDialog* dialog() const {
        return dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
    }

    AddAccessoryForm* form_ = nullptr;
};

}  // namespace

TEST_F(AddAccessoryFormTest, TheTabsShowOneListAndThePattyStock) {
    setStock(BEEF, 2);
    open(MODEL_CLASSIC);
    EXPECT_TRUE(harness().isVisible("Img_Info"));
    EXPECT_TRUE(form_->isCardShown());
    EXPECT_EQ(form_->getOrderMarks().size(), 3u);
    EXPECT_EQ(countLabel(BEEF), "2");
    EXPECT_EQ(countLabel(CHICKEN), "0");
    // Lettuce has no stock to run out of, so its entry shows no count; only the patties do in this
    // test.
    EXPECT_FALSE(entry(LETTUCE)->findNodeByName("Img_CountBg")->isVisible());
    EXPECT_EQ(form_->getTabList(0)->getItems().size(), 2u);
    EXPECT_EQ(form_->getTabList(1)->getItems().size(), 3u);
    EXPECT_EQ(form_->getTabList(2)->getItems().size(), 3u);
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_TRUE(AddAccessoryPlay::openTab(hands(), form_, tab));
        EXPECT_EQ(form_->getCurrentTab(), tab);
        // Checked for every pair of tabs: the chosen list is both visible and open to touches, and
        // the other two are neither.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(form_->getTabList(other)->isVisible(), other == tab);
            EXPECT_EQ(form_->getTabList(other)->isTouchEnabled(), other == tab);
        }
    }
    EXPECT_EQ(countSound(50), 3);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(AddAccessoryFormTest, TheBurgerGrowsInPickingOrderAndTheTopBunLeadsToThePraiseBoard) {
    setStock(BEEF, 1);
    open(MODEL_CLASSIC);
    // Cheese goes first on purpose of order: the burger below must list cheese, beef, lettuce,
    // just as they were picked.
    pick(CHEESE);
    EXPECT_EQ(countSound(303), 1);
    pick(BEEF);
    // The patty leaves the stock with the pick itself, from 1 to 0, and the label follows.
    EXPECT_EQ(stock(BEEF), 0);
    EXPECT_EQ(countLabel(BEEF), "0");
    EXPECT_EQ(countSound(302), 1);
    // Lettuce is still wanted, so the station stays in the picking stage despite two accepted
    // layers.
    EXPECT_EQ(form_->getStage(), AddAccessoryForm::STAGE_PICKING);
    pick(LETTUCE);
    EXPECT_EQ(countSound(301), 1);
    EXPECT_EQ(countSound(73), 3);
    EXPECT_EQ(ticked(), 3);
    EXPECT_TRUE(form_->getRemaining().empty());
    ASSERT_NE(form_->getBurger(), nullptr);
    EXPECT_EQ(form_->getBurger()->getDataIds(), (std::vector<int>{CHEESE, BEEF, LETTUCE}));
    EXPECT_EQ(form_->getStage(), AddAccessoryForm::STAGE_TOP_BUN);

    // The slide hint from the top bun to the burger two seconds later.
    harness().advance(2.1);
    EXPECT_TRUE(slideHintShown());
    clearSounds();
    ASSERT_TRUE(AddAccessoryPlay::putOnTopBun(hands(), form_));
    harness().advance(0.5);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form_, "animation/effect_wancheng_quanbu.plist"), 1);
    harness().advance(0.6);
    auto* board = dynamic_cast<WelldoneForm*>(UIManager::findForm(WINDOW_ID_WELLDONE));
    ASSERT_NE(board, nullptr);
    // The board is a child of the station and not a screen of its own, placed at z-order 100.
    EXPECT_EQ(board->getParent(), form_);
    EXPECT_EQ(board->getLocalZOrder(), 100);
    EXPECT_FALSE(scene_->getNavForm()->isVisible());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    // Closing the board takes the station away and asks for the box station.
    harness().advance(1.2);
    tapNode(board->findNodeByName("Btn_Close"));
    // One frame lets the closing and the request for the next window go through before it is read.
    harness().step();
    EXPECT_EQ(requestedWindow(), WINDOW_ID_SELECT_PACK_BOX);
}

TEST_F(AddAccessoryFormTest, WrongOrCompletedLayersOnlySoundWrong) {
    setStock(BEEF, 5);
    setStock(CHICKEN, 5);
    open(MODEL_DOUBLE_BEEF);
    // Chicken has 5 in stock, so it is refused because the order does not want it and not because
    // it ran out.
    for (int layer : {LETTUCE, CHEESE, CHICKEN}) {
        clearSounds();
        pick(layer);
        EXPECT_EQ(countSound(1017), 1) << layer;
        EXPECT_EQ(countSound(73), 0) << layer;
    }
    // A refused patty is not taken from the stock.
    EXPECT_EQ(stock(CHICKEN), 5);
    // Two beef layers: each pick ticks the next mark of that layer; a third is wrong.
    pick(BEEF);
    pick(BEEF);
    EXPECT_EQ(ticked(), 2);
    EXPECT_TRUE(form_->getOrderMarks()[0]->isVisible());
    EXPECT_TRUE(form_->getOrderMarks()[1]->isVisible());
    clearSounds();
    pick(BEEF);
    EXPECT_EQ(countSound(1017), 1);
    // Two accepted picks bring 5 down to 3; the third, wrong one costs nothing.
    EXPECT_EQ(stock(BEEF), 3);
    // Both beef entries are gone from the list, and the layers left keep their order.
    EXPECT_EQ(form_->getRemaining(), (std::vector<int>{TOMATO, FRIED_EGG}));
}

TEST_F(AddAccessoryFormTest, APattyOutOfStockAsksToGoBackToTheGrill) {
    setStock(BEEF, 0);
    open(MODEL_CLASSIC);
    // Asked even for a patty the order does not want.
    pick(CHICKEN);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), 14);
    EXPECT_TRUE(dialog()->getIsConfirmButton());
    EXPECT_EQ(ticked(), 0);
    // Asking changes nothing in the order; all three layers are still to be picked.
    EXPECT_EQ(form_->getRemaining().size(), 3u);
    ASSERT_TRUE(harness().tap("Btn_Yes"));
    harness().advance(0.5);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_COOKING_MEAT);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}
