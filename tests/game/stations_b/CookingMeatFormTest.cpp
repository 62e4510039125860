// The frying station played by hand: the order card, the oil, the patty list, both sides,
// the flips, the salt, the done band, the dish, the trash and the way on to the toppings.
#include <algorithm>

#include "Framework/KelUtils.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Item/ItemWidget.h"
#include "OrderFixture.h"
#include "engine/ui/ListView.h"

namespace {

constexpr int BEEF = 1;
constexpr int CHICKEN = 2;
// Model 2: two beef patties, tomato and fried egg; model 3: one chicken patty.
constexpr int MODEL_DOUBLE_BEEF = 2;
constexpr int MODEL_CHICKEN = 3;

class CookingMeatFormTest : public OrderFixture {
  protected:
    void open(int model) {
        ASSERT_NE(orderFrom(model), nullptr);
        form_ = openStation<CookingMeatForm>(WINDOW_ID_COOKING_MEAT);
        ASSERT_NE(form_, nullptr);
    }
    engine::Node* node(const std::string& name) const { return form_->findNodeByName(name); }
    // The card shows for 4 s; then the oil bottle comes in over 1 s.
    void waitForOil() {
        harness().advance(4.1);
        harness().advance(1.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_OIL);
    }
    // Drags a bottle onto its drop area and works it with `taps` taps, `gapSeconds` apart,
    // then lets the last shake play out.
    void pour(ItemWidget* bottle, const std::string& area, int taps, double gapSeconds = 1.2) {
        harness().drag(worldCenter(bottle->getPlaceholder()), worldCenter(node(area)), 10);
        harness().advance(1.0);
        for (int i = 0; i < taps; ++i) {
            harness().tap(worldCenter(bottle));
            harness().advance(gapSeconds);
        }
        // A shake and its stand take 0.8 s: quick taps play one after another.
        harness().advance(std::max(0.0, 0.2 + 0.8 * taps - gapSeconds * taps));
    }
    void oilThePan() { pour(form_->getOilWidget(), "Panel_OilCollision", 1); }
    void choose(int accessoryId) {
        for (engine::ui::Widget* entry : form_->getPattyEntries()) {
            if (entry->getTag() == accessoryId) {
                tapNode(entry);
                return;
            }
        }
        ADD_FAILURE() << "no list entry for patty " << accessoryId;
    }
    void pressStart() { tapNode(node("Btn_Start")); }
    void flip(float dy = 120) {
        engine::Vec2 pan = worldCenter(node("Img_Pot1"));
        engine::Vec2 from(pan.x - 100, pan.y - 60);
        harness().drag(from, engine::Vec2(from.x, from.y + dy), 8);
        harness().advance(1.0);
    }
    // From the oiled pan to the pointer entering the done band.
    void fryToTheBand(int accessoryId, double saltTapGapSeconds = 1.2) {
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
        pour(form_->getSaltWidget(), "Panel_SaltCollision", 3, saltTapGapSeconds);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FLIP_SECOND);
        flip();
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_SALT_SECOND);
        pour(form_->getSaltWidget(), "Panel_SaltCollision", 3, saltTapGapSeconds);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_FRY_LAST);
        pressStart();
        harness().advance(2.1);
        ASSERT_EQ(form_->getStep(), CookingMeatForm::STEP_DONE_BAND);
    }
    // Carries the patty from the pan to the node, over the top of the screen.
    void carryPattyTo(engine::Node* target) {
        engine::Vec2 from = worldCenter(node("Img_Pot3"));
        engine::Vec2 to = worldCenter(target);
        float high = 600;
        harness().press(from);
        for (int i = 1; i <= 6; ++i)
            harness().move(engine::Vec2(from.x, from.y + (high - from.y) * i / 6));
        for (int i = 1; i <= 10; ++i)
            harness().move(engine::Vec2(from.x + (to.x - from.x) * i / 10, high));
        for (int i = 1; i <= 6; ++i)
            harness().move(engine::Vec2(to.x, high + (to.y - high) * i / 6));
        harness().release(to);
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
    ASSERT_TRUE(harness().tap("Btn_Next"));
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
