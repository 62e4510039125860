// The repair pop-up played by hand: three stitches with the needle, rubbing the dirt off
// with the rag, putting the loose parts back, and closing it unrepaired.
#include <cmath>

#include "Entity/ItemList.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "GUI/Item/ItemWidget.h"
#include "RepairMoves.h"
#include "Services/ResourceManager.h"
#include "ToyFixture.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"

namespace {

// Plays the repair pop-up through the headless harness: gestures go in as touches, the clock is
// stepped by hand, and the checks read the form's nodes, the sounds and the results. open() builds
// a form, waits until it is ready and collects its answer in results_. When that answer arrives
// the callback removes the form and clears form_, so a test reads the form's nodes before the
// clock runs past the end. Toys come from the shared item list, so TearDown() puts back the one
// count a test changes.
class ToyRepairFormTest : public ToyFixture {
  protected:
    // Off the hall, with the toy screens' sheets loaded as the shelf loads them.
    void SetUp() override {
        ToyFixture::SetUp();
        scene_->showWinForm(WINDOW_ID_TOY);
        harness().advance(4.1);
        ResourceManager::getInstance()->loadResourceByScene(5);
        // Starts the count after the window and the sheets have loaded, so the missingCount()
        // checks speak of the form alone.
        engine::StrictContent::reset();
    }
    void TearDown() override {
        // A test writes PartCount in the list's own entry. This runs even when an ASSERT ended
        // that test early, so the next test finds 3 again.
        if (Toy* toy = ItemList::getInstance()->getToyByID(3))
            toy->PartCount = 3;
        ToyFixture::TearDown();
    }

    // The pop-up of the toy as the shelf opens it; its owner removes it in the callback.
    void open(int toyId) {
        form_ = ToyRepairForm::create(origin_, toyId);
        ASSERT_NE(form_, nullptr);
        form_->setCallBack([this](bool repaired) {
            results_.push_back(repaired);
            form_->removeFromParent();
            form_ = nullptr;
        });
        scene_->addChild(form_, 10);
        // The toy flies in for 1 s, the tray slides in until 2 s.
        harness().advance(2.1);
        clearSounds();
    }
    engine::Node* inToy(const std::string& name) const {
        return form_->getToyPart()->findNodeByName(name);
    }
    engine::Node* needle() const { return form_->findNodeByName("Img_Neelde"); }
    void stitch() { RepairMoves::stitch(harness(), form_); }
    // The rows are fractions of the dirt: 0 to 0.5 rubs half of it, 0 to 1 all of it.
    void rub(float firstRow, float lastRow) {
        RepairMoves::rub(harness(), form_, firstRow, lastRow);
    }

    engine::Vec2 origin_{300, 300};
    ToyRepairForm* form_ = nullptr;
    std::vector<bool> results_;
};

}  // namespace

TEST_F(ToyRepairFormTest, TheToyFliesInFromTheShelfAndTheTraySlidesIn) {
    // Built without open(), which would run the clock 2.1 s and skip the start of the flight
    // checked here.
    form_ = ToyRepairForm::create(origin_, 1);
    ASSERT_NE(form_, nullptr);
    scene_->addChild(form_, 10);
    harness().step();
    EXPECT_FLOAT_EQ(form_->getToyNode()->getScale(), 0.3f);
    harness().advance(1.05);
    EXPECT_FLOAT_EQ(form_->getToyNode()->getScale(), 1.0f);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_NEAR(worldCenter(form_->getToyPart()).x, win.width / 2, 1);
    EXPECT_FALSE(slideHandVisible());
    // 1.05 + 1.05 s and one frame, just past the 2 s the tray takes to arrive; the hint hand waits
    // for it.
    harness().advance(1.05);
    EXPECT_EQ(form_->findNodeByName("Img_Tray")->getPosition(),
              form_->findNodeByName("Img_Tray_Dot1")->getPosition());
    EXPECT_TRUE(slideHandVisible());
    // Only the tool of the toy's mode is out.
    EXPECT_TRUE(needle()->isVisible());
    EXPECT_FALSE(form_->findNodeByName("Img_Rag")->isVisible());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyRepairFormTest, SewingTakesThreeStitchesAndTheTearClosesPictureByPicture) {
    open(1);
    engine::Vec2 home = needle()->getPosition();
    // Dragged beside the tear: back home, nothing sewn.
    drag(worldCenter(needle()), worldCenter(needle()) + engine::Vec2(-200, 200));
    harness().advance(0.3);
    // Touchable again after 0.5 s.
    EXPECT_EQ(needle()->getPosition(), home);
    EXPECT_EQ(form_->getStitchCount(), 0);
    EXPECT_TRUE(slideHandVisible());
    // 0.3 + 0.3 = 0.6 s since the miss, past the 0.5 s in which the needle takes no touch; without
    // this wait the first stitch would be lost.
    harness().advance(0.3);

    // Only two stitches fit the loop: the third ends with form_ cleared, and these checks read the
    // form. After stitch n picture n + 1 alone shows, so n = 1 leaves Img_Repair_Damage2.
    for (int n = 1; n <= 2; ++n) {
        clearSounds();
        stitch();
        EXPECT_EQ(form_->getStitchCount(), n);
        EXPECT_EQ(countSound(69), 1);
        for (int d = 1; d <= 4; ++d)
            EXPECT_EQ(inToy("Img_Repair_Damage" + std::to_string(d))->isVisible(), d == n + 1) << n;
        EXPECT_EQ(needle()->getPosition(), home);
        EXPECT_FALSE(form_->isRepaired());
    }
    clearSounds();
    stitch();
    // The third stitch repairs it; the last picture fades, then the toy flies home.
    ASSERT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(form_, nullptr);
    EXPECT_EQ(countSound(73), 1);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyRepairFormTest, TheLastTearPictureFadesBeforeTheToyFliesHome) {
    open(4);
    stitch();
    stitch();
    // The third stitch is dragged by hand, since stitch() would run the clock until the form is
    // gone.
    engine::Vec2 from = worldCenter(needle());
    // Offset from the needle's centre to its tip block. Taking it off the target puts the tip, not
    // the centre, on the tear: with an offset of (-30, 40) and a tear at (500, 300) the needle is
    // dropped at (530, 260).
    engine::Vec2 tip = worldCenter(needle()->findNodeByName("Img_Neelde_Block")) - from;
    drag(from, worldCenter(inToy("Img_Repair_Damage1")) - tip, 12);
    harness().advance(1.1);
    ASSERT_TRUE(form_->isRepaired());
    engine::Node* last = inToy("Img_Repair_Damage4");
    EXPECT_TRUE(last->isVisible());
    EXPECT_LT(last->getOpacity(), 255);
    EXPECT_TRUE(results_.empty());
    harness().advance(1.0);
    // Flying back to 50 points above its shelf place, shrinking.
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(form_->findNodeByName("Img_Tray")->isVisible());
    harness().advance(1.05);
    EXPECT_EQ(results_, std::vector<bool>{true});
}

TEST_F(ToyRepairFormTest, CleaningCountsOnlyOnReleaseAndNeedsNinetyPercentOff) {
    open(2);
    ASSERT_NE(form_->getDirtLayer(), nullptr);
    EXPECT_EQ(form_->getDirtLayer()->getContentSize(), engine::Size(240, 240));
    EXPECT_FLOAT_EQ(form_->dirtLeftRatio(), 1.0f);
    EXPECT_FALSE(inToy("Img_Repair_Mask")->isVisible());

    // Half of the dirt: not clean, the hint comes back.
    rub(0, 0.5f);
    float left = form_->dirtLeftRatio();
    EXPECT_LT(left, 0.7f);
    EXPECT_GT(left, 0.1f);
    EXPECT_FALSE(form_->isRepaired());
    EXPECT_TRUE(slideHandVisible());
    harness().advance(0.6);

    // Goes on from the dirt the first rub left; below 0.1 ninety percent is off and the toy counts
    // as repaired.
    rub(0, 1);
    EXPECT_LT(form_->dirtLeftRatio(), 0.1f);
    EXPECT_TRUE(form_->isRepaired());
    EXPECT_EQ(countSound(73), 1);
    EXPECT_EQ(particlesOn(form_, "effect_wancheng_star.plist"), 1);
    harness().advance(1.6);
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyRepairFormTest, TheRubbingSoundStartsAtMostOnceEveryEightTenthsOfASecond) {
    open(5);
    engine::Node* rag = form_->findNodeByName("Img_Rag");
    engine::Rect dirt = engine::headless::Harness::worldRectOf(form_->getDirtLayer());
    harness().press(worldCenter(rag));
    // One second of small circles over the middle of the dirt.
    for (int i = 0; i < 60; ++i) {
        // Half a radian per move on a radius of 20 gives steps of about 10 points, and 60 moves
        // make 30 radians, nearly five circles.
        float a = i * 0.5f;
        harness().move(
            engine::Vec2(dirt.getMidX() + 20 * std::cos(a), dirt.getMidY() + 20 * std::sin(a)));
    }
    // Starts at 0 s and 0.8 s fall within the second; the next would be due at 1.6 s.
    EXPECT_EQ(countSound(70), 2);
    harness().release(worldCenter(rag));
    EXPECT_FALSE(form_->isRepaired());
}

TEST_F(ToyRepairFormTest, ThreeDifferentPartsWaitInTheTrayAndGoBackIntoTheToy) {
    open(3);
    const auto& parts = form_->getPartWidgets();
    ASSERT_EQ(parts.size(), 3u);
    // A sorted copy, as the order of the draw is open: {2, 0, 1} and {0, 1, 2} both pass, a part
    // drawn twice does not.
    std::vector<int> drawn = form_->getDrawnParts();
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    // Tags count from 0 and the picture names from 1, so the part with tag 2 belongs to
    // Img_Repair_Chip3, while its dot follows from its place k in the tray.
    for (size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k]->getPlaceholder()->getPosition(),
                  form_->findNodeByName("Img_Chips_Dot" + std::to_string(k + 1))->getPosition());
        EXPECT_FALSE(
            inToy("Img_Repair_Chip" + std::to_string(parts[k]->getTag() + 1))->isVisible());
    }

    // Dropped beside the toy: the part goes home and the outline goes again.
    ItemWidget* first = parts[0];
    engine::Vec2 home = first->getPlaceholder()->getPosition();
    engine::Vec2 from = worldCenter(first->getPlaceholder());
    drag(from, from + engine::Vec2(0, 250));
    harness().advance(1.5);
    EXPECT_EQ(first->getPlaceholder()->getPosition(), home);
    EXPECT_FALSE(first->isFinished);
    EXPECT_FALSE(
        inToy("Img_Repair_Chip" + std::to_string(first->getTag() + 1) + "_Mask")->isVisible());

    for (size_t k = 0; k < parts.size(); ++k) {
        clearSounds();
        ItemWidget* part = parts[k];
        engine::Node* target = inToy("Img_Repair_Chip" + std::to_string(part->getTag() + 1));
        drag(worldCenter(part->getPlaceholder()), worldCenter(target), 12);
        harness().advance(1.0);
        EXPECT_TRUE(part->isFinished) << k;
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(countSound(71), 1);
        // Not repaired before the third part. The null test keeps a form that has already answered
        // from being read.
        EXPECT_EQ(form_ != nullptr && form_->isRepaired(), k == 2);
    }
    harness().advance(1.1);
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(ToyRepairFormTest, APartsToyWithFewerPartsAsksOnlyForThoseItHas) {
    Toy* toy = ItemList::getInstance()->getToyByID(3);
    toy->PartCount = 2;
    open(3);
    ASSERT_EQ(form_->getPartWidgets().size(), 2u);
    // Walks a copy, since the form owns the vector and is removed once its last part has been put
    // back and the answer is in.
    for (ItemWidget* part : std::vector<ItemWidget*>(form_->getPartWidgets())) {
        engine::Node* target = inToy("Img_Repair_Chip" + std::to_string(part->getTag() + 1));
        drag(worldCenter(part->getPlaceholder()), worldCenter(target), 12);
        harness().advance(1.0);
    }
    harness().advance(1.1);
    EXPECT_EQ(results_, std::vector<bool>{true});

    // Nothing missing at all: whole at once.
    toy->PartCount = 0;
    open(3);
    harness().advance(1.1);
    EXPECT_EQ(results_, (std::vector<bool>{true, true}));
}

TEST_F(ToyRepairFormTest, ClosingFliesTheToyBackUnrepaired) {
    open(1);
    harness().tap(worldCenter(form_->findNodeByName("Btn_Close")));
    harness().advance(0.55);
    EXPECT_TRUE(form_->isFinishing());
    EXPECT_FALSE(slideHandVisible());
    harness().advance(1.05);
    EXPECT_EQ(results_, std::vector<bool>{false});

    // The cancel notification ends a repair the same way.
    open(2);
    engine::NotificationCenter::getInstance()->postNotification(ToyRepairForm::NOTIFY_CANCEL);
    harness().advance(1.05);
    EXPECT_EQ(results_, (std::vector<bool>{false, false}));
}
