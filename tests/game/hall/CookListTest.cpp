// The order card: the fillings list, the delayed presentation of the customer, and exactly
// one result per answer (none when the card is closed from outside).
#include "Characters/BurgerRender.h"
#include "Entity/RoleList.h"
#include "GUI/Game/Forms/CookListForm.h"
#include "HallFixture.h"
#include "Services/Player.h"
#include "engine/ui/ImageView.h"

namespace {

// Puts a customer with a known order in the hall, opens the order card on it and drives the card
// by taps and simulated time. The card is given no customer directly: it works from the player's
// current customer, which is why that is set before a card opens. Answers arrive through a
// listener that appends to a shared list, so a test can check how many came as well as which.
class CookListTest : public HallFixture {
  protected:
    void SetUp() override {
        HallFixture::SetUp();
        // Copies the records by value before a test edits their fillings; the list itself hands
        // out pointers to the shared records.
        for (BurgerModel* model : ItemList::getInstance()->getBurgerModel())
            savedModels_.push_back(*model);
        enterRestaurant();
        // A customer of role 1 ordering burger model 1, standing aside in the hall.
        customer_ = RoleArmature::create(RoleList::getInstance()->getRoleByID(1), 1.0f);
        ASSERT_NE(customer_, nullptr);
        customer_->setBurgerModelID(1);
        hall_->getPanelGame()->addChild(customer_, -3);
        Player::getInstance()->setCurrentCustomer(customer_);
    }

    void TearDown() override {
        auto models = ItemList::getInstance()->getBurgerModel();
        // Restores by index, so the order of the list must not change during a test. The second
        // bound covers a setup that stopped before every model was saved.
        for (size_t i = 0; i < models.size() && i < savedModels_.size(); ++i)
            *models[i] = savedModels_[i];
        HallFixture::TearDown();
    }

    // Returns null if the card cannot be created, so callers assert on the result. The listener is
    // attached before the card is shown, and one frame runs so that the card is in place when the
    // caller looks at it.
    CookListForm* openCard() {
        CookListForm* card = CookListForm::create();
        if (!card)
            return nullptr;
        card->setResultListener([this](int result) { results_.push_back(result); });
        card->show();
        harness_->step();
        return card;
    }

    // A missing panel, or an icon that is not an image view, gives an empty string, so the
    // comparison fails instead of the test crashing.
    std::string iconOf(CookListForm* card, int slot) {
        engine::Node* panel = card->findNodeByName("Panel_Item" + std::to_string(slot));
        auto* icon = panel ? dynamic_cast<engine::ui::ImageView*>(panel->findNodeByName("Img_Icon"))
                           : nullptr;
        return icon ? icon->getTextureFile() : "";
    }

    // Follows the accessory's first icon id to its image path. The id must exist and have at least
    // one icon, as nothing is checked on the way.
    static std::string firstIconPath(int accessoryId) {
        Accessory* accessory = ItemList::getInstance()->getAccessoryById(accessoryId);
        return ItemList::getInstance()->getImageById(accessory->Icon.front())->Path;
    }

    std::vector<BurgerModel> savedModels_;
    RoleArmature* customer_ = nullptr;
    std::vector<int> results_;
};

}  // namespace

TEST_F(CookListTest, TheFillingsFillOneSlotEachAndTheRestAreHidden) {
    // The repeated 11 must take two slots rather than be merged: slots 1 to 3 show 11, 11 and 21,
    // while 4 and 5 are hidden.
    ItemList::getInstance()->getBurgerModelById(1)->Accessory = {11, 11, 21};
    CookListForm* card = openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), scene_);
    EXPECT_EQ(card->getLocalZOrder(), CookListForm::Z_POPUP);
    for (int slot = 1; slot <= 5; ++slot) {
        engine::Node* panel = card->findNodeByName("Panel_Item" + std::to_string(slot));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->isVisible(), slot <= 3) << slot;
    }
    EXPECT_EQ(iconOf(card, 1), firstIconPath(11));
    EXPECT_EQ(iconOf(card, 2), firstIconPath(11));
    EXPECT_EQ(iconOf(card, 3), firstIconPath(21));
}

TEST_F(CookListTest, FillingsBeyondTheFifthAreNotListed) {
    // Seven fillings for five slots: 1, 2, 11, 12 and 13 are shown, 21 and 22 are dropped, so slot
    // 5 holds 13.
    ItemList::getInstance()->getBurgerModelById(1)->Accessory = {1, 2, 11, 12, 13, 21, 22};
    CookListForm* card = openCard();
    ASSERT_NE(card, nullptr);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_TRUE(card->findNodeByName("Panel_Item" + std::to_string(slot))->isVisible());
    EXPECT_EQ(iconOf(card, 5), firstIconPath(13));
}

TEST_F(CookListTest, TheCardPopsInAndTheCustomerFollowsHalfASecondLater) {
    CookListForm* card = openCard();
    ASSERT_NE(card, nullptr);
    engine::Node* center = card->findNodeByName("Img_Center");
    ASSERT_NE(center, nullptr);
    EXPECT_LT(center->getScale(), 0.5f);
    harness_->advance(0.25);
    EXPECT_FLOAT_EQ(center->getScale(), 1.0f);
    // A quarter of a second in, the card has its full size but must still be empty of both
    // customer and burger.
    EXPECT_EQ(card->getHero(), nullptr);
    EXPECT_EQ(card->getBurgerIcon()->getChildrenCount(), 0u);
    // Brings the total to 0.55 s, just past the half-second delay.
    harness_->advance(0.3);
    ASSERT_NE(card->getHero(), nullptr);
    EXPECT_EQ(card->getHero()->getRole(), customer_->getRole());
    EXPECT_FLOAT_EQ(card->getHero()->getScale(), CookListForm::HERO_SCALE);
    EXPECT_EQ(card->getHero()->getPosition(), customer_->getRole()->SelectUIPos);
    ASSERT_EQ(card->getBurgerIcon()->getChildrenCount(), 1u);
    auto* burger = dynamic_cast<BurgerRender*>(card->getBurgerIcon()->getChildren().front());
    ASSERT_NE(burger, nullptr);
    EXPECT_FLOAT_EQ(burger->getScale(), CookListForm::BURGER_SCALE);
    EXPECT_EQ(missingContent(), "");
}

TEST_F(CookListTest, EachButtonReportsItsResultOnceAfterTheCardShrank) {
    const struct {
        const char* button;
        int result;
    } CASES[] = {{"Btn_Cook", 1}, {"Btn_Exit", 0}, {"Btn_Close", -1}};
    for (const auto& c : CASES) {
        // The list is shared by all three rounds; without clearing it, the previous button's
        // answer would break the checks below.
        results_.clear();
        CookListForm* card = openCard();
        ASSERT_NE(card, nullptr);
        harness_->advance(0.6);
        engine::Node* button = card->findNodeByName(c.button);
        ASSERT_NE(button, nullptr);
        // A second tap while the card shrinks is not a second answer.
        harness_->tap(worldCenter(button));
        harness_->tap(worldCenter(button));
        harness_->advance(0.2);
        // The answer must wait for the shrinking to end: nothing after 0.2 s, exactly one entry
        // after 0.4 s. Comparing the whole vector also catches a second report from the second
        // tap.
        EXPECT_TRUE(results_.empty()) << c.button;
        harness_->advance(0.2);
        EXPECT_EQ(results_, std::vector<int>{c.result}) << c.button;
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_COOK_LIST), nullptr) << c.button;
    }
}

TEST_F(CookListTest, ClosingTheCardFromOutsideReportsNothing) {
    CookListForm* card = openCard();
    ASSERT_NE(card, nullptr);
    harness_->advance(0.6);
    // Closes the card without any button. The 0.5 s that follow are longer than the 0.4 s within
    // which a button's answer arrives, so a late report would be seen.
    card->closeForm(nullptr);
    harness_->advance(0.5);
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_COOK_LIST), nullptr);
}
