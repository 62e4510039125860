// The mixing bowl played by hand: the recipe card, the strict order, the second portions,
// the layers, the pour sounds, the hints and the way on to the oven.
#include "AddMaterialPlay.h"
#include "Framework/KelUtils.h"
#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/ui/Text.h"
#include "game/stations/StationFixture.h"
#include "support/DrawnCheck.h"

namespace {

// Drives the mixing bowl through simulated touches and checks the outcome in the form's state, its
// nodes and the sounds it played. SetUp opens the form for each test, and small helpers turn a
// material number into the widget, bowl layer or recipe line that goes with it. Gestures are
// delegated to AddMaterialPlay, so what a test controls itself is mainly the order of portions and
// the time between them. The order matters: a material's portions have to be poured before the
// next material is accepted.
class AddMaterialFormTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        form_ = openScreen<AddMaterialForm>(WINDOW_ID_ADD_MATERIAL);
        ASSERT_NE(form_, nullptr);
    }

    // Materials are numbered from 1 like the node names, while the form's vectors start at 0, so
    // first(1) reads element 0. Nothing checks n; callers keep it within 1 to 5.
    ItemWidget* first(int n) const { return form_->getFirstPortions()[n - 1]; }
    ItemWidget* second(int n) const { return form_->getSecondPortions()[n - 1]; }
    // The search starts below Img_Part1 because the recipe card has children with the same names,
    // Img_Item1 and so on. A search from the form itself could return a recipe line instead of a
    // bowl layer.
    engine::Node* layer(const std::string& name) const {
        return form_->findNodeByName("Img_Part1")->findNodeByName(name);
    }
    engine::Node* recipeLine(int n) const {
        return form_->findNodeByName("Img_Info")->findNodeByName("Img_Item" + std::to_string(n));
    }

    void dropOnBowl(ItemWidget* item) { AddMaterialPlay::dropOnBowl(hands(), item); }
    void tapToPour(ItemWidget* item) { AddMaterialPlay::tapToPour(hands(), item); }
    void pour(ItemWidget* item) { AddMaterialPlay::pour(hands(), item); }

    AddMaterialForm* form_ = nullptr;
};

}  // namespace

TEST_F(AddMaterialFormTest, TheRecipeCardCountsThePortionsOfTheDoughModel) {
    // The dough model lists 1|1, 2|2, 3|1, 4|1, 5|2.
    EXPECT_EQ(form_->getPortionCounts(), (std::vector<int>{1, 2, 1, 1, 2}));
    const char* texts[] = {"x1", "x2", "x1", "x1", "x2"};
    for (int n = 1; n <= 5; ++n) {
        // The cast gives null for a missing node as well as for one of another type, so the
        // assertion stops the test before getString is called.
        auto* count = dynamic_cast<engine::ui::Text*>(recipeLine(n)->findNodeByName("Text_Count"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), texts[n - 1]);
        EXPECT_TRUE(bdtest::isDrawn(count));
        EXPECT_FALSE(recipeLine(n)->findNodeByName("Img_Sel")->isVisible());
        // Only the first flour portion can be picked up; second portions wait hidden aside.
        EXPECT_EQ(first(n)->isEnabled(), n == 1);
        EXPECT_FALSE(second(n)->isEnabled());
        EXPECT_FALSE(second(n)->getPlaceholder()->isVisible());
        float home = first(n)->getPlaceholder()->getPositionX();
        // Second portions are parked 400 units beside the first: materials 1 to 3 to the left, 4
        // and 5 to the right. With egg 1 at x = 300, egg 2 waits at x = -100.
        EXPECT_FLOAT_EQ(second(n)->getPlaceholder()->getPositionX(), home + (n <= 3 ? -400 : 400));
        // The plain name is the layer of the first portion, the name with _0 that of the second.
        // Both start fully transparent.
        EXPECT_EQ(layer("Img_Item" + std::to_string(n))->getOpacity(), 0);
        EXPECT_EQ(layer("Img_Item" + std::to_string(n) + "_0")->getOpacity(), 0);
    }
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(form_->getGuideWidget(), first(1));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(AddMaterialFormTest, MaterialsGoInStrictlyInOrder) {
    // The egg is not yet wanted: it stays where it is.
    engine::Vec2 egg = first(2)->getPlaceholder()->getPosition();
    dropOnBowl(first(2));
    EXPECT_EQ(first(2)->getPlaceholder()->getPosition(), egg);
    // The current material is an index from 0, so 0 still means the flour, which the helpers call
    // number 1.
    EXPECT_EQ(form_->getCurrentMaterial(), 0);

    // Whatever the refused egg played is dropped here, so the single 151 below belongs to the
    // flour.
    clearSounds();
    dropOnBowl(first(1));
    EXPECT_EQ(countSound(151), 1);
    tapToPour(first(1));
    // Flour makes its sound a second after the pour hits.
    EXPECT_TRUE(form_->isPouring() || form_->getCurrentMaterial() == 1);
    EXPECT_EQ(countSound(202), 0);
    harness().advance(1.0);
    EXPECT_EQ(countSound(202), 1);
    EXPECT_EQ(form_->getCurrentMaterial(), 1);
    EXPECT_FALSE(form_->isPouring());
    // One flour portion completes the flour: check mark, star, and the egg is next.
    EXPECT_TRUE(recipeLine(1)->findNodeByName("Img_Sel")->isVisible());
    EXPECT_EQ(particlesOn(form_, "animation/effect_wancheng_star.plist"), 1);
    EXPECT_EQ(countSound(73), 1);
    EXPECT_TRUE(first(1)->isFinished);
    EXPECT_TRUE(first(2)->isEnabled());
    EXPECT_EQ(form_->getGuideWidget(), first(2));
    // Anything above 0 is enough, since the layer may still be fading in at this moment.
    EXPECT_GT(layer("Img_Item1")->getOpacity(), 0);
}

TEST_F(AddMaterialFormTest, ATwoPortionMaterialIsCheckedOnlyAfterItsSecondPortion) {
    pour(first(1));
    pour(first(2));
    engine::Node* mark = recipeLine(2)->findNodeByName("Img_Sel");
    EXPECT_FALSE(mark->isVisible());
    EXPECT_FALSE(first(3)->isEnabled());
    // The second egg slides back to its layout place and becomes the hinted one.
    ItemWidget* egg2 = second(2);
    EXPECT_TRUE(egg2->getPlaceholder()->isVisible());
    EXPECT_TRUE(egg2->isEnabled());
    // Gives the slide time to finish, otherwise the exact comparison of positions would catch the
    // egg on its way.
    harness().advance(0.6);
    // The placeholder carries its layout place as text, which toPoint turns into a point that can
    // be compared.
    EXPECT_EQ(egg2->getPlaceholder()->getPosition(),
              kel::KelUtils::toPoint(egg2->getPlaceholder()->getUserText()));
    EXPECT_EQ(form_->getGuideWidget(), egg2);
    EXPECT_EQ(layer("Img_Item2_0")->getOpacity(), 0);

    clearSounds();
    pour(egg2);
    EXPECT_EQ(countSound(203), 1);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_GT(layer("Img_Item2_0")->getOpacity(), 0);
    EXPECT_TRUE(first(3)->isEnabled());
    EXPECT_EQ(form_->getCurrentMaterial(), 2);
}

TEST_F(AddMaterialFormTest, WaterShowsAtOnceWhileOtherLayersFadeInOverTwoSeconds) {
    // Brings the bowl to the butter. Materials 1 and 3 take one portion, material 2 takes two, and
    // its second one needs 0.6 s to slide in before it is picked up.
    for (int n = 1; n <= 3; ++n) {
        pour(first(n));
        if (n == 2) {
            harness().advance(0.6);
            pour(second(n));
        }
    }
    // Butter: its first layer is still fading right after the hit, with 205 half a second on.
    dropOnBowl(first(4));
    clearSounds();
    // The tap is made directly and not through pour, so that the test alone decides how much time
    // passes and can catch the layer halfway through its fade.
    harness().tap(worldCenter(first(4)));
    harness().advance(0.6);
    EXPECT_EQ(countSound(204), 1);
    EXPECT_EQ(countSound(205), 0);
    int fading = layer("Img_Item4")->getOpacity();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 255);
    harness().advance(0.6);
    EXPECT_EQ(countSound(205), 1);
    harness().advance(2.0);
    // 3.2 s have gone by since the tap, enough for the pour and the whole fade.
    EXPECT_EQ(layer("Img_Item4")->getOpacity(), 255);

    dropOnBowl(first(5));
    clearSounds();
    harness().tap(worldCenter(first(5)));
    harness().advance(0.6);
    EXPECT_EQ(countSound(200), 1);
    // Just as long after the tap as the butter check above, where the layer was still partly
    // transparent.
    EXPECT_EQ(layer("Img_Item5")->getOpacity(), 255);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(AddMaterialFormTest, TheLastPortionShowsNextWhichOpensTheOven) {
    clearSounds();
    AddMaterialPlay::pourAll(hands(), form_);
    EXPECT_EQ(form_->getCurrentMaterial(), 5);
    EXPECT_TRUE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(countSound(64), 1);
    // Sound 73 counts completed materials, not portions: the recipe takes 1 + 2 + 1 + 1 + 2 = 7
    // portions but gives five sounds.
    EXPECT_EQ(countSound(73), 5);
    EXPECT_EQ(particlesOn(form_, "animation/effect_quanbuwancheng.plist"), 1);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(recipeLine(n)->findNodeByName("Img_Sel")->isVisible()) << n;
        EXPECT_TRUE(first(n)->isFinished);
        // This holds for materials 1, 3 and 4 too, although the recipe asks for only one portion
        // of them.
        EXPECT_TRUE(second(n)->isFinished);
    }
    // Hints have stopped.
    harness().advance(2.5);
    EXPECT_FALSE(slideHintShown());
    EXPECT_FALSE(clickHintShown());

    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    // The checks at 0.9 s and 1.1 s enclose the moment of the change, so both a jump that is too
    // early and one that is too late fail.
    harness().advance(0.9);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_ADD_MATERIAL);
    harness().advance(0.2);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_BAKE_BREAD);
}

TEST_F(AddMaterialFormTest, AnIdleBowlHintsAtTheWantedPortionAfterTwoSeconds) {
    harness().advance(1.9);
    EXPECT_FALSE(slideHintShown());
    harness().advance(0.2);
    EXPECT_TRUE(slideHintShown());
    // Picking the flour up hides it; dropping it outside the bowl re-arms it.
    engine::Vec2 from = worldCenter(first(1)->getPlaceholder());
    harness().press(from);
    EXPECT_FALSE(slideHintShown());
    // A move of 20 units each way keeps the flour close to home, so the release counts as a miss.
    harness().move(engine::Vec2(from.x + 20, from.y + 20));
    harness().release(engine::Vec2(from.x + 20, from.y + 20));
    harness().advance(1.9);
    EXPECT_FALSE(slideHintShown());
    harness().advance(0.2);
    EXPECT_TRUE(slideHintShown());
}
