// The toy shelf played by hand: the offer of three broken toys, the avatar, the hint, each
// repair's result on the shelf, closing a repair, and the way back to the hall.
#include "Characters/AvatarRender.h"
#include "Entity/ItemList.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/ToyForm.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "RepairMoves.h"
#include "Services/Permission.h"
#include "ToyFixture.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/ImageView.h"

namespace {

// The tests drive the toy shelf from the offer of three broken toys to the praise board, moving
// time only through the harness. A good's tag carries its state: the toy's id while it is broken,
// TAG_REPAIRED afterwards. A tap on a good opens a repair pop-up as a child of the form,
// RepairMoves plays the repair, and the test then waits for the pop-up to go before reading the
// shelf. Goods must have appeared before they can be tapped, hence the 1.8 s that the repair tests
// let pass first.
class ToyFormTest : public ToyFixture {
  protected:
    void SetUp() override {
        ToyFixture::SetUp();
        form_ = openScreenSettled<ToyForm>(WINDOW_ID_TOY);
        ASSERT_NE(form_, nullptr);
    }
    void TearDown() override {
        // Done here rather than in the test, so that it also happens when an assertion ends the
        // test early; the observer writes to a local counter of that test.
        engine::NotificationCenter::getInstance()->removeAllObservers(
            reinterpret_cast<engine::Ref*>(&observer_));
        ToyFixture::TearDown();
    }

    // An empty result means either an image view without a picture or a widget that is no image
    // view.
    static std::string pictureOf(engine::ui::Widget* good) {
        auto* view = dynamic_cast<engine::ui::ImageView*>(good);
        return view ? view->getTextureFile() : std::string();
    }
    static const Toy* toy(int id) { return ItemList::getInstance()->getToyByID(id); }
    // The board belongs to the navigation menu, not to the toy form, so that menu must be open.
    engine::Node* coinBoard() const {
        return UIManager::findForm(WINDOW_ID_NAV_MENU)->findNodeByName("Img_Coin_Bg");
    }
    // Taps the good and waits for the tray of its repair pop-up.
    ToyRepairForm* openRepair(engine::ui::Widget* good) {
        // The good must already take touches. If the tap opens nothing the result is null, which
        // callers assert on before using it.
        harness().tap(worldCenter(good));
        harness().step();
        harness().advance(2.1);
        return form_->getRepairForm();
    }
    // Lets time pass until the repair pop-up has reported and gone.
    void waitForRepairEnd() {
        // The form is asked anew each frame, because the pop-up goes away by itself and a kept
        // pointer would outlive it. The limit of 600 frames turns a repair that never ends into a
        // failure instead of a hang.
        for (int frame = 0; frame < 600 && form_->getRepairForm(); ++frame)
            harness().step();
        ASSERT_EQ(form_->getRepairForm(), nullptr);
    }

    ToyForm* form_ = nullptr;
    // Any object serves as the observer's key.
    int observer_ = 0;
};

}  // namespace

TEST_F(ToyFormTest, EveryVisitOffersOneToyOfEachPairOnOneOfItsPlaces) {
    const auto& offered = form_->getOfferedGoods();
    ASSERT_EQ(offered.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        int id = offered[i]->getTag();
        // The pairs are toys 1 and 2, 3 and 4, 5 and 6: for i = 1 the tag must be 3 or 4.
        EXPECT_TRUE(id == 2 * i + 1 || id == 2 * i + 2) << id;
        // Places are looked up by a zero-based index, so toy 3 has its three places at index 2.
        const auto& places = form_->getToyGoods(id - 1);
        ASSERT_EQ(places.size(), 3u);
        EXPECT_NE(std::find(places.begin(), places.end(), offered[i]), places.end());
        // Untouchable and empty until they appear.
        EXPECT_FALSE(offered[i]->isTouchEnabled());
        EXPECT_EQ(pictureOf(offered[i]), "");
    }
    harness().advance(1.0);
    // One sound serves all three toys appearing, not one each.
    EXPECT_EQ(countSound(58), 1);
    for (auto* good : offered)
        EXPECT_TRUE(good->isTouchEnabled());
    // The appearing animation ends, then the broken picture shows.
    harness().advance(0.8);
    for (auto* good : offered)
        EXPECT_EQ(pictureOf(good), toy(good->getTag())->DamageIcon);
    // Goods not offered never take a touch.
    for (int k = 0; k < 6; ++k) {
        for (auto* good : form_->getToyGoods(k)) {
            bool isOffered = std::find(offered.begin(), offered.end(), good) != offered.end();
            EXPECT_EQ(good->isTouchEnabled(), isOffered);
        }
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyFormTest, TheAvatarWalksInAndTheHintPointsAtAWaitingToy) {
    AvatarRender* hero = form_->getHero();
    ASSERT_NE(hero, nullptr);
    engine::Vec2 dot = form_->findNodeByName("Img_Hero_Dot")->getPosition();
    EXPECT_FLOAT_EQ(hero->getScale(), 1.3f);
    EXPECT_LT(hero->getPositionX(), dot.x);
    harness().advance(0.7);
    EXPECT_EQ(hero->getPosition(), dot);
    // With the 0.7 s above, 3.1 s have passed in this test without a touch when the hand is
    // expected.
    harness().advance(2.4);
    ASSERT_TRUE(clickHandVisible());
    engine::Vec2 hand = lCGTools::toWorldPoint(guide()->getClickHand());
    bool atOffered = false;
    for (auto* good : form_->getOfferedGoods()) {
        engine::Vec2 top =
            lCGTools::toWorldPoint(good) + engine::Vec2(0, good->getContentSize().height / 2);
        // The hand must be within 1 unit of the point half a good's height above it, on both axes.
        // Any of the three goods will do, as the test does not fix which one the hint chooses.
        atOffered = atOffered || (std::abs(hand.x - top.x) < 1 && std::abs(hand.y - top.y) < 1);
    }
    EXPECT_TRUE(atOffered);
}

TEST_F(ToyFormTest, ATappedToyOpensItsRepairAboveTheShelf) {
    harness().advance(1.8);
    engine::ui::Widget* good = form_->getOfferedGoods()[1];
    harness().tap(worldCenter(good));
    harness().step();
    ToyRepairForm* repair = form_->getRepairForm();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->getParent(), form_);
    EXPECT_EQ(repair->getLocalZOrder(), 100);
    // The tag still holds the toy's id while the pop-up is open; it changes only with a finished
    // repair.
    EXPECT_EQ(repair->getToyID(), good->getTag());
    EXPECT_EQ(repair->getOrginPos(), lCGTools::toWorldPoint(good));
    // The good and the coin board are hidden while the pop-up is open; the test of a closed repair
    // checks that both come back.
    EXPECT_FALSE(good->isVisible());
    EXPECT_FALSE(coinBoard()->isVisible());
    EXPECT_EQ(countSound(50), 1);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyFormTest, AClosedRepairPutsTheBrokenToyBackForAnotherTry) {
    harness().advance(1.8);
    engine::ui::Widget* good = form_->getOfferedGoods()[0];
    int id = good->getTag();
    ToyRepairForm* repair = openRepair(good);
    ASSERT_NE(repair, nullptr);
    harness().tap(worldCenter(repair->findNodeByName("Btn_Close")));
    harness().advance(1.6);
    EXPECT_EQ(form_->getRepairForm(), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_TOY_REPAIR), nullptr);
    EXPECT_TRUE(good->isVisible());
    EXPECT_TRUE(good->isTouchEnabled());
    EXPECT_EQ(good->getTag(), id);
    EXPECT_EQ(pictureOf(good), toy(id)->DamageIcon);
    EXPECT_TRUE(coinBoard()->isVisible());
    // Opening a repair and giving up must not unlock the toy; the permission comes with a finished
    // repair.
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(toy(id)->Key));
    // It can be repaired after all.
    repair = openRepair(good);
    ASSERT_NE(repair, nullptr);
    RepairMoves::repair(harness(), repair);
    waitForRepairEnd();
    EXPECT_EQ(good->getTag(), ToyForm::TAG_REPAIRED);
}

TEST_F(ToyFormTest, ThreeRepairsCelebrateAndTellTheHallTheToyTaskIsDone) {
    int finished = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        reinterpret_cast<engine::Ref*>(&observer_), [&](engine::Ref*) { ++finished; },
        ToyForm::NOTIFY_FINISHED);
    harness().advance(1.8);
    // A copy of the list, so the loop's count and order stay the same whatever the form does to
    // its own list during the repairs.
    std::vector<engine::ui::Widget*> offered = form_->getOfferedGoods();
    for (size_t n = 0; n < offered.size(); ++n) {
        engine::ui::Widget* good = offered[n];
        // Read before the repair, because afterwards the tag is TAG_REPAIRED and no longer leads
        // to the toy's record.
        const Toy* record = toy(good->getTag());
        ToyRepairForm* repair = openRepair(good);
        ASSERT_NE(repair, nullptr);
        RepairMoves::repair(harness(), repair);
        waitForRepairEnd();
        // Repaired: on the shelf in its repaired picture, for good.
        EXPECT_TRUE(good->isVisible());
        EXPECT_FALSE(good->isTouchEnabled());
        EXPECT_EQ(good->getTag(), ToyForm::TAG_REPAIRED);
        EXPECT_EQ(pictureOf(good), record->BigIcon);
        EXPECT_TRUE(Permission::getInstance()->getItemPermission(record->Key));
        // After the first repair n is 0 and 3 - 0 - 1 = 2 goods wait; after the third none do.
        EXPECT_EQ(form_->waitingGoods().size(), offered.size() - n - 1);
        EXPECT_EQ(particlesOn(form_, ToyForm::PARTICLE_FINALE), 0);
    }
    // The finale comes 0.5 s after the last repair; no hint points at an empty shelf.
    harness().advance(0.55);
    EXPECT_EQ(particlesOn(form_, ToyForm::PARTICLE_FINALE), 1);
    EXPECT_EQ(countSound(64), 1);
    EXPECT_FALSE(clickHandVisible());
    EXPECT_EQ(finished, 0);
    // Together with the 0.55 s above this makes 2.55 s, just past the 2.5 s at which the board is
    // due.
    harness().advance(2.0);
    // The praise board follows 2 s later; its close button leads back to the hall.
    WelldoneForm* board = nullptr;
    // Keeps the first praise board found among the children; later children no longer change it.
    for (engine::Node* child : form_->getChildren())
        board = board ? board : dynamic_cast<WelldoneForm*>(child);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 100);
    EXPECT_FALSE(clickHandVisible());
    EXPECT_EQ(finished, 0);
    harness().advance(1.2);
    harness().tap(worldCenter(board->findNodeByName("Btn_Close")));
    harness().advance(0.5);
    // From here the checks go through the scene and leave form_ alone, since the hall has taken
    // its place on the stage.
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
    // The announcement comes once, and only with the return to the hall: the count was still 0 at
    // the finale and with the board open.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(static_cast<void*>(scene_->getStageForm()),
              static_cast<void*>(scene_->getHallForm()));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}
