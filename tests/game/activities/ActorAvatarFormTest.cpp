// The dressing room driven by touches: the category board, putting items on, the random
// outfit, the photo request with its hidden controls, and the way home.
#include <algorithm>

#include "ActivityFixture.h"
#include "Characters/AvatarRender.h"
#include "Entity/ItemList.h"
#include "GUI/Game/Forms/ActorAvatarForm.h"
#include "Services/Permission.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "support/DrawnCheck.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

class AvatarFormTest : public ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        // The callback captures this fixture and is registered under observer_, so TearDown
        // removes it before either goes away.
        engine::NotificationCenter::getInstance()->addObserver(
            &observer_, [this](engine::Ref*) { ++capturePosts_; }, "ENotify_CapturePhoto");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer_);
        ActivityFixture::TearDown();
    }

    ActorAvatarForm* open() {
        auto* form = openScreenSettled<ActorAvatarForm>(WINDOW_ID_ACTOR_AVATAR);
        // ASSERT macros need a void function, so this only records the failure and each test
        // asserts the returned form again.
        EXPECT_NE(form, nullptr);
        harness().advance(0.6);
        return form;
    }
    static engine::Node* category(ActorAvatarForm* form, int n) {
        // The categories and the board's items share the names Img_Item_1 and up, so each search
        // starts from its own parent; a search from the form could return the wrong one.
        engine::Node* bar = engine::ui::Helper::seekNodeByName(form, "Img_Tools_Bg");
        return engine::ui::Helper::seekNodeByName(bar, "Img_Item_" + std::to_string(n));
    }
    static engine::Node* boardItem(ActorAvatarForm* form, int n) {
        engine::Node* board = engine::ui::Helper::seekNodeByName(form, "Img_Item_Bg");
        return engine::ui::Helper::seekNodeByName(board, "Img_Item_" + std::to_string(n));
    }
    void openCategory(ActorAvatarForm* form, int categoryIndex) {
        // Categories are counted from 0 in the code and from 1 in the node names: index 0 taps
        // Img_Item_1.
        harness().tap(worldCenter(category(form, categoryIndex + 1)));
        harness().advance(0.6);
    }
    static int saved(int category) {
        // The outfit is saved in one slot per category, which relies on the save ids following
        // SAVE_ID_INT_AVATAR_SUITID in the order of the category constants.
        return SaveManage::instance()->getIntSave(
            static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + category), 0);
    }
    // Only the centre is tested, so a node that sticks out of the window still counts while its
    // middle is inside. Being hidden or covered does not matter here; bdtest::isDrawn is used for
    // that.
    static bool visibleOnWindow(engine::Node* node) {
        engine::Vec2 at = worldCenter(node);
        engine::Size win = engine::Director::getInstance()->getWinSize();
        return at.x > 0 && at.x < win.width && at.y > 0 && at.y < win.height;
    }
    // The tests expect one cloth sound but not a particular one of the three, so the counts are
    // added up.
    static int clothSounds() {
        return countSound(ActorAvatarForm::SOUND_CLOTH_1) +
               countSound(ActorAvatarForm::SOUND_CLOTH_2) +
               countSound(ActorAvatarForm::SOUND_CLOTH_3);
    }

    class Observer : public engine::Ref {};
    Observer observer_;
    int capturePosts_ = 0;
};

}  // namespace

TEST_F(AvatarFormTest, CategoryOpensTheBoardWithItsSixItemsAndATapPutsOneOn) {
    // Reset before the form opens, so that the count at the end of the test also covers content
    // missed while loading.
    engine::StrictContent::reset();
    clearSounds();
    ActorAvatarForm* form = openScreenSettled<ActorAvatarForm>(WINDOW_ID_ACTOR_AVATAR);
    ASSERT_NE(form, nullptr);
    harness().advance(0.6);
    // The hint points at a category, and the board waits off the window.
    EXPECT_TRUE(clickHintShown());
    EXPECT_FALSE(visibleOnWindow(boardItem(form, 1)));

    const int coats = AvatarRender::AVATAR_CLASS_COAT;
    openCategory(form, coats);
    EXPECT_FALSE(clickHintShown());
    // Every category is seen at its centre: no menu badge lies on one.
    for (int n = 1; n <= ActorAvatarForm::CATEGORY_COUNT; ++n)
        EXPECT_TRUE(bdtest::isDrawn(category(form, n))) << n;
    EXPECT_TRUE(form->isBoardOpen());
    EXPECT_EQ(form->getCurrentCategory(), coats);
    // The content panel moves aside by this shift while the board is open and is back at 0 once it
    // has closed.
    EXPECT_FLOAT_EQ(engine::ui::Helper::seekNodeByName(form, "Panel_Content")->getPositionX(),
                    ActorAvatarForm::CONTENT_SHIFT_POINTS);
    std::vector<Avatar*> records = ItemList::getInstance()->getAvatarClass(coats);
    // Fatal on purpose: the loop and the tap below index the first six records.
    ASSERT_GE(records.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        auto* item = dynamic_cast<engine::ui::ImageView*>(boardItem(form, n));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(visibleOnWindow(item));
        EXPECT_TRUE(bdtest::isDrawn(item));
        EXPECT_EQ(item->getTextureFile(), records[n - 1]->UIIcon);
        // Item n shows record n - 1 and carries its AvatarID as the tag. That same id is what the
        // tap on item 4 has to save, from records[3].
        EXPECT_EQ(item->getTag(), records[n - 1]->AvatarID);
        EXPECT_FALSE(engine::ui::Helper::seekNodeByName(item, "Img_Lock")->isVisible());
        // Every item of the category counts as unlocked, locked records included.
        EXPECT_TRUE(Permission::getInstance()->getItemPermission(records[n - 1]->ItemKey));
    }

    clearSounds();
    harness().tap(worldCenter(boardItem(form, 4)));
    EXPECT_EQ(saved(coats), records[3]->AvatarID);
    // Putting on a coat writes the coat's slot only; the suit's slot stays at 0.
    EXPECT_EQ(saved(AvatarRender::AVATAR_CLASS_SUIT), 0);
    EXPECT_EQ(countSound(ActorAvatarForm::SOUND_BUTTON), 1);
    EXPECT_EQ(countSound(ActorAvatarForm::SOUND_PUT_ON), 1);
    EXPECT_EQ(clothSounds(), 1);

    // The board's close button puts it away and the hint comes back.
    harness().tap(worldCenter(engine::ui::Helper::seekNodeByName(form, "Btn_Close")));
    harness().advance(0.6);
    EXPECT_FALSE(form->isBoardOpen());
    EXPECT_FALSE(visibleOnWindow(boardItem(form, 1)));
    EXPECT_FLOAT_EQ(engine::ui::Helper::seekNodeByName(form, "Panel_Content")->getPositionX(), 0);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(AvatarFormTest, ItemTouchWhileTheBoardIsClosedChangesNothing) {
    ActorAvatarForm* form = open();
    ASSERT_NE(form, nullptr);
    openCategory(form, AvatarRender::AVATAR_CLASS_HAT);
    harness().tap(worldCenter(engine::ui::Helper::seekNodeByName(form, "Btn_Close")));
    harness().advance(0.6);
    // Read after the board has closed, so the comparison covers the two direct callbacks alone.
    int hat = saved(AvatarRender::AVATAR_CLASS_HAT);
    clearSounds();
    // The item's listener still answers (the board keeps it touchable off the window).
    engine::Node* item = boardItem(form, 2);
    // With the item off the window a tap at its centre would not land on it, so the listener is
    // called directly with both halves of a touch.
    form->onTouchItemsCallback(item, TouchType::BEGAN);
    form->onTouchItemsCallback(item, TouchType::ENDED);
    EXPECT_EQ(saved(AvatarRender::AVATAR_CLASS_HAT), hat);
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(AvatarFormTest, RandomOutfitDressesAllFiveCategoriesFromTheUnlockedItems) {
    ActorAvatarForm* form = open();
    ASSERT_NE(form, nullptr);
    // The outfit is drawn at random, so one round could pass by luck; eight rounds make a wrong
    // draw likelier to show.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        clearSounds();
        harness().tap(worldCenter(engine::ui::Helper::seekNodeByName(form, "Btn_Random")));
        for (int category = 0; category < ActorAvatarForm::CATEGORY_COUNT; ++category) {
            std::vector<int> allowed = form->getUnlockItemsByClass(category);
            // Without permissions only the records that were never locked.
            EXPECT_EQ(allowed.size(), 2u);
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), saved(category)), allowed.end())
                << "category " << category << " wears " << saved(category);
        }
        EXPECT_EQ(clothSounds(), 1);
    }
    // A permitted locked record joins the draw.
    Avatar* locked = ItemList::getInstance()->getAvatarClass(AvatarRender::AVATAR_CLASS_ITEM)[5];
    ASSERT_NE(locked->IsLock, 0);
    Permission::getInstance()->unlockItemPermission(locked->ItemKey);
    // The permitted record is expected at the end of the list, behind the two that were never
    // locked.
    EXPECT_EQ(form->getUnlockItemsByClass(AvatarRender::AVATAR_CLASS_ITEM).back(),
              locked->AvatarID);
}

TEST_F(AvatarFormTest, CameraHidesTheControlsAsksForThePhotoAndBringsThemBack) {
    ActorAvatarForm* form = open();
    ASSERT_NE(form, nullptr);
    openCategory(form, AvatarRender::AVATAR_CLASS_SUIT);
    engine::Node* camera = engine::ui::Helper::seekNodeByName(form, "Btn_Capture");
    // The point is taken before the press because the button hides itself at once, and the release
    // has to land on the same spot.
    engine::Vec2 at = worldCenter(camera);
    harness().press(at);
    EXPECT_FALSE(camera->isVisible());
    EXPECT_FALSE(harness().isVisible("Panel_Tools"));
    EXPECT_FALSE(harness().isVisible("Btn_Random"));
    EXPECT_FALSE(form->isBoardOpen());
    harness().release(at);
    harness().advance(0.4);
    // Counted from the release, no photo is asked for by 0.4 seconds, exactly one by 0.55, and the
    // controls are back by 1.05. The button is still hidden when the request is posted, so it
    // stays out of the picture.
    EXPECT_EQ(capturePosts_, 0);
    harness().advance(0.15);
    EXPECT_EQ(capturePosts_, 1);
    EXPECT_FALSE(camera->isVisible());
    harness().advance(0.5);
    EXPECT_TRUE(camera->isVisible());
    EXPECT_TRUE(harness().isVisible("Panel_Tools"));
    EXPECT_TRUE(harness().isVisible("Btn_Next"));
    // The board closed with the capture and stays closed.
    EXPECT_FALSE(form->isBoardOpen());
    EXPECT_FALSE(visibleOnWindow(boardItem(form, 1)));
}

TEST_F(AvatarFormTest, CameraPressLeftOutsideGivesTheControlsBackWithoutAPhoto) {
    ActorAvatarForm* form = open();
    ASSERT_NE(form, nullptr);
    engine::Node* camera = engine::ui::Helper::seekNodeByName(form, "Btn_Capture");
    engine::Vec2 at = worldCenter(camera);
    harness().press(at);
    // The finger moves 300 points right and 300 down, off the button, and lifts there, so the
    // press counts as cancelled.
    harness().move(at + engine::Vec2(300, -300));
    harness().release(at + engine::Vec2(300, -300));
    // This wait is longer than the 1.05 seconds a full capture is given in the test above, so a
    // photo that came late would still be counted.
    harness().advance(1.5);
    EXPECT_EQ(capturePosts_, 0);
    EXPECT_TRUE(camera->isVisible());
    EXPECT_TRUE(harness().isVisible("Panel_Tools"));
}

TEST_F(AvatarFormTest, HomeReturnsToTheHallHalfASecondLater) {
    ActorAvatarForm* form = open();
    ASSERT_NE(form, nullptr);
    harness().tap(worldCenter(engine::ui::Helper::seekNodeByName(form, "Btn_Next")));
    // Right after the tap the dressing room is still the requested window; the hall is requested
    // only once the delay has run out.
    EXPECT_EQ(requestedWindow(), WINDOW_ID_ACTOR_AVATAR);
    harness().advance(0.5);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_HALL);
}
