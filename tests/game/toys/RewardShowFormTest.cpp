// The reward showcase played by hand: the lists and their marks, ornaments picked onto the
// dish and dropped on the shelf, moved, swapped and taken off it, titles and boxes, and the
// hall's shelf showing the same.
#include "Characters/RewardShowRender.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "GUI/Game/Forms/RewardShowForm.h"
#include "Services/Permission.h"
#include "Services/SaveManage.h"
#include "ToyFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {

// Each test plays the reward showcase through the harness and checks two sides of the result: the
// nodes of the form, and the slots read back through the static RewardShowForm::slotReward. A
// placement runs from a tap on a list entry to the picker, then by a drag to a slot; ornaments on
// the shelf are dragged directly from slot to slot. Titles and boxes need only the tap. Opening
// the form is left to each test, so that saved slots can be written before the form is built.
class RewardShowFormTest : public ToyFixture {
  protected:
    // The assertion needs a void function and ends only this helper, so a test carries on after a
    // failed opening.
    void open() {
        form_ = openScreenSettled<RewardShowForm>(WINDOW_ID_REWARD_SHOW);
        ASSERT_NE(form_, nullptr);
        // The list's opening scroll ends within a second.
        harness().advance(1.0);
        // Sounds are cleared last, so a later count holds only what the test's own moves caused.
        clearSounds();
    }
    static const Rewards* reward(int id) { return ItemList::getInstance()->getRewardById(id); }
    static std::string iconPath(int rewardId) {
        return ItemList::getInstance()->getImageById(reward(rewardId)->Icon1)->Path;
    }
    // Gives an empty string for a null node or one that is not an image view, so a wrong node
    // fails the comparison instead of crashing.
    static std::string pictureOf(engine::Node* node) {
        auto* view = dynamic_cast<engine::ui::ImageView*>(node);
        return view ? view->getTextureFile() : std::string();
    }
    // Slots count from 1 and their save ids follow one another: slot 1 writes POS1 itself, slot 9
    // writes POS1 + 8.
    static void setSlot(int slot, int rewardId) {
        SaveManage::instance()->setIntSave(
            static_cast<SAVE_ID>(SAVE_ID_INT_REWARDSHOW_POS1 + slot - 1), rewardId);
    }
    // Slot n lands at index n - 1, and 0 stands for an empty slot.
    std::vector<int> shelf() const {
        std::vector<int> ids;
        for (int n = 1; n <= 9; ++n)
            ids.push_back(RewardShowForm::slotReward(n));
        return ids;
    }
    // The tap goes to the icon's place on the screen, so the entry's tab must be the one showing;
    // tests switch tabs first.
    void tapEntry(int rewardId) {
        engine::Node* entry = form_->getEntry(rewardId);
        ASSERT_NE(entry, nullptr);
        harness().tap(worldCenter(entry->findNodeByName("Img_Icon")));
    }
    engine::Vec2 slotCentre(int slot) const { return worldCenter(form_->getSlot(slot)); }
    // Picks the ornament from its list and drops it on the point.
    void pickAndDrop(int rewardId, const engine::Vec2& to) {
        tapEntry(rewardId);
        harness().advance(0.6);
        // The picker's centre is measured after the wait, so the drag starts where the picker is
        // by then.
        drag(worldCenter(form_->getPicker()), to);
        harness().advance(0.6);
    }
    // Compares exact positions, so a dish still on its way counts as not raised.
    bool dishRaised() const {
        return form_->findNodeByName("Panel_Dish")->getPosition() ==
               form_->findNodeByName("Img_DishPot2")->getPosition();
    }
    int markersShown() const {
        int shown = 0;
        // Reads each marker's own flag only; a hidden parent would not lower the count.
        for (int n = 1; n <= 9; ++n)
            shown += form_->findNodeByName("Img_Node" + std::to_string(n))->isVisible() ? 1 : 0;
        return shown;
    }

    RewardShowForm* form_ = nullptr;
};

}  // namespace

TEST_F(RewardShowFormTest, EmptySavesShowTheDefaultBoxAndTitleAndEveryRewardUnlocked) {
    open();
    // Nothing is saved yet, so reward 1 as the box and reward 6 as the title are the form's own
    // defaults.
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_Box")), reward(1)->AniFileName);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_Title")), reward(6)->AniFileName);
    for (Rewards* r : ItemList::getInstance()->getRewards()) {
        EXPECT_TRUE(Permission::getInstance()->getItemPermission(r->Key)) << r->ID;
        // A reward to collect is new until it was placed once; the rest carry no mark.
        bool markShown = form_->getEntry(r->ID)->findNodeByName("Img_New")->isVisible();
        EXPECT_EQ(markShown, r->GetType == 1) << r->ID;
        if (r->GetType == 1) {
            EXPECT_EQ(Permission::getInstance()->getItemCount(r->New),
                      RewardShowForm::NEW_MARK_NEW);
        }
        EXPECT_EQ(pictureOf(form_->getEntry(r->ID)->findNodeByName("Img_Icon")), iconPath(r->ID));
    }
    EXPECT_TRUE(harness().isVisible("Img_New_1"));
    EXPECT_TRUE(harness().isVisible("Img_New_2"));
    // The first tab's list only, scrolled up to its top.
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(form_->getList(tab)->isVisible(), tab == 0);
    // Tabs count from 0 but reward types from 1, so list 0 holds type 1.
    EXPECT_EQ(form_->getList(0)->getItems().size(),
              ItemList::getInstance()->getRewardsByType(1).size());
    EXPECT_FLOAT_EQ(form_->getScrollPercent(), 0);
    EXPECT_EQ(shelf(), std::vector<int>(9, 0));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(RewardShowFormTest, APickedOrnamentGoesOnOneSlotOnly) {
    open();
    tapEntry(11);
    EXPECT_TRUE(form_->getPicker()->isVisible());
    EXPECT_EQ(pictureOf(form_->getPicker()), iconPath(11));
    EXPECT_TRUE(dishRaised());
    EXPECT_EQ(markersShown(), 9);
    EXPECT_EQ(countSound(73), 1);
    EXPECT_EQ(particlesOn(form_, RewardShowForm::PARTICLE_STAR), 1);
    harness().advance(0.6);

    drag(worldCenter(form_->getPicker()), slotCentre(5));
    harness().advance(0.6);
    EXPECT_EQ(RewardShowForm::slotReward(5), 11);
    EXPECT_EQ(form_->getSlot(5)->getChildrenCount(), 1u);
    // Placing the ornament is what moves its saved mark from new to seen; the pick alone is not
    // checked here.
    EXPECT_EQ(Permission::getInstance()->getItemCount(reward(11)->New),
              RewardShowForm::NEW_MARK_SEEN);
    EXPECT_FALSE(form_->getEntry(11)->findNodeByName("Img_New")->isVisible());
    EXPECT_FALSE(form_->getPicker()->isVisible());
    EXPECT_FALSE(dishRaised());
    EXPECT_EQ(markersShown(), 0);

    // The same ornament on another slot leaves its first one.
    pickAndDrop(11, slotCentre(2));
    EXPECT_EQ(RewardShowForm::slotReward(2), 11);
    EXPECT_EQ(RewardShowForm::slotReward(5), 0);
    EXPECT_EQ(form_->getSlot(5)->getChildrenCount(), 0u);
    // A list drop onto a taken slot replaces its ornament.
    pickAndDrop(12, slotCentre(2));
    // Index 1 is slot 2. Ornament 11 is on no slot now: a replaced ornament leaves the shelf,
    // whereas a drag between two taken slots swaps them.
    EXPECT_EQ(shelf(), (std::vector<int>{0, 12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(RewardShowFormTest, ADropBesideTheSlotsChangesNothingAndKeepsTheDishRaised) {
    open();
    // The point 40 units above the title's centre serves as a place that belongs to no slot.
    pickAndDrop(14, worldCenter(form_->findNodeByName("Img_Title")) + engine::Vec2(0, 40));
    EXPECT_EQ(shelf(), std::vector<int>(9, 0));
    EXPECT_TRUE(form_->getPicker()->isVisible());
    EXPECT_TRUE(dishRaised());
    // The picker keeps its home position as text in its user text; after a missed drop it must be
    // back there, ready for another drag.
    EXPECT_EQ(form_->getPicker()->getPosition(),
              kel::KelUtils::toPoint(form_->getPicker()->getUserText()));
}

TEST_F(RewardShowFormTest, ShelfOrnamentsSwapMoveAndComeOff) {
    // Saved before open(), because the form fills its slots from the saves when it is built.
    setSlot(1, 11);
    setSlot(2, 15);
    open();
    EXPECT_EQ(form_->getSlot(1)->getChildrenCount(), 1u);
    drag(slotCentre(1), slotCentre(2));
    // The saves already hold the swap, 11 and 15 having become 15 and 11, before the wait that
    // precedes the next drag.
    EXPECT_EQ(shelf(), (std::vector<int>{15, 11, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(form_->getPicker()->isVisible());
    EXPECT_TRUE(form_->getSlot(1)->isVisible());
    harness().advance(1.6);

    drag(slotCentre(2), slotCentre(9));
    // Slot 9 was empty, so this is a plain move: 11 goes there and slot 2 falls to 0.
    EXPECT_EQ(shelf(), (std::vector<int>{15, 0, 0, 0, 0, 0, 0, 0, 11}));
    harness().advance(1.6);

    // Off the shelf: it shrinks away and the slot empties.
    drag(slotCentre(9), worldCenter(form_->findNodeByName("Img_Title")) + engine::Vec2(0, 40));
    // The release alone does not empty the slot; the saved value changes during the next 0.25 s.
    EXPECT_EQ(RewardShowForm::slotReward(9), 11);
    harness().advance(0.25);
    EXPECT_EQ(shelf(), (std::vector<int>{15, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(form_->getSlot(9)->getChildrenCount(), 0u);
    EXPECT_FALSE(form_->getPicker()->isVisible());
    // The scale must be whole again once the picker is hidden, or the next ornament picked would
    // appear shrunk.
    EXPECT_FLOAT_EQ(form_->getPicker()->getScale(), 1.0f);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(RewardShowFormTest, TitlesAndBoxesApplyAtATapAndTheHallShelfShowsThem) {
    open();
    // Node names count from 1 and tabs from 0, so Img_ItemBg_3 opens tab 2.
    ASSERT_TRUE(harness().tap("Img_ItemBg_3"));
    EXPECT_EQ(form_->getCurrentTab(), 2);
    EXPECT_TRUE(form_->getList(2)->isVisible());
    EXPECT_FALSE(form_->getList(0)->isVisible());
    harness().advance(1.0);
    tapEntry(7);
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID_INT_REWARDSHOW_TITLE, 0), 7);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_Title")), reward(7)->AniFileName);
    ASSERT_TRUE(harness().tap("Img_ItemBg_4"));
    harness().advance(1.0);
    tapEntry(2);
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID_INT_REWARDSHOW_BORDER, 0), 2);
    EXPECT_EQ(pictureOf(form_->findNodeByName("Img_Box")), reward(2)->AniFileName);
    // Back to the first tab, since the entry of ornament 11 must be on the screen to be tapped.
    ASSERT_TRUE(harness().tap("Img_ItemBg_1"));
    harness().advance(1.0);
    pickAndDrop(11, slotCentre(4));

    // The hall's shelf is created without any argument or link to the form, so the title, box and
    // ornament it shows must come from shared state such as the saves.
    RewardShowRender* hallShelf = RewardShowRender::create();
    ASSERT_NE(hallShelf, nullptr);
    EXPECT_EQ(hallShelf->getTitle()->getTextureFile(), reward(7)->AniFileName);
    EXPECT_EQ(hallShelf->getBox()->getTextureFile(), reward(2)->AniFileName);
    EXPECT_EQ(hallShelf->getSlot(4)->getChildrenCount(), 1u);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}
