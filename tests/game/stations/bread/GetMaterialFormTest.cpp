// The fridge station played by hand: the door, the decoys, the five places, the bar, the
// hints and the way on to the mixing bowl.
#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "GetMaterialPlay.h"
#include "engine/ui/LoadingBar.h"
#include "game/stations/StationFixture.h"

namespace {

// Plays the fridge station from the closed door to the filled desk. The door has to be opened
// before materials can be carried; then numbers 1 to 5 each belong on a desk place of their own,
// while 6 to 8 are decoys that have none. SetUp opens the form, and the gestures come from
// GetMaterialPlay. Results are read from the placed count, the bar, the opacity of the places and
// the sounds.
class GetMaterialFormTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        form_ = openScreen<GetMaterialForm>(WINDOW_ID_GET_MATERIAL);
        ASSERT_NE(form_, nullptr);
    }

    engine::Node* shelf(int n) const { return GetMaterialPlay::onShelf(form_, n); }
    engine::Node* place(int n) const { return GetMaterialPlay::place(form_, n); }
    float barPercent() const {
        return static_cast<engine::ui::LoadingBar*>(form_->findNodeByName("Loading_Bar"))
            ->getPercent();
    }
    // The assertion ends only this helper, so a test whose door stays shut still goes on to its
    // own checks.
    void openFridge() { ASSERT_TRUE(GetMaterialPlay::openDoor(hands(), form_)); }
    // Carries material n over the top of the screen and down onto `to`, so that the path
    // never crosses another place.
    void carry(int n, const engine::Vec2& to) { GetMaterialPlay::carry(hands(), form_, n, to); }
    void placeMaterial(int n) { GetMaterialPlay::putInPlace(hands(), form_, n); }

    GetMaterialForm* form_ = nullptr;
};

}  // namespace

TEST_F(GetMaterialFormTest, StartsWithTheClosedFridgeAndATapHintOnItsDoor) {
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_FALSE(harness().isVisible("Panel_Items"));
    EXPECT_FALSE(form_->findNodeByName("Particle_CoolAir")->isVisible());
    ASSERT_EQ(form_->getMaterials().size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        ItemWidget* item = form_->getMaterials()[n - 1];
        // The tag is the material's number from 1, one more than its index in the vector.
        EXPECT_EQ(item->getTag(), n);
        EXPECT_EQ(item->heldZOrder, 100);
        // Only the five needed materials have a desk place.
        EXPECT_EQ(item->getTargetWidget() != nullptr, n <= 5) << n;
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(place(n)->getOpacity(), 150);
    EXPECT_TRUE(clickHintShown());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(GetMaterialFormTest, OnlyAnEndedTouchOnTheDoorOpensTheFridge) {
    engine::Vec2 door = worldCenter(form_->findNodeByName("Img_IceBoxDoor1"));
    // Pressed and dragged off the door: the touch is cancelled.
    harness().press(door);
    // 600 units to the side puts the finger well off the door before it is lifted.
    harness().move(engine::Vec2(door.x + 600, door.y));
    harness().release(engine::Vec2(door.x + 600, door.y));
    EXPECT_FALSE(form_->isIceBoxOpen());
    EXPECT_EQ(countSound(150), 0);

    openFridge();
    EXPECT_TRUE(form_->isIceBoxOpen());
    EXPECT_TRUE(harness().isVisible("Panel_Items"));
    EXPECT_TRUE(harness().isVisible("Img_IceBoxDoor2"));
    EXPECT_FALSE(harness().isVisible("Img_IceBoxDoor1"));
    EXPECT_TRUE(harness().isVisible("Particle_CoolAir"));
    EXPECT_EQ(particlesOn(form_->findNodeByName("Panel_Items"), "animation/effect_xuehua.plist"),
              1);
    EXPECT_EQ(countSound(150), 1);
    // The slide hint runs from the flour to its place.
    EXPECT_TRUE(slideHintShown());
    EXPECT_FALSE(clickHintShown());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(GetMaterialFormTest, DecoysSoundWrongAndAlwaysGoBack) {
    openFridge();
    clearSounds();
    for (int n = 6; n <= 8; ++n) {
        // Taken before the material is moved, as the place it has to return to.
        engine::Vec2 home = form_->getMaterials()[n - 1]->getDefaultPosition();
        // Place 1 is a real target for the flour, so the refusal comes from the decoy itself and
        // not from a drop that missed.
        carry(n, worldCenter(place(1)));
        harness().advance(1.5);
        EXPECT_EQ(shelf(n)->getPosition(), home) << n;
        EXPECT_TRUE(shelf(n)->isVisible());
    }
    // Three decoys give one pick-up and one wrong sound each.
    EXPECT_EQ(countSound(151), 3);
    EXPECT_EQ(countSound(1017), 3);
    EXPECT_EQ(form_->getPlacedCount(), 0);
    EXPECT_EQ(barPercent(), 0);
}

TEST_F(GetMaterialFormTest, AMaterialDroppedOffItsPlaceReturnsAndTheHintComesBackAfterTwoSeconds) {
    openFridge();
    clearSounds();
    // A needed material on another one's place just goes home. Unlike a decoy it does not play
    // 1017.
    carry(1, worldCenter(place(2)));
    EXPECT_FALSE(slideHintShown());
    EXPECT_EQ(countSound(151), 1);
    EXPECT_EQ(countSound(1017), 0);
    harness().advance(1.9);
    EXPECT_FALSE(slideHintShown());
    // The way home is finished before the hint is due, so the hint can start from the material's
    // usual place.
    EXPECT_EQ(shelf(1)->getPosition(), form_->getMaterials()[0]->getDefaultPosition());
    harness().advance(0.2);
    EXPECT_TRUE(slideHintShown());
    EXPECT_EQ(form_->getPlacedCount(), 0);
}

TEST_F(GetMaterialFormTest, EachMaterialMovesTheBarByAFifthAndTheFifthShowsNext) {
    openFridge();
    // Any order will do.
    const int order[] = {3, 1, 5, 2, 4};
    for (int i = 0; i < 5; ++i) {
        // Cleared in every round, so the counts below belong to this one material.
        clearSounds();
        placeMaterial(order[i]);
        EXPECT_EQ(form_->getPlacedCount(), i + 1);
        // The bar follows the number of placed materials and not which ones they are: after 3, 1
        // and 5 it stands at 60.
        EXPECT_FLOAT_EQ(barPercent(), 20.0f * (i + 1));
        EXPECT_EQ(place(order[i])->getOpacity(), 255);
        EXPECT_FALSE(shelf(order[i])->isVisible());
        EXPECT_TRUE(form_->getMaterials()[order[i] - 1]->isFinished);
        for (int id : {152, 57, 1015})
            EXPECT_EQ(countSound(id), 1) << id;
        // The way on appears with the fifth material, at i == 4, and is still hidden after the
        // fourth.
        EXPECT_EQ(harness().isVisible("Panel_Button"), i == 4);
        EXPECT_EQ(countSound(64), i == 4 ? 1 : 0);
    }
    EXPECT_TRUE(form_->isAllPlaced());
    EXPECT_TRUE(form_->isGetAllNeed());
    EXPECT_EQ(particlesOn(form_, "animation/effect_quanbuwancheng.plist"), 1);
    // No more hints once everything is placed.
    harness().advance(2.5);
    EXPECT_FALSE(slideHintShown());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(GetMaterialFormTest, NextOpensTheMixingBowlOneSecondLater) {
    openFridge();
    for (int n = 1; n <= 5; ++n)
        placeMaterial(n);
    clearSounds();
    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    EXPECT_EQ(countSound(50), 1);
    harness().advance(0.8);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_GET_MATERIAL);
    // The form is frozen meanwhile: a second tap does nothing more.
    harness().tap(worldCenter(form_->findNodeByName("Btn_Next")));
    // 1.1 s after the first tap but only 0.3 s after the second. Had the second tap restarted the
    // delay, the old form would still be current here.
    harness().advance(0.3);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_ADD_MATERIAL);
    EXPECT_EQ(countSound(50), 1);
}
