// Frame animations: the Animate action shows each frame for its delay; the cache finds
// animations by name.
#include "engine/Animation.h"

#include "AnimTestSupport.h"
#include "engine/Sprite.h"

using engine::Animate;
using engine::Animation;
using engine::AnimationCache;
using engine::SpriteFrameCache;

namespace {

class AnimateTest : public animtest::AnimTest {};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndStopsOnTheLast) {
    auto* frames = SpriteFrameCache::getInstance();
    // The frames below are looked up by name in this sheet, so nothing after this line can work
    // without it.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheets/items.plist"));
    Animation* animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithName("fish_ani_zengyi_01.png"));
    EXPECT_TRUE(animation->addSpriteFrameWithName("fish_ani_zengyi_02.png"));
    EXPECT_TRUE(animation->addSpriteFrameWithName("shared.png"));
    animation->setDelayPerUnit(0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);

    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("fish_ani_zengyi_01.png");
    ASSERT_NE(sprite, nullptr);
    scene_->addChild(sprite);
    // Held by the test: a finished action leaves the manager and would be freed.
    engine::RefPtr<Animate> animate(Animate::create(animation));
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate.get());

    // Times passed to advanceTo count from the start of the test, not from the previous call. The
    // action's clock runs one frame behind them, so each check falls mid-way through a 0.1 s
    // frame, where that lag cannot change the index.
    advanceTo(0.05);
    EXPECT_EQ(animate->getCurrentFrameIndex(), 0);
    advanceTo(0.15);
    EXPECT_EQ(animate->getCurrentFrameIndex(), 1);
    // The rotated 30 x 20 frame shows at its own size.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 20));
    advanceTo(0.25);
    EXPECT_EQ(animate->getCurrentFrameIndex(), 2);
    advanceTo(0.5);
    EXPECT_TRUE(animate->isDone());
    // The sprite keeps the last frame, shared.png, after the action is done; it does not go back
    // to the first.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(14, 14));
}

TEST_F(AnimateTest, CacheFindsAnimationsByNameAndNothingElse) {
    auto* cache = AnimationCache::getInstance();
    // SetUp empties the caches, so a name left by another test cannot be found here.
    EXPECT_EQ(cache->getAnimation("ANI_ZENGYI"), nullptr);
    // An animation without frames is enough, as only the lookup by name is tested.
    Animation* animation = Animation::create({}, 0.1f);
    cache->addAnimation(animation, "ANI_ZENGYI");
    EXPECT_EQ(cache->getAnimation("ANI_ZENGYI"), animation);
    cache->removeAnimation("ANI_ZENGYI");
    EXPECT_EQ(cache->getAnimation("ANI_ZENGYI"), nullptr);

    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // Clears earlier log lines so that the check below can only match the lookup that follows.
    harness_->logs().clear();
    // This test loads no sheet, so the name is unknown: the call returns false and logs the
    // frame's name.
    EXPECT_FALSE(animation->addSpriteFrameWithName("fish_ani_jianyi_01.png"));
    EXPECT_TRUE(harness_->logs().contains("missing frame \"fish_ani_jianyi_01.png\""));
}

}  // namespace
