// The counter's trophy shelf: ornaments in the saved slots, the saved box and title with
// their defaults, and redrawing.
#include "CharacterFixture.h"
#include "Characters/RewardShowRender.h"
#include "Entity/ItemList.h"
#include "Services/SaveManage.h"
#include "engine/ActionTimeline.h"
#include "engine/StrictContent.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

using characters_test::CharacterTest;

namespace {

// Checks how the trophy shelf turns saved reward numbers into ornament nodes, a box picture and a
// title picture. Each test writes numbers through SaveManage, then creates the shelf or calls
// updateRewardShow, and compares the widgets with the reward table. Slot numbers start at 1 and
// map to consecutive save ids, so slot 1 is SAVE_ID_INT_REWARDSHOW_POS1 itself and slot 9 lies
// eight further on.
SAVE_ID slotId(int n) {
    return static_cast<SAVE_ID>(SAVE_ID_INT_REWARDSHOW_POS1 + n - 1);
}

// The id must exist, since the record is used without a check. The returned reference points into
// that record.
const std::string& rewardFile(int rewardId) {
    return ItemList::getInstance()->getRewardById(rewardId)->AniFileName;
}

// The first reward of a type, 0 when there is none.
int firstOfType(int type) {
    std::vector<Rewards*> rewards = ItemList::getInstance()->getRewardsByType(type);
    return rewards.empty() ? 0 : rewards.front()->ID;
}

class RewardShowRenderTest : public CharacterTest {
  protected:
    // The shelf draws the saved values while it is being created, so a test that stores them first
    // needs no redraw. Values stored later show only after updateRewardShow.
    RewardShowRender* addShelf() {
        RewardShowRender* shelf = RewardShowRender::create();
        EXPECT_NE(shelf, nullptr);
        plainScene()->addChild(shelf);
        return shelf;
    }
};

TEST_F(RewardShowRenderTest, AnEmptyStoreShowsEmptySlotsTheFirstBoxAndTheFirstTitle) {
    // Pins rewards 1 and 6 as a box and a title, since the default pictures are compared with
    // these two ids below.
    ASSERT_EQ(ItemList::getInstance()->getRewardById(1)->Type, RewardShowRender::REWARD_TYPE_BOX);
    ASSERT_EQ(ItemList::getInstance()->getRewardById(6)->Type, RewardShowRender::REWARD_TYPE_TITLE);
    RewardShowRender* shelf = addShelf();
    for (int n = 1; n <= RewardShowRender::SLOT_COUNT; ++n) {
        ASSERT_NE(shelf->getSlot(n), nullptr) << n;
        EXPECT_EQ(shelf->getSlot(n)->getChildrenCount(), 0u) << n;
    }
    EXPECT_EQ(shelf->getBox()->getTextureFile(), rewardFile(1));
    EXPECT_EQ(shelf->getTitle()->getTextureFile(), rewardFile(6));
    // Stretched to the widgets' own sizes.
    EXPECT_FALSE(shelf->getBox()->isIgnoreContentAdaptWithSize());
    EXPECT_FALSE(shelf->getTitle()->isIgnoreContentAdaptWithSize());
    // With the stretch in force, the widget keeps its own size whatever the size of the picture
    // loaded into it.
    EXPECT_EQ(shelf->getBox()->getContentSize(), shelf->getBox()->getCustomSize());

    engine::Node* layout = shelf->getChildren().front();
    const float target =
        engine::ui::Helper::seekWidgetByName(layout, "Img_ConSize")->getCustomSize().width;
    const float base =
        engine::ui::Helper::seekWidgetByName(layout, "Img_Base")->getCustomSize().width;
    // The whole shelf is scaled so that Img_Base becomes as wide as Img_ConSize. A base of 400 and
    // a target of 300, for instance, would give 0.75.
    EXPECT_FLOAT_EQ(shelf->getScale(), target / base);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RewardShowRenderTest, SlotsShowOnlyTheOrnamentsTheyHold) {
    const int ornament = firstOfType(RewardShowRender::REWARD_TYPE_ORNAMENT_1);
    const int ornament2 = firstOfType(RewardShowRender::REWARD_TYPE_ORNAMENT_2);
    // firstOfType returns 0 for a missing type, and 0 would leave the slot empty, so the test
    // stops here instead of failing later for another reason.
    ASSERT_GT(ornament, 0);
    ASSERT_GT(ornament2, 0);
    SaveManage* save = SaveManage::instance();
    save->setIntSave(slotId(1), ornament);
    save->setIntSave(slotId(5), ornament2);
    // Slots 2 and 3 hold real rewards of a type that does not belong in a slot, and slot 4 holds
    // an id without a reward. All three must stay empty, as must slots 6 to 9, which this test
    // never sets.
    save->setIntSave(slotId(2), firstOfType(RewardShowRender::REWARD_TYPE_TITLE));
    save->setIntSave(slotId(3), firstOfType(RewardShowRender::REWARD_TYPE_BOX));
    save->setIntSave(slotId(4), 999);

    RewardShowRender* shelf = addShelf();
    for (int n : {1, 5}) {
        engine::Node* slot = shelf->getSlot(n);
        ASSERT_EQ(slot->getChildrenCount(), 1u) << n;
        engine::Node* node = slot->getChildren().front();
        const engine::Size& size = shelf->getSlot(n)->getCustomSize();
        EXPECT_FLOAT_EQ(node->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(node->getPositionY(), size.height / 2);
        // The ornament's "touch" timeline runs once on the slot.
        EXPECT_EQ(slot->getNumberOfRunningActions(), 1u);
    }
    for (int n : {2, 3, 4, 6, 7, 8, 9}) {
        EXPECT_EQ(shelf->getSlot(n)->getChildrenCount(), 0u) << n;
    }
    // An unknown id is logged but is not counted as missing content, which is why the count below
    // can still be 0.
    EXPECT_TRUE(harness().logs().containsFragment("no reward 999"));
    // Runs one frame with the ornament timelines active before the missing content is counted.
    step();
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RewardShowRenderTest, RedrawingKeepsOneOrnamentPerSlotAndFollowsTheStore) {
    const int ornament = firstOfType(RewardShowRender::REWARD_TYPE_ORNAMENT_1);
    SaveManage::instance()->setIntSave(slotId(9), ornament);
    RewardShowRender* shelf = addShelf();
    // With the draw at creation this makes three draws. One child and one running action
    // afterwards show that a redraw clears both the old node and its timeline before it adds new
    // ones.
    shelf->updateRewardShow();
    shelf->updateRewardShow();
    EXPECT_EQ(shelf->getSlot(9)->getChildrenCount(), 1u);
    EXPECT_EQ(shelf->getSlot(9)->getNumberOfRunningActions(), 1u);

    // Moves the ornament from slot 9 to slot 7. A stored 0 has to empty the slot and also stop the
    // action left running on it.
    SaveManage::instance()->setIntSave(slotId(9), 0);
    SaveManage::instance()->setIntSave(slotId(7), ornament);
    shelf->updateRewardShow();
    EXPECT_EQ(shelf->getSlot(9)->getChildrenCount(), 0u);
    EXPECT_EQ(shelf->getSlot(9)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shelf->getSlot(7)->getChildrenCount(), 1u);
}

TEST_F(RewardShowRenderTest, StoredBoxAndTitleFollowTheDefaultRules) {
    const int box = 3;
    const int title = 8;
    const int ornament = firstOfType(RewardShowRender::REWARD_TYPE_ORNAMENT_1);
    ASSERT_EQ(ItemList::getInstance()->getRewardById(box)->Type, RewardShowRender::REWARD_TYPE_BOX);
    ASSERT_EQ(ItemList::getInstance()->getRewardById(title)->Type,
              RewardShowRender::REWARD_TYPE_TITLE);
    struct Case {
        int storedBorder, storedTitle;
        int shownBox, shownTitle;
    };
    // A title value of 5 or less means the default title; a reward of the wrong type
    // leaves the picture as it was (here the previous case's).
    const Case cases[] = {
        {0, 0, 1, 6},
        {box, title, box, title},
        {0, 5, 1, 6},
        {box, 1, box, 6},
        {title, 4, box, 6},
        {0, ornament, 1, 6},
        {ornament, title, 1, title},
    };
    // One shelf serves all cases, because a wrong type is checked against the picture the previous
    // case left.
    RewardShowRender* shelf = addShelf();
    for (const Case& c : cases) {
        SaveManage::instance()->setIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, c.storedBorder);
        SaveManage::instance()->setIntSave(SAVE_ID_INT_REWARDSHOW_TITLE, c.storedTitle);
        shelf->updateRewardShow();
        EXPECT_EQ(shelf->getBox()->getTextureFile(), rewardFile(c.shownBox))
            << "border " << c.storedBorder;
        EXPECT_EQ(shelf->getTitle()->getTextureFile(), rewardFile(c.shownTitle))
            << "title " << c.storedTitle;
    }
}

}  // namespace
