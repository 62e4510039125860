// The frying station played by hand: the order card, the oil, the patty list, both sides,
// the flips, the salt, the done band, the dish, the trash and the way on to the toppings.
#include "CookingMeatPlay.h"
#include "Framework/KelUtils.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Item/ItemWidget.h"
#include "OrderFixture.h"
#include "engine/ui/ListView.h"

namespace {

class CookingMeatFormTest : public OrderFixture {
  protected:
    void open(int model) {
        ASSERT_NE(orderFrom(model), nullptr);
        form_ = openScreen<CookingMeatForm>(WINDOW_ID_COOKING_MEAT);
        ASSERT_NE(form_, nullptr);
    }
    engine::Node* node(const std::string& name) const { return form_->findNodeByName(name); }
    // The card shows for 4 s; then the oil bottle comes in over 1 s.
    void waitForOil() {
        harness().advance(4.1);
        harness().advance(1.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_OIL);
    }
    void oilThePan() { ASSERT_TRUE(CookingMeatPlay::oilThePan(hands(), form_)); }
    void salt(double tapGapSeconds) {
        ASSERT_TRUE(CookingMeatPlay::salt(hands(), form_, tapGapSeconds));
    }
    void choose(int accessoryId) {
        EXPECT_TRUE(CookingMeatPlay::choose(hands(), form_, accessoryId))
            << "no list entry for patty " << accessoryId;
    }
    void pressStart() { CookingMeatPlay::pressStart(hands(), form_); }
    void flip(float dy = CookingMeatPlay::FLIP_SWIPE) {
        ASSERT_TRUE(CookingMeatPlay::flip(hands(), form_, dy));
    }
    // From the oiled pan to the pointer entering the done band.
    void fryToTheBand(int accessoryId,
                      double saltTapGapSeconds = CookingMeatPlay::SHAKE_GAP_SECONDS) {
        choose(accessoryId);
        pressStart();
        harness().advance(2.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FIRST_FRIED);
        pressStart();
        flip();
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FRY_SECOND);
        pressStart();
        harness().advance(2.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_SECOND_FRIED);
        pressStart();
        harness().advance(1.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_SALT_FIRST);
        salt(saltTapGapSeconds);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FLIP_SECOND);
        flip();
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_SALT_SECOND);
        salt(saltTapGapSeconds);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FRY_LAST);
        pressStart();
        harness().advance(2.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_DONE_BAND);
    }
    void carryPattyTo(engine::Node* target) {
        CookingMeatPlay::carryPattyTo(hands(), form_, target);
    }
    // One whole good patty, from the oil to the dish, ready for the next.
    void cookGoodPatty(int accessoryId) {
        waitForOilOrReset();
        oilThePan();
        fryToTheBand(accessoryId);
        harness().advance(1.0);
        pressStart();
        ASSERT_TRUE(form_->isGood());
        carryPattyTo(node("Panel_Meats"));
    }
    // After a patty the next bottle comes in at once.
    void waitForOilOrReset() {
        for (int i = 0; i < 600 && form_->getStep() != CookingMeatForm::STEP_OIL; ++i)
            harness().step();
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_OIL);
    }
    int ticked() const {
        int count = 0;
        for (engine::ui::Widget* mark : form_->getOrderMarks())
            count += mark->isVisible() ? 1 : 0;
        return count;
    }

    CookingMeatForm* form_ = nullptr;
};

}  // namespace

TEST_F(CookingMeatFormTest, TheOrderCardShowsThePattiesThenFliesOntoTheOrderPanel) {
    open(MODEL_DOUBLE_BEEF);
    // Two beef patties in the order, both patties of the table in the list.
    ASSERT_EQ(form_->getOrderMarks().size(), 2u);
    for (engine::ui::Widget* mark : form_->getOrderMarks()) {
        EXPECT_EQ(mark->getTag(), BEEF);
        EXPECT_FALSE(mark->isVisible());
    }
    ASSERT_EQ(form_->getPattyEntries().size(), 2u);
    EXPECT_EQ(pictureOf(form_->getPattyEntries()[0]), icon(BEEF, 1));
    EXPECT_FALSE(form_->getPattyEntries()[0]->isTouchEnabled());
    auto* cardList = static_cast<engine::ui::ListView*>(node("ListView_Show"));
    EXPECT_EQ(cardList->getItems().size(), 2u);
    EXPECT_FALSE(harness().isVisible("Img_Info"));
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_FALSE(scene_->getNavForm()->isVisible());

    harness().advance(0.6);
    EXPECT_FLOAT_EQ(node("Img_ShowList")->getScale(), 1.0f);
    EXPECT_TRUE(node("Panel_Shadow")->isVisible());
    harness().advance(3.0);
    EXPECT_FALSE(node("Panel_Shadow")->isVisible());
    harness().advance(0.5);
    EXPECT_TRUE(harness().isVisible("Img_Info"));
    EXPECT_FALSE(node("Img_ShowList")->isVisible());
    EXPECT_TRUE(form_->isCardShown());
    EXPECT_TRUE(scene_->getNavForm()->isVisible());
    // The reset brings the oil bottle in; the hint points from it to the pan.
    harness().advance(1.1);
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_OIL);
    harness().advance(0.6);
    EXPECT_TRUE(slideHintShown());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(CookingMeatFormTest, AGoodPattyGoesOntoTheDishIntoTheStockAndTicksTheOrder) {
    open(MODEL_CHICKEN);
    waitForOil();
    clearSounds();
    oilThePan();
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_CHOOSE);
    EXPECT_TRUE(node("Img_Pot2")->isVisible());
    EXPECT_EQ(countSound(350), 1);
    EXPECT_TRUE(form_->getPattyEntries()[0]->isTouchEnabled());
    fryToTheBand(CHICKEN);
    EXPECT_EQ(pictureOf(node("Img_Pot3")), icon(CHICKEN, 5));
    EXPECT_EQ(pictureOf(node("Img_Tag")), CookingMeatForm::POINTER_DONE_PICTURE);
    harness().advance(3.0);
    clearSounds();
    pressStart();
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_OFF_HEAT);
    EXPECT_TRUE(form_->isGood());
    EXPECT_EQ(countSound(250), 1);
    carryPattyTo(node("Panel_Meats"));
    EXPECT_EQ(stock(CHICKEN), 1);
    EXPECT_EQ(form_->getDishList(), std::vector<int>{CHICKEN});
    EXPECT_EQ(node("Panel_Meats")->getChildrenCount(), 1u);
    EXPECT_EQ(ticked(), 1);
    EXPECT_TRUE(form_->isOrderComplete());
    EXPECT_TRUE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(countSound(73), 1);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_EQ(particlesOn(form_, "animation/effect_quanbuwancheng.plist"), 1);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    // Next leads to the toppings one second later.
    clearSounds();
    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    EXPECT_EQ(countSound(50), 1);
    harness().advance(0.9);
    EXPECT_NE(requestedWindow(), WINDOW_ID_ADD_ACCESSORY);
    harness().advance(0.2);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_ADD_ACCESSORY);
}

// A child shakes the salt as fast as it likes: three taps 0.5 s apart are three shakes on
// each side, each with its sound.
TEST_F(CookingMeatFormTest, QuickSaltTapsAreAllShakes) {
    open(MODEL_CHICKEN);
    waitForOil();
    oilThePan();
    clearSounds();
    fryToTheBand(CHICKEN, 0.5);
    EXPECT_EQ(countSound(354), 6);
}

TEST_F(CookingMeatFormTest, ShortOrDownwardSwipesDoNotFlipAndArrowsOfAShortListScrollNothing) {
    open(MODEL_CHICKEN);
    waitForOil();
    oilThePan();
    // Two patties fit in the list: holding an arrow leaves the list and the arrows alone.
    auto* list = static_cast<engine::ui::ListView*>(node("ListView_List"));
    engine::Vec2 before = list->getInnerContainerPosition();
    harness().press(worldCenter(node("Btn_2")));
    harness().advance(0.3);
    harness().release(worldCenter(node("Btn_2")));
    EXPECT_EQ(list->getInnerContainerPosition(), before);
    EXPECT_TRUE(node("Btn_2")->isVisible());
    EXPECT_FALSE(node("Btn_1")->isVisible());

    choose(CHICKEN);
    pressStart();
    harness().advance(2.1);
    pressStart();
    ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FLIP_FIRST);
    flip(35);
    flip(-120);
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_FLIP_FIRST);
    clearSounds();
    flip(120);
    EXPECT_EQ(countSound(353), 1);
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_FRY_SECOND);
}

TEST_F(CookingMeatFormTest, AnOvercookedPattyGoesIntoTheTrashAndABurntOneBringsTheTrashByItself) {
    open(MODEL_CHICKEN);
    waitForOil();
    oilThePan();
    fryToTheBand(CHICKEN);
    // Past the done band: overcooking.
    harness().advance(6.1);
    ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_OVERCOOKING);
    EXPECT_EQ(pictureOf(node("Img_Pot3")), icon(CHICKEN, 6));
    pressStart();
    EXPECT_FALSE(form_->isGood());
    harness().advance(1.1);
    EXPECT_TRUE(node("Img_Trash")->isVisible());
    // Dropped on the dish it comes back; dropped on the trash it is thrown away.
    carryPattyTo(node("Panel_Meats"));
    harness().advance(0.6);
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_OFF_HEAT);
    carryPattyTo(node("Img_Trash"));
    EXPECT_FALSE(node("Img_Pot3")->isVisible());
    harness().advance(0.9);
    EXPECT_EQ(stock(CHICKEN), 0);
    EXPECT_TRUE(form_->getDishList().empty());
    EXPECT_FALSE(form_->isOrderComplete());

    // The next patty is left on the heat until it burns.
    waitForOilOrReset();
    oilThePan();
    fryToTheBand(BEEF);
    harness().advance(12.1);
    EXPECT_EQ(form_->getStep(), CookingMeatForm::STEP_BURNT);
    EXPECT_FALSE(static_cast<engine::ui::Widget*>(node("Btn_Start"))->isTouchEnabled());
    harness().advance(1.1);
    EXPECT_TRUE(node("Img_Trash")->isVisible());
    harness().advance(0.6);
    EXPECT_TRUE(slideHintShown());
    carryPattyTo(node("Img_Trash"));
    harness().advance(0.9);
    EXPECT_EQ(stock(BEEF), 0);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(CookingMeatFormTest, TwoIdenticalPattiesTickInTurnAndTheThirdEmptiesTheDish) {
    open(MODEL_DOUBLE_BEEF);
    harness().advance(4.1);
    cookGoodPatty(BEEF);
    EXPECT_EQ(ticked(), 1);
    EXPECT_TRUE(form_->getOrderMarks()[0]->isVisible());
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    // A patty the order does not ask for goes onto the dish and ticks nothing.
    cookGoodPatty(CHICKEN);
    EXPECT_EQ(ticked(), 1);
    EXPECT_EQ(stock(CHICKEN), 1);
    cookGoodPatty(BEEF);
    EXPECT_EQ(ticked(), 2);
    EXPECT_TRUE(form_->isOrderComplete());
    EXPECT_EQ(stock(BEEF), 2);
    EXPECT_EQ(form_->getDishList().size(), 3u);
    harness().advance(1.3);
    EXPECT_TRUE(form_->getDishList().empty());
    EXPECT_EQ(node("Panel_Meats")->getChildrenCount(), 0u);
    EXPECT_EQ(node("Img_MeatDish")->getPosition(),
              kel::KelUtils::toPoint(node("Img_MeatDish")->getUserText()));
}
