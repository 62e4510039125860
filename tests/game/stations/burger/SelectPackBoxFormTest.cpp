// The box station played by hand: box 1 preselected, open boxes chosen, locked boxes
// offered for a video and opened by its reward, and the way on to the snacks.
#include "Framework/KelUtils.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/SelectPackBoxForm.h"
#include "OrderFixture.h"
#include "SelectPackBoxPlay.h"
#include "engine/ui/ListView.h"
#include "support/DrawnCheck.h"

namespace {

// Boxes 1 and 2 are open in the table, 3 and 4 locked behind a video.
constexpr int STAR_BOX_INDEX = 2;

// Opens the box screen before each test body, so form_ is ready to use. List indices count from 0
// and box ids from 1: index 2 is box 3.
class SelectPackBoxFormTest : public OrderFixture {
  protected:
    void SetUp() override {
        OrderFixture::SetUp();
        // Leaves a choice other than box 1 behind before the form opens. Otherwise the check that
        // box 1 is preselected could pass without the form having set anything.
        Player::getInstance()->setPackBox(3);
        form_ = openScreen<SelectPackBoxForm>(WINDOW_ID_SELECT_PACK_BOX);
        ASSERT_NE(form_, nullptr);
    }
    engine::ui::Widget* entry(int index) const { return form_->getBoxList()->getItem(index); }
    void tapBox(int index) { ASSERT_TRUE(SelectPackBoxPlay::tapBox(hands(), form_, index)); }
    // Permission is asked by the record's Key, not by the id. The record is used without a null
    // check, so boxId must exist in the table.
    static bool unlocked(int boxId) {
        return Permission::getInstance()->getItemPermission(
            ItemList::getInstance()->getPackBoxById(boxId)->Key);
    }

    SelectPackBoxForm* form_ = nullptr;
};

}  // namespace

TEST_F(SelectPackBoxFormTest, BoxOneIsPreselectedAndOnlyLockedBoxesShowTheVideoIcon) {
    EXPECT_EQ(Player::getInstance()->getPackBox(), 1);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_Box")), "imgs/packbox/box_1.png");
    ASSERT_EQ(form_->getBoxList()->getItems().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entry(i)->getTag(), i);
        EXPECT_EQ(entry(i)->findNodeByName("Img_Lock")->isVisible(), i >= 2) << i;
    }
    EXPECT_TRUE(unlocked(1));
    EXPECT_TRUE(unlocked(2));
    EXPECT_FALSE(unlocked(3));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    // Next without a choice packs the burger in box 1 and leads to the snacks.
    harness().advance(0.6);
    ASSERT_TRUE(StationPlay::tapNext(hands(), form_));
    harness().advance(1.1);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_SELECT_SNACK);
    EXPECT_EQ(Player::getInstance()->getPackBox(), 1);
}

TEST_F(SelectPackBoxFormTest, AnOpenBoxFliesOntoTheCounterAndIsChosen) {
    clearSounds();
    tapBox(1);
    // Index 1 is box 2. The choice is stored by the tap itself, before the flight has had time to
    // run.
    EXPECT_EQ(Player::getInstance()->getPackBox(), 2);
    EXPECT_EQ(countSound(1003), 1);
    engine::Node* box = form_->findNodeByName("Img_Box");
    EXPECT_EQ(pictureOf(box), "imgs/packbox/box_2.png");
    harness().advance(0.5);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.0f);
    // The resting place is written in the node's own user text, so the check follows the layout if
    // the box is moved there.
    EXPECT_EQ(box->getPosition(), kel::KelUtils::toPoint(box->getUserText()));
    EXPECT_TRUE(bdtest::isDrawn(box));
    EXPECT_TRUE(form_->findNodeByName("Img_Sd")->isVisible());
}

TEST_F(SelectPackBoxFormTest, ALockedBoxOpensThroughTheVideoRewardAndIsChosenAfterThePopUp) {
    clearSounds();
    tapBox(STAR_BOX_INDEX);
    EXPECT_EQ(countSound(50), 1);
    // Tapping a locked box only raises the offer; the preselected box 1 stays chosen.
    EXPECT_EQ(Player::getInstance()->getPackBox(), 1);
    auto* offer = dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getDialogMode(), AlertDialog::MODE_VIDEO);
    EXPECT_EQ(form_->getVideoName(), "PACKBOX_STAR_BOX");
    EXPECT_FALSE(unlocked(3));

    // The host reports the video: the box opens at once, the pop-up comes a second later.
    form_->watchVideoSuccess(nullptr);
    EXPECT_TRUE(unlocked(3));
    // 0.9 s and then 0.2 s more bracket the one-second delay: no pop-up yet at 0.9 s, but there at
    // 1.1 s.
    harness().advance(0.9);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    harness().advance(0.2);
    auto* reward = dynamic_cast<BuySuccessForm*>(UIManager::findForm(WINDOW_ID_BUY_SUCCESS));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getParent(), form_);
    // Opening and choosing are separate steps: box 3 is already unlocked here, but box 1 stays
    // chosen until the pop-up is closed.
    EXPECT_EQ(Player::getInstance()->getPackBox(), 1);
    reward->closeForm(nullptr);
    harness().advance(1.0);
    EXPECT_EQ(Player::getInstance()->getPackBox(), 3);
    EXPECT_FALSE(entry(STAR_BOX_INDEX)->findNodeByName("Img_Lock")->isVisible());
    // The reward opens just the box it was watched for, so box 4 keeps its lock.
    EXPECT_TRUE(entry(3)->findNodeByName("Img_Lock")->isVisible());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(SelectPackBoxFormTest, AnEmptyVideoKeyOpensNothing) {
    form_->finishVideoWatch("");
    // 1.5 s outlasts the one-second wait before a reward pop-up, so finding none means that none
    // is coming, not that it is late.
    harness().advance(1.5);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    EXPECT_FALSE(unlocked(3));
    EXPECT_FALSE(unlocked(4));
}
