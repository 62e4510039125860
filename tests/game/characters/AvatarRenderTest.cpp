// The avatar: the saved outfit drawn into its slots, the dressing rules that keep a suit and
// a coat with trousers apart, and the stand-and-speak idle loop.
#include "CharacterFixture.h"
#include "Characters/AvatarRender.h"
#include "Entity/ItemList.h"
#include "Services/SaveManage.h"
#include "engine/ActionTimeline.h"
#include "engine/StrictContent.h"
#include "engine/ui/ImageView.h"

using characters_test::CharacterTest;

namespace {

// Avatar classes, not slots: slot 0 is the plain body, so a class is drawn in slot class + 1 (SUIT
// 0 in slot 1, ITEM 4 in slot 5). The loops from SUIT to ITEM need the values to run without a
// gap.
enum { SUIT = 0, COAT = 1, PANTS = 2, HAT = 3, ITEM = 4 };

// Adds the class to the suit's save id, so the five ids must follow one another in the order of
// the enum: HAT gives SAVE_ID_INT_AVATAR_SUITID + 3.
SAVE_ID saveId(int avatarClass) {
    return static_cast<SAVE_ID>(SAVE_ID_INT_AVATAR_SUITID + avatarClass);
}

// An empty class is stored as 0; the fallback of -1 keeps a class never written apart from it.
int stored(int avatarClass) {
    return SaveManage::instance()->getIntSave(saveId(avatarClass), -1);
}

// The n-th record of a class by Index.
int recordOfClass(int avatarClass, size_t n) {
    std::vector<Avatar*> records = ItemList::getInstance()->getAvatarClass(avatarClass);
    // Past the end of the class this gives 0, the same value that stands for nothing worn.
    return n < records.size() ? records[n]->AvatarID : 0;
}

// The record is used directly, so the id must be one that the table holds.
const std::string& picture(int avatarId) {
    return ItemList::getInstance()->getAvatarByID(avatarId)->AniIcon;
}

class AvatarRenderTest : public CharacterTest {
  protected:
    // Joining the scene also starts the idle loop, which the timed tests count from. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    AvatarRender* addAvatar() {
        AvatarRender* avatar = AvatarRender::create();
        EXPECT_NE(avatar, nullptr);
        plainScene()->addChild(avatar);
        return avatar;
    }
    static bool shown(AvatarRender* avatar, int slot) { return avatar->getSlot(slot)->isVisible(); }
    static const std::string& file(AvatarRender* avatar, int slot) {
        return avatar->getSlot(slot)->getTextureFile();
    }
};

TEST_F(AvatarRenderTest, NothingStoredShowsThePlainBodyAndTheDefaultHat) {
    AvatarRender* avatar = addAvatar();
    EXPECT_TRUE(shown(avatar, 0));
    // Suit, coat, trousers and item. The hat's slot 4 is left out because it falls back to a
    // default picture instead of hiding.
    for (int slot : {1, 2, 3, 5}) {
        EXPECT_FALSE(shown(avatar, slot)) << slot;
    }
    EXPECT_TRUE(shown(avatar, 4));
    EXPECT_EQ(file(avatar, 4), AvatarRender::DEFAULT_HAT);
    for (int c = SUIT; c <= ITEM; ++c) {
        EXPECT_EQ(stored(c), 0) << "redraw saves the outfit, class " << c;
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(AvatarRenderTest, TheSavedOutfitIsDrawnInItsSlots) {
    const int coat = recordOfClass(COAT, 2);
    const int pants = recordOfClass(PANTS, 1);
    const int hat = recordOfClass(HAT, 3);
    const int item = recordOfClass(ITEM, 0);
    // Saved before the avatar exists, so its pictures come from the store and not from
    // setAvatarItem.
    SaveManage::instance()->setIntSave(saveId(COAT), coat);
    SaveManage::instance()->setIntSave(saveId(PANTS), pants);
    SaveManage::instance()->setIntSave(saveId(HAT), hat);
    SaveManage::instance()->setIntSave(saveId(ITEM), item);

    AvatarRender* avatar = addAvatar();
    EXPECT_FALSE(shown(avatar, 0));
    EXPECT_FALSE(shown(avatar, 1));
    EXPECT_TRUE(shown(avatar, 2));
    EXPECT_EQ(file(avatar, 2), picture(coat));
    EXPECT_TRUE(shown(avatar, 3));
    EXPECT_EQ(file(avatar, 3), picture(pants));
    EXPECT_EQ(file(avatar, 4), picture(hat));
    EXPECT_TRUE(shown(avatar, 5));
    EXPECT_EQ(file(avatar, 5), picture(item));

    // A suit in the store wins over coat and trousers.
    const int suit = recordOfClass(SUIT, 1);
    // Written straight to the store, past setAvatarItem, which would have cleared coat and
    // trousers. All three are now set at once and the redraw has to choose.
    SaveManage::instance()->setIntSave(saveId(SUIT), suit);
    SaveManage::instance()->setIntSave(saveId(ITEM), 0);
    SaveManage::instance()->setIntSave(saveId(HAT), 0);
    avatar->refreshAvatar();
    EXPECT_TRUE(shown(avatar, 1));
    EXPECT_EQ(file(avatar, 1), picture(suit));
    EXPECT_FALSE(shown(avatar, 2));
    EXPECT_FALSE(shown(avatar, 3));
    EXPECT_FALSE(shown(avatar, 5));
    EXPECT_EQ(file(avatar, 4), AvatarRender::DEFAULT_HAT);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(AvatarRenderTest, ACoatBringsTheFirstTrousersAndASuitTakesBothOff) {
    AvatarRender* avatar = addAvatar();
    const int coat = recordOfClass(COAT, 1);
    // One call saves and redraws: the coat is record 1 of its class, and the trousers nobody chose
    // are filled in with record 0.
    avatar->setAvatarItem(COAT, coat);
    EXPECT_EQ(avatar->getLastClass(), COAT);
    EXPECT_EQ(stored(COAT), coat);
    EXPECT_EQ(stored(PANTS), recordOfClass(PANTS, 0));
    EXPECT_EQ(stored(SUIT), 0);
    EXPECT_FALSE(shown(avatar, 0));
    EXPECT_EQ(file(avatar, 2), picture(coat));
    EXPECT_EQ(file(avatar, 3), picture(recordOfClass(PANTS, 0)));

    // Other trousers keep the coat.
    const int pants = recordOfClass(PANTS, 4);
    avatar->setAvatarItem(PANTS, pants);
    EXPECT_EQ(stored(COAT), coat);
    EXPECT_EQ(stored(PANTS), pants);

    const int suit = recordOfClass(SUIT, 0);
    avatar->setAvatarItem(SUIT, suit);
    EXPECT_EQ(stored(SUIT), suit);
    // The saved ids are cleared as well as the slots, so a later redraw cannot bring coat or
    // trousers back.
    EXPECT_EQ(stored(COAT), 0);
    EXPECT_EQ(stored(PANTS), 0);
    EXPECT_TRUE(shown(avatar, 1));
    EXPECT_FALSE(shown(avatar, 2));
    EXPECT_FALSE(shown(avatar, 3));

    // Trousers over a suit bring the first coat.
    avatar->setAvatarItem(PANTS, pants);
    // The coat worn earlier was record 1, but the suit reset that to 0, so the one that comes now
    // is record 0.
    EXPECT_EQ(stored(SUIT), 0);
    EXPECT_EQ(stored(COAT), recordOfClass(COAT, 0));
    EXPECT_EQ(stored(PANTS), pants);
}

TEST_F(AvatarRenderTest, HatAndItemComeAndGoAndOtherClassesChangeNothing) {
    AvatarRender* avatar = addAvatar();
    const int hat = recordOfClass(HAT, 2);
    const int item = recordOfClass(ITEM, 5);
    avatar->setAvatarItem(HAT, hat);
    avatar->setAvatarItem(ITEM, item);
    EXPECT_EQ(file(avatar, 4), picture(hat));
    EXPECT_TRUE(shown(avatar, 5));
    // The item shows only with clothes on; the plain body hides it.
    EXPECT_TRUE(shown(avatar, 0));

    avatar->setAvatarItem(HAT, 0);
    avatar->setAvatarItem(ITEM, 0);
    EXPECT_EQ(file(avatar, 4), AvatarRender::DEFAULT_HAT);
    EXPECT_FALSE(shown(avatar, 5));

    // Class 7 lies outside 0 to 4, so the call must change nothing: the five classes keep their 0,
    // hat and item from being taken off just above.
    avatar->setAvatarItem(7, 3);
    for (int c = SUIT; c <= ITEM; ++c) {
        EXPECT_EQ(stored(c), 0);
    }
}

TEST_F(AvatarRenderTest, TwoRendersShowTheSameOutfitAfterARedraw) {
    AvatarRender* hall = addAvatar();
    AvatarRender* dressing = addAvatar();
    const int coat = recordOfClass(COAT, 3);
    dressing->setAvatarItem(COAT, coat);
    // Each render has its own slots but both share the store, so the hall picks up the coat, and
    // the trousers added with it, by redrawing.
    hall->refreshAvatar();
    EXPECT_EQ(file(hall, 2), picture(coat));
    EXPECT_TRUE(shown(hall, 3));

    // The hall's render dressing a hat keeps the coat chosen by the other.
    hall->setAvatarItem(HAT, recordOfClass(HAT, 0));
    EXPECT_EQ(stored(COAT), coat);
}

TEST_F(AvatarRenderTest, OneIdleLoopStandsEverySixSecondsAndSpeaksASecondLater) {
    AvatarRender* avatar = AvatarRender::create();
    // The owner starts the loop itself, and entering the scene starts it again.
    avatar->playActorStandAnimation();
    plainScene()->addChild(avatar);
    // Two starts must leave one action; a second loop beside the first would add plays to those
    // counted below.
    EXPECT_EQ(avatar->getNumberOfRunningActions(), 1u);

    // Looked up by tag each time, because a finished timeline leaves the node and the lookup then
    // gives nullptr.
    auto timeline = [avatar] {
        return dynamic_cast<engine::ActionTimeline*>(
            avatar->getAnimationNode()->getActionByTag(AvatarRender::TAG_TIMELINE));
    };
    std::vector<std::pair<double, int>> plays;  // (time, start frame)
    // Taken before the first step, so a timeline already on the node is not counted as a play.
    engine::ActionTimeline* last = timeline();
    int lastStart = last != nullptr ? last->getStartFrame() : -1;
    // Ends after the play due at 12 s and well before the next stand at 17 s.
    while (now() < 12.5) {
        step();
        engine::ActionTimeline* current = timeline();
        // A play shows as another timeline object or as another start frame on the same one. After
        // a gap last is nullptr, so the next play counts whatever its start frame.
        if (current != nullptr && (current != last || current->getStartFrame() != lastStart)) {
            plays.emplace_back(now(), current->getStartFrame());
        }
        last = current;
        lastStart = current != nullptr ? current->getStartFrame() : -1;
        EXPECT_LE(avatar->getAnimationNode()->getNumberOfRunningActions(), 1u);
    }
    // Needs the speech begun at 12 s to be still on the node at 12.5 s, as the lookup must return
    // a timeline here.
    const int stand = timeline()->getAnimationInfo(AvatarRender::ANIMATION_STAND).startIndex;
    const int speak = timeline()->getAnimationInfo(AvatarRender::ANIMATION_SPEAK).startIndex;
    // Stops on any other count, since the loop below indexes four entries.
    ASSERT_EQ(plays.size(), 4u);
    // Stand comes 5 s into each round and speech 1 s later, where the next round begins: 5, 6,
    // then 6 + 5 = 11 and 12.
    const double expected[4] = {5, 6, 11, 12};
    const int starts[4] = {stand, speak, stand, speak};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(plays[i].first, expected[i], 3.0 / 60) << i;
        EXPECT_EQ(plays[i].second, starts[i]) << i;
    }
    EXPECT_FALSE(timeline()->isLooping());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

// Counted from the avatar's entry, the speech runs from 3 s to 4 s. The checks come at 3 + 2.5 =
// 5.5 s and at 5.5 + 3.6 = 9.1 s, just after the new stand due at 4 + 5 = 9 s.
TEST_F(AvatarRenderTest, SpeakingLoopsForASecondThenTheIdleLoopStartsAgain) {
    AvatarRender* avatar = addAvatar();
    advance(3.0);
    avatar->playActorSpeakAnimation();
    auto* timeline = dynamic_cast<engine::ActionTimeline*>(
        avatar->getAnimationNode()->getActionByTag(AvatarRender::TAG_TIMELINE));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_EQ(timeline->getStartFrame(),
              timeline->getAnimationInfo(AvatarRender::ANIMATION_SPEAK).startIndex);
    // No stand from the old loop cuts the speech short (it would have come at 5 s).
    advance(2.5);
    // The one action on the avatar is the restarted loop, still waiting, while the animation node
    // has nothing to play.
    EXPECT_EQ(avatar->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(avatar->getAnimationNode()->getNumberOfRunningActions(), 0u);
    // The new loop stands 5 s after the speech ended.
    advance(3.6);
    auto* stand = dynamic_cast<engine::ActionTimeline*>(
        avatar->getAnimationNode()->getActionByTag(AvatarRender::TAG_TIMELINE));
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->getStartFrame(),
              stand->getAnimationInfo(AvatarRender::ANIMATION_STAND).startIndex);
}

}  // namespace
