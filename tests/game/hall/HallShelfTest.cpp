// The trophy shelf on the hall's counter: where it stands, and that it shows what the
// showcase stored, again when the menu says the showcase was left.
#include "Characters/RewardShowRender.h"
#include "HallFixture.h"
#include "Services/SaveManage.h"
#include "engine/NotificationCenter.h"

namespace {

class HallShelfTest : public HallFixture {
  protected:
    static int firstRewardOfType(int type) {
        for (Rewards* reward : ItemList::getInstance()->getRewards()) {
            if (reward->Type == type)
                return reward->ID;
        }
        return 0;
    }
    static SAVE_ID slotSave(int slotNumber) {
        return static_cast<SAVE_ID>(SAVE_ID_INT_REWARDSHOW_POS1 + slotNumber - 1);
    }
    static bool slotHoldsOrnament(RewardShowRender* shelf, int slotNumber) {
        engine::Node* slot = shelf->getSlot(slotNumber);
        return slot && !slot->getChildren().empty();
    }
};

}  // namespace

TEST_F(HallShelfTest, TheCounterShelfStandsAtItsMarkerAndRedrawsWhenTheShowcaseIsLeft) {
    const int ornament = firstRewardOfType(RewardShowRender::REWARD_TYPE_ORNAMENT_1);
    ASSERT_NE(ornament, 0);
    SaveManage* save = SaveManage::instance();
    save->setIntSave(slotSave(1), ornament);
    enterRestaurant();

    RewardShowRender* shelf = hall_->getRewardShow();
    ASSERT_NE(shelf, nullptr);
    engine::Node* marker = hall_->getRoot()->findNodeByName("Img_RewardShow");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(shelf->getParent(), marker->getParent());
    EXPECT_EQ(shelf->getPosition(), marker->getPosition());
    EXPECT_EQ(shelf->getLocalZOrder(), HallForm::Z_REWARD_SHOW);
    EXPECT_TRUE(slotHoldsOrnament(shelf, 1));
    EXPECT_FALSE(slotHoldsOrnament(shelf, 2));

    // The showcase moved the ornament; the counter follows only once the menu says so.
    save->setIntSave(slotSave(1), 0);
    save->setIntSave(slotSave(2), ornament);
    harness_->step();
    EXPECT_TRUE(slotHoldsOrnament(shelf, 1));
    engine::NotificationCenter::getInstance()->postNotification("ENotify_RefreshRewardShow");
    EXPECT_FALSE(slotHoldsOrnament(shelf, 1));
    EXPECT_TRUE(slotHoldsOrnament(shelf, 2));
    EXPECT_EQ(missingContent(), "");
}
