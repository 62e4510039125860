// Item widgets on a headless stage: picking up, flying home or off the screen, the target
// tests, the flights into and onto targets, the work phase and the owner's switches.
#include <gtest/gtest.h>

#include "Input/CTouchManager.h"
#include "ItemsEnvironment.h"
#include "engine/ActionTimeline.h"
#include "engine/AudioEngine.h"
#include "engine/StrictContent.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "engine/ui/ImageView.h"

using engine::Vec2;

namespace {

// Fixture items (tests/fixtures/items/config/Item.json).
constexpr int ITEM_QUICK_TRIGGER = 10;  // picture, trigger type 0 without flight
constexpr int ITEM_FLYING = 11;         // picture, trigger type 0 with flight
constexpr int ITEM_COUNTING = 12;       // picture, trigger type 1
constexpr int ITEM_POINT_CONTACT = 13;  // picture, trigger type 0, collision type 1
constexpr int ITEM_BLOCK = 14;          // picture, trigger type 1, block name "Img_Block"
constexpr int ITEM_OWN_IMAGE = 15;      // picture with its own Image
constexpr int ITEM_HELD_SOUND = 16;     // picture, held sound 253
constexpr int ITEM_TAPPED = 20;         // animated, trigger type 2, gesture 0
constexpr int ITEM_STROKED = 21;        // animated, trigger type 2, gesture 1
constexpr int ITEM_STROKED_TOO = 22;    // animated, trigger type 2, gesture 2
constexpr int ITEM_DRAGGED_ALONG = 23;  // animated, trigger type 1
// Its record points at animation 999, which cannot be found; the log line checked below names that
// number.
constexpr int ITEM_UNKNOWN_ANIMATION = 24;

class ItemWidgetTest : public ItemStageTest {};

TEST_F(ItemWidgetTest, PickUpPutsTheItemOnTopAtItsHeldScale) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER);
    ASSERT_NE(item, nullptr);
    // Both scales come from the item's record, and differ so that the pick-up below has something
    // to change.
    EXPECT_FLOAT_EQ(item->getDefaultScale(), 0.9f);
    EXPECT_FLOAT_EQ(item->heldScale, 1.2f);
    EXPECT_EQ(item->getDefaultPosition(), Vec2(150, 150));
    // The placeholder only carries the picture.
    EXPECT_EQ(item->getPlaceholder()->getOpacity(), 0);
    EXPECT_EQ(item->getRender()->getOpacity(), 255);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    // Set before the pick-up, because that is when the placeholder takes this order.
    item->heldZOrder = 100;
    pickUp(item);
    harness().move({300, 520});
    // Scaled up to the held scale in 0.3 s.
    harness().advance(0.3);
    EXPECT_TRUE(item->isPickedUp);
    EXPECT_EQ(item->getPlaceholder()->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(item->getPlaceholder()->getScale(), 1.2f);
    // pickUp() presses at the item's centre, so there is no grab offset and the item's position
    // equals the finger's.
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(300, 520));
    EXPECT_EQ(events_.names, (std::vector<std::string>{"touch"}));
}

TEST_F(ItemWidgetTest, AReleaseAwayFromTargetsFliesHomeAndEndsExactlyAtTheDefaults) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER);
    // Unlike the record's stand scale of 0.9, so the end of the flight shows which of the two
    // values wins.
    item->setDefaultScale(0.75f);
    item->setDefaultZOrder(4);
    item->heldZOrder = 100;
    pickUp(item);
    harness().move({150, 550});
    harness().release({150, 550});
    EXPECT_EQ(events_.names, (std::vector<std::string>{"touch", "release"}));
    // 400 points at 1000 points per second.
    harness().advance(0.3);
    // After 0.3 s about 300 of the 400 points are flown, which puts the item near y = 250.
    EXPECT_GT(item->getPlaceholder()->getPositionY(), 200);
    EXPECT_EQ(item->getPlaceholder()->getLocalZOrder(), 100);
    harness().advance(0.15);
    EXPECT_NEAR(item->getPlaceholder()->getPositionY(), 150, 0.5);
    // Reaching home is not the end: the item counts as picked up until the scale after the flight
    // is done as well.
    EXPECT_TRUE(item->isPickedUp);
    // Then the 0.3 s scale to the record's stand scale, then the defaults.
    harness().advance(0.4);
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
    EXPECT_EQ(item->getPlaceholder()->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(item->getPlaceholder()->getScale(), 0.75f);
    EXPECT_FALSE(item->isPickedUp);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ItemWidgetTest, AFinishedItemFliesOffToTheLeftAndEndsHidden) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER);
    // The flag is read when the item is let go: it sends the item off the screen instead of home.
    item->isFinished = true;
    pickUp(item);
    harness().move({400, 300});
    harness().release({400, 300});
    // Touches go off with the release, so the item cannot be caught again in flight.
    EXPECT_FALSE(item->isEnabled());
    // 1360 points to x = -960.
    harness().advance(1.0);
    // At 1000 points per second the item is near x = -600 by now and still flying; the whole way
    // takes 1.36 s.
    EXPECT_TRUE(item->getPlaceholder()->isVisible());
    harness().advance(0.8);
    EXPECT_NEAR(item->getPlaceholder()->getPositionX(), -WINDOW_WIDTH, 0.5);
    EXPECT_NEAR(item->getPlaceholder()->getPositionY(), 300, 0.5);
    EXPECT_FALSE(item->getPlaceholder()->isVisible());
}

TEST_F(ItemWidgetTest, CountingTriggersLowerTheTargetTagOncePerMove) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_COUNTING);
    engine::Node* target = node("Panel_Target");
    // The numbers below rest on the fixture's tag of 3, so a changed layout should stop the test
    // here.
    ASSERT_EQ(target->getTag(), 3);
    item->setTargetWidget(target);
    pickUp(item);
    for (int i = 0; i < 6; ++i) {
        // Six moves, from x = 650 to x = 700, all over the target. The first three take the tag
        // from 3 to 0 and the others find nothing left to lower.
        harness().move({650.0f + 10 * i, 200});
    }
    EXPECT_EQ(events_.count("trigger"), 3);
    EXPECT_EQ(target->getTag(), 0);
    harness().release({700, 200});
    // Letting go over a used-up target does not trigger it once more.
    EXPECT_EQ(events_.count("trigger"), 3);
    EXPECT_EQ(events_.count("release"), 1);
}

TEST_F(ItemWidgetTest, ATargetWithTagZeroIsNeverHit) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_COUNTING);
    item->setTargetWidget(node("Panel_Target0"));
    pickUp(item);
    for (int i = 0; i < 4; ++i) {
        harness().move({675.0f + 5 * i, 475});
    }
    EXPECT_EQ(events_.count("trigger"), 0);
    // -1 means that the item touches no target; one with tag 0 is not even recorded as collided.
    EXPECT_EQ(item->getCollidedIndex(), -1);
}

TEST_F(ItemWidgetTest, BlockNameRulesDecideWhichPartTouchesWhichArea) {
    ItemWidget* item = makeItem("Img_ItemBlock", ITEM_NORMAL, ITEM_BLOCK);
    // The item's contact is its "Img_Block" child, 40 points up and right of its centre.
    const Vec2 blockOffset(40, 40);
    struct Case {
        const char* target;
        Vec2 blockAt;
        bool hit;
    } cases[] = {
        // "Panel_Block" but no "Img_Block" in the target: never hit.
        {"Panel_Sealed", {425, 495}, false},
        // "Panel_Block" and "Img_Block": only that child's area counts.
        {"Panel_Gate", {380, 130}, false},
        {"Panel_Gate", {475, 225}, true},
        // No "Panel_Block": the whole target.
        {"Panel_Open", {790, 430}, true},
        // The placeholder overlaps the open target, its block does not.
        {"Panel_Open", {940, 650}, false},
    };
    for (const Case& c : cases) {
        events_.names.clear();
        // The item is shared by all the cases, so the earlier panel is dropped to let each case
        // test its own.
        item->clearTargets();
        // A tag well above zero, so that a case expecting no hit proves the area rule and not a
        // used-up target.
        node(c.target)->setTag(10);
        item->setTargetWidget(node(c.target));
        pickUp(item);
        // blockAt is where the block should be, and the finger holds the item's centre: for the
        // block to be at (475, 225) the finger goes to (435, 185).
        harness().move(c.blockAt - blockOffset);
        EXPECT_EQ(events_.count("trigger"), c.hit ? 1 : 0) << c.target << " " << c.blockAt.x;
        harness().release(c.blockAt - blockOffset);
        // Time to fly home and scale back, since the next round picks the same item up again.
        harness().advance(2.0);
    }
}

TEST_F(ItemWidgetTest, CollisionTypeOneTriggersOnlyWhenThePositionPointEnters) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_POINT_CONTACT);
    item->setTargetWidget(node("Panel_Target"));
    pickUp(item);
    // The item's right half lies on the target, its centre does not.
    harness().move({570, 200});
    EXPECT_EQ(events_.count("trigger"), 0);
    // The target's left edge lies between x = 570 and x = 605, so this is the first move that
    // brings the centre inside.
    harness().move({605, 200});
    // Without a flight the trigger and the finish both come within the move itself, while the
    // finger is still down.
    EXPECT_EQ(events_.names, (std::vector<std::string>{"touch", "trigger", "finish"}));
    // A quick trigger goes home with touches off for a second.
    EXPECT_FALSE(item->isEnabled());
    harness().release({605, 200});
    // The item switched its touches off when it triggered, so lifting the finger is no longer
    // reported.
    EXPECT_EQ(events_.count("release"), 0);
    // Just past the second during which touches are off, and long enough to be home.
    harness().advance(1.05);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
}

TEST_F(ItemWidgetTest, AFlyingTriggerEndsInTheTargetCentreAndHidden) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_FLYING);
    item->setTargetWidget(node("Panel_Target"));
    pickUp(item);
    harness().move({590, 120});
    EXPECT_FALSE(item->isEnabled());
    // Contact only starts the flight. The trigger is reported on arrival, so an owner must not
    // expect it during the move.
    EXPECT_EQ(events_.count("trigger"), 0);
    // The way is 110 across and 80 up, about 136 points, so half a second is ample.
    harness().advance(0.5);
    // Aimed at the centre of the corner-anchored target.
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(700, 200));
    EXPECT_FALSE(item->getPlaceholder()->isVisible());
    EXPECT_EQ(events_.names, (std::vector<std::string>{"touch", "trigger", "finish"}));
    // The item is hidden through its placeholder's visibility; the picture itself is left opaque
    // for when it is shown again.
    EXPECT_EQ(item->getRender()->getOpacity(), 255);
    harness().advance(2.0);
    // No flight home follows: the item stays hidden until its owner brings it back.
    EXPECT_FALSE(item->getPlaceholder()->isVisible());
}

TEST_F(ItemWidgetTest, HeldAndIdlePicturesSwapWithTheirSizes) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER, "imgs/item_idle.png",
                                "imgs/item_held.png");
    auto* picture = dynamic_cast<engine::ui::ImageView*>(item->getRender());
    // Items with a picture are rendered by an ImageView, which the checks below need.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextureFile(), "imgs/item_idle.png");
    pickUp(item);
    EXPECT_EQ(picture->getTextureFile(), "imgs/item_held.png");
    // The two pictures differ in size, 120x80 held and 100x100 idle, so a swap that kept the old
    // size would show the new picture stretched.
    EXPECT_EQ(picture->getContentSize(), engine::Size(120, 80));
    harness().release(centreOf(item));
    EXPECT_EQ(picture->getTextureFile(), "imgs/item_idle.png");
    EXPECT_EQ(picture->getContentSize(), engine::Size(100, 100));

    // A record's own picture is preferred over the idle picture.
    ItemWidget* own = makeItem("Img_ItemBlock", ITEM_NORMAL, ITEM_OWN_IMAGE, "imgs/item_held.png");
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(own->getRender())->getTextureFile(),
              "imgs/item_idle.png");
}

TEST_F(ItemWidgetTest, TheHeldSoundLoopsWhileHeldAndStopsAtHome) {
    using Kind = engine::RecordingAudioBackend::Kind;
    // The headless stage plays into a recording backend, whose events and running effects can be
    // asked for.
    auto* audio = dynamic_cast<engine::RecordingAudioBackend*>(
        engine::AudioEngine::getInstance()->getBackend());
    ASSERT_NE(audio, nullptr);
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_HELD_SOUND);
    // Drops anything played while the item was made, so that the pick-up alone is counted.
    audio->clearEvents();
    pickUp(item);
    auto plays = audio->eventsOf(Kind::EFFECT_PLAY, "sfx_253.ogg");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    harness().move({300, 500});
    harness().release({300, 500});
    // Still sounding right after the release, as the item is only on its way. The same handle
    // shows that the loop was not started anew.
    EXPECT_EQ(audio->activeEffects(), (std::vector<unsigned>{plays[0].handle}));
    // About 381 points home take 0.38 s and the scale after it 0.3 s, so the item has been home
    // for a while.
    harness().advance(1.0);
    EXPECT_TRUE(audio->activeEffects().empty());
}

TEST_F(ItemWidgetTest, ANonDraggableItemReportsATapAndNeverMoves) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER);
    item->isDraggable = false;
    // The drag and the tap each end in one click, and neither gives a touch or release event.
    harness().drag(centreOf(item), {170, 160}, 3);
    harness().tap(centreOf(item));
    harness().advance(1.0);
    EXPECT_EQ(events_.names, (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
    EXPECT_FALSE(item->isPickedUp);
}

TEST_F(ItemWidgetTest, ResetLeavesTheItemUntouchableUntilEnabled) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_FLYING);
    item->setTargetWidget(node("Panel_Target"));
    // Set so that the reset below has a raised flag to clear.
    item->isFinished = true;
    pickUp(item);
    harness().move({650, 150});
    harness().advance(1.0);
    // reset() has to undo a hidden item, so the test stops if the flight did not end that way.
    ASSERT_FALSE(item->getPlaceholder()->isVisible());

    item->reset();
    EXPECT_TRUE(item->getPlaceholder()->isVisible());
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
    EXPECT_FLOAT_EQ(item->getPlaceholder()->getScale(), item->getDefaultScale());
    EXPECT_TRUE(item->getTargets().empty());
    EXPECT_FALSE(item->isFinished);
    events_.names.clear();
    // reset() puts everything back except the touches: the item is visible and at home, yet a tap
    // on it goes unheard.
    harness().tap(centreOf(item));
    EXPECT_TRUE(events_.names.empty());

    item->setEnabled(true);
    harness().tap(centreOf(item));
    // The same tap is now a short pick-up. Nothing triggers, because reset() also emptied the
    // targets.
    EXPECT_EQ(events_.names, (std::vector<std::string>{"touch", "release"}));
}

TEST_F(ItemWidgetTest, ALockedItemIgnoresTouches) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_QUICK_TRIGGER);
    item->isLocked = true;
    harness().drag(centreOf(item), {300, 500}, 3);
    // Not even "touch" is reported, unlike for an item that merely cannot be dragged.
    EXPECT_TRUE(events_.names.empty());
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
}

TEST_F(ItemWidgetTest, DraggingAlongPlaysTheDragAnimationAfterTheTouchAnimation) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_DRAGGED_ALONG);
    engine::ActionTimeline* timeline = item->getTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTag(), ItemWidget::TIMELINE_TAG);
    pickUp(item);
    // "aniTouch" covers frames 30 to 39 in the fixture. A range is checked because the press may
    // already have played a few frames.
    EXPECT_GE(timeline->getCurrentFrame(), 30);
    EXPECT_LE(timeline->getCurrentFrame(), 39);
    harness().advance(0.5);
    // "aniDraging" loops over frames 40..49.
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_GE(timeline->getCurrentFrame(), 40);
    EXPECT_LE(timeline->getCurrentFrame(), 49);
    harness().release(centreOf(item));
    harness().advance(0.05);
    // The release cuts the drag loop off and moves on to "aniRelease" at frames 50 to 59.
    EXPECT_GE(timeline->getCurrentFrame(), 50);
    EXPECT_LE(timeline->getCurrentFrame(), 59);
}

TEST_F(ItemWidgetTest, AnItemWhoseAnimationIsMissingIsBuiltInertAndSaysSo) {
    harness().logs().clear();
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_UNKNOWN_ANIMATION);
    ASSERT_NE(item, nullptr);
    // The factory still returns the widget, but without render node and touch manager. Code that
    // uses either must allow for null.
    EXPECT_EQ(item->getRender(), nullptr);
    EXPECT_EQ(item->getTouchManager(), nullptr);
    EXPECT_TRUE(harness().logs().containsFragment("animation 999"));
    // Touches still carry it home without an animation.
    harness().drag(centreOf(item), {300, 500}, 3);
    harness().advance(1.0);
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
}

// --- Work phase -------------------------------------------------------------------------

TEST_F(ItemWidgetTest, LandingOnATargetStartsTheWorkPhaseWithTheHint) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_TAPPED);
    ASSERT_NE(item->getTipsNode(), nullptr);
    // The hint is made together with the item but stays hidden until there is something to do on a
    // target.
    EXPECT_FALSE(item->getTipsNode()->isVisible());
    // The hint sits at "Img_Dot_Tips" of the item's animation.
    EXPECT_EQ(item->getTipsNode()->getPosition(), Vec2(30, 40));
    // Two inputs take turns: the widget's own touches carry the item, and the touch manager hears
    // taps and strokes once it has landed.
    EXPECT_FALSE(item->getTouchManager()->isListening());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);

    landOn(item, node("Panel_Centre"));
    // Flown onto the target's position, at its scale.
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(700, 200));
    // Panel_Centre is scaled by 1.5, and the landed item takes that scale over from its held one.
    EXPECT_FLOAT_EQ(item->getPlaceholder()->getScale(), 1.5f);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->getTouchManager()->isListening());
    EXPECT_TRUE(item->getTipsNode()->isVisible());
    // The resting animation has run out by now; the item stands still while the hint asks for a
    // tap.
    EXPECT_FALSE(item->getTimeline()->isPlaying());
    EXPECT_TRUE(harness().logs().contains("Action_TriggerStand=aniTriggerStand"));
}

TEST_F(ItemWidgetTest, TypeTwoWithTagThreeTakesThreeHitsWithTheHintBetween) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_TAPPED);
    engine::Node* target = node("Panel_Centre");
    ASSERT_EQ(target->getTag(), 3);
    landOn(item, target);

    for (int hit = 1; hit <= 3; ++hit) {
        // The wait of 0.25 s ends inside the hit animation, which is what lets the next checks see
        // the hint hidden and the hit playing.
        tapAndWait({700, 200});
        EXPECT_EQ(events_.count("hitBegan"), hit);
        EXPECT_FALSE(item->getTipsNode()->isVisible());
        EXPECT_TRUE(item->isHitPlaying());
        waitForHitEnd();
        EXPECT_EQ(events_.count("hit"), hit);
        EXPECT_EQ(events_.count("hitEnd"), hit);
        // Each hit lowers the target's tag by one: 2, 1, then 0.
        EXPECT_EQ(target->getTag(), 3 - hit);
        EXPECT_FALSE(item->isHitPlaying());
        // The hint returns after the first and second hit, but not after the third, as no work is
        // left.
        EXPECT_EQ(item->getTipsNode()->isVisible(), hit < 3) << hit;
    }
    EXPECT_EQ(events_.count("finish"), 1);
    // The lock keeps the item from being picked up again after it has flown home.
    EXPECT_TRUE(item->isLocked);
    EXPECT_FALSE(item->getTouchManager()->isListening());
    // The finish comes after the last "hitEnd", so an owner can rely on the hit having been played
    // out.
    EXPECT_EQ(events_.names.back(), "finish");
    // Home again.
    harness().advance(1.5);
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
    // Nothing more is taken.
    tapAndWait({700, 200});
    // One tap where the item worked and one where it now rests: neither the touch manager nor the
    // item itself may react.
    tapAndWait({150, 150});
    EXPECT_EQ(events_.count("hitBegan"), 3);
}

// A child taps faster than the hit plays: a tap during the landing or during a hit waits
// for it and then hits, a double click counts as two taps, and taps beyond what the target
// still takes are dropped.
TEST_F(ItemWidgetTest, QuickTapsWaitForTheRunningAnimationUpToTheTag) {
    struct Case {
        const char* name;
        double tapGapSeconds;
        int taps;
    } cases[] = {
        {"a tap every 0.5 s, the first during the landing", 0.5, 5},
        {"a tap every 0.1 s: two double clicks", 0.1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The counts below are absolute, so the previous case's events have to go.
        events_.names.clear();
        ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_TAPPED);
        engine::Node* target = node("Panel_Centre");
        ASSERT_EQ(target->getTag(), 3);
        // These are the steps of landOn() without its closing wait, which would let the landing
        // finish before the first tap.
        item->setTargetWidget(target);
        pickUp(item);
        harness().advance(0.4);
        harness().move({700, 200});
        harness().release({700, 200});
        // The first tap comes while the item lands.
        for (int tap = 0; tap < c.taps; ++tap) {
            harness().tap(Vec2(700, 200));
            // With a gap of 0.1 s all four taps arrive within 0.4 s, far quicker than three hits
            // can play, so most have to be remembered.
            harness().advance(c.tapGapSeconds);
        }
        // Gives the waiting hits time to play out one after another.
        harness().advance(4.0);
        // Five or four taps still make three hits, because the target's tag was 3.
        EXPECT_EQ(events_.count("hitBegan"), 3);
        EXPECT_EQ(events_.count("hit"), 3);
        EXPECT_EQ(target->getTag(), 0);
        EXPECT_EQ(events_.count("finish"), 1);
        EXPECT_FALSE(item->getTouchManager()->isListening());
    }
}

TEST_F(ItemWidgetTest, GestureIdDecidesWhetherTapsOrStrokesHit) {
    struct Case {
        int itemId;
        bool tapHits;
        bool strokeHits;
    } cases[] = {
        {ITEM_TAPPED, true, false},
        {ITEM_STROKED, false, true},
        {ITEM_STROKED_TOO, false, true},
    };
    for (const Case& c : cases) {
        // A fresh stage per item.
        TearDown();
        SetUp();
        events_.names.clear();
        ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, c.itemId);
        // Two hits at most are tried on it, so with a tag of 5 a missing hit is due to the gesture
        // and not to a finished target.
        node("Panel_Target")->setTag(5);
        landOn(item, node("Panel_Target"));
        // Read after the landing, so the tap meets the item where it now lies.
        const Vec2 onItem = centreOf(item);
        tapAndWait(onItem);
        waitForHitEnd();
        EXPECT_EQ(events_.count("hit"), c.tapHits ? 1 : 0) << c.itemId;
        // Any stroke, even one that matches no template, is a stroke.
        events_.names.clear();
        harness().press({100, 540});
        // The zigzag runs between x = 100 and x = 300, well away from the landed item: strokes
        // count anywhere on the stage, not just on the item.
        for (const Vec2& p : {Vec2(150, 340), Vec2(200, 490), Vec2(250, 340), Vec2(300, 540)}) {
            harness().move(p);
        }
        harness().advance(0.2);
        harness().release({300, 540});
        waitForHitEnd();
        EXPECT_EQ(events_.count("hit"), c.strokeHits ? 1 : 0) << c.itemId;
    }
}

TEST_F(ItemWidgetTest, ChangingTheTargetLandsOnItHalfASecondLater) {
    ItemWidget* item = makeItem("Img_Item", ITEM_NORMAL, ITEM_TAPPED);
    item->setTargetWidget(node("Panel_Open"));
    item->changeTargetWidget(node("Panel_Centre"));
    // The new target replaces the list instead of joining it, and does so at once, before the item
    // moves.
    EXPECT_EQ(item->getTargets(), (std::vector<engine::Node*>{node("Panel_Centre")}));
    // Just short of the half second, so the item must still be at home.
    harness().advance(0.45);
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(150, 150));
    // The remaining delay and about 552 points at 1000 per second take some 0.6 s; the rest is
    // left for the landing animation.
    harness().advance(1.5);
    EXPECT_EQ(item->getPlaceholder()->getPosition(), Vec2(700, 200));
    EXPECT_TRUE(item->getTouchManager()->isListening());
}

}  // namespace
