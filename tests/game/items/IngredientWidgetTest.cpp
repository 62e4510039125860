// Ingredient widgets: the factory's classes, bursts at the points that exist, streams
// between both points, and one particle per hit.
#include <gtest/gtest.h>

#include <typeinfo>

#include "GUI/Item/OilWidget.h"
#include "GUI/Item/SaltWidget.h"
#include "GUI/Item/SesameWidget.h"
#include "GUI/Item/WaterWidget.h"
#include "GUI/Item/YeastWidget.h"
#include "ItemsEnvironment.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"

using engine::Vec2;

namespace {

// The constants here are record ids, handed to makeItem() as itemId. They are separate from kinds
// such as ITEM_WATER, which choose the widget class, so each test passes both.
constexpr int ITEM_WATER_STREAM = 31;  // both points
constexpr int ITEM_SESAME_BURST = 32;  // only "Img_Dot_2", at (25, -35)
constexpr int ITEM_YEAST_NO_POINTS = 33;
constexpr int ITEM_OIL_STREAM = 34;  // both points
constexpr int ITEM_SALT_BURST = 35;  // only "Img_Dot_2"

class IngredientWidgetTest : public ItemStageTest {
  protected:
    // Lands the item on a target wanting `hits` hits.
    ItemWidget* ready(int kind, int itemId, int hits) {
        // The tag is set before landOn(), since it says how many hits the target still takes and a
        // landed item starts working at once. The returned item is already in its work phase and
        // ready for a tap.
        ItemWidget* item = makeItem("Img_Item", kind, itemId);
        engine::Node* target = node("Panel_Target");
        target->setTag(hits);
        landOn(item, target);
        return item;
    }
    // Taps the item and steps until its hit frame has played.
    void hitOnce(ItemWidget* item) {
        // Counts from the hits so far, so the helper also works for a second hit or after a case
        // whose events were not cleared.
        int before = events_.count("hit");
        harness().tap(centreOf(item));
        // Steps one frame at a time and stops at the hit, so the waits that follow in a test are
        // measured from the hit frame. The limit of 120 steps turns a hit that does not come into
        // a failure instead of an endless loop.
        for (int frame = 0; frame < 120 && events_.count("hit") == before; ++frame) {
            harness().step();
        }
        ASSERT_EQ(events_.count("hit"), before + 1);
    }
};

TEST_F(IngredientWidgetTest, TheFactoryMakesTheClassOfEachKindOwnedByItsPlaceholder) {
    // Holding the type by reference is fine here: the objects typeid yields live until the program
    // ends.
    struct Case {
        int kind;
        const std::type_info& type;
    } cases[] = {
        {ITEM_NORMAL, typeid(ItemWidget)},   {ITEM_WATER, typeid(WaterWidget)},
        {ITEM_SESAME, typeid(SesameWidget)}, {ITEM_YEAST, typeid(YeastWidget)},
        {ITEM_OIL, typeid(OilWidget)},       {ITEM_SALT, typeid(SaltWidget)},
    };
    for (const Case& c : cases) {
        // The item id stays the same in every round, so a difference in class can come from the
        // kind alone.
        ItemWidget* item = makeItem("Img_Item", c.kind, ITEM_OIL_STREAM);
        ASSERT_NE(item, nullptr);
        // Compares the exact dynamic type, so a plain ItemWidget made for ITEM_WATER fails
        // although a WaterWidget could be used as one.
        EXPECT_EQ(typeid(*item), c.type) << c.kind;
        EXPECT_EQ(item->getParent(), item->getPlaceholder());
        // Past the end of the frame it is still there (the sanitizer sees a freed one).
        harness().step();
        EXPECT_EQ(item->getItemKind(), c.kind);
    }
}

// The stations keep the factory's widgets by raw pointers: what no placeholder owns is
// never handed out.
TEST_F(IngredientWidgetTest, NoPlaceholderOrNoItemRecordMakesNothing) {
    struct Case {
        const char* placeholder;
        int itemId;
        const char* line;
    } cases[] = {
        {nullptr, ITEM_OIL_STREAM, "item 34 has no placeholder"},
        {"Img_Item", 9999, "no item record 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this a line logged by the previous case could satisfy the check below.
        harness().logs().clear();
        auto* holder =
            c.placeholder ? dynamic_cast<engine::ui::Widget*>(node(c.placeholder)) : nullptr;
        size_t children = holder ? holder->getChildrenCount() : 0;
        // Calls the factory directly because makeItem() takes the placeholder's name as a string
        // and cannot express "no name at all".
        EXPECT_EQ(ItemFactory::getInstance()->create(holder, ITEM_OIL, c.itemId), nullptr);
        EXPECT_TRUE(harness().logs().containsFragment(c.line));
        if (holder) {
            // A refused item must not leave a half-built child behind in the placeholder.
            EXPECT_EQ(holder->getChildrenCount(), children);
        }
    }
}

TEST_F(IngredientWidgetTest, ABurstItemWithOnlyTheSecondPointBurstsOnceThere) {
    struct Case {
        int kind;
        int itemId;
        const char* file;
    } cases[] = {
        {ITEM_SALT, ITEM_SALT_BURST, "particle/effect_shatang.plist"},
        {ITEM_SESAME, ITEM_SESAME_BURST, "particle/effect_zhima.plist"},
    };
    for (const Case& c : cases) {
        // Rebuilds the stage so the second kind starts with an empty placeholder and a target at
        // its fixture state.
        TearDown();
        SetUp();
        ItemWidget* item = ready(c.kind, c.itemId, 1);
        hitOnce(item);
        engine::Node* render = item->getRender();
        harness().advance(0.05);
        // The burst comes a little after the hit: nothing yet at 0.05 s, one particle by 0.12 s.
        EXPECT_TRUE(particlesIn(render, c.file).empty()) << c.file;
        harness().advance(0.07);
        auto particles = particlesIn(render, c.file);
        ASSERT_EQ(particles.size(), 1u) << c.file;
        EXPECT_EQ(particles[0]->getPosition(), Vec2(25, -35));
        EXPECT_EQ(particles[0]->getLocalZOrder(), 1);
        EXPECT_TRUE(particles[0]->isVisible());
        harness().advance(0.5);
        // Hidden, and kept.
        EXPECT_FALSE(particles[0]->isVisible());
        // The finished particle stays a child of the render node, which is also why particles[0]
        // can still be read here.
        EXPECT_EQ(particlesIn(render, c.file).size(), 1u);
        // The absent first point is an accepted layout and must not be counted as missing content.
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
    }
}

TEST_F(IngredientWidgetTest, AStreamRunsFromTheFirstPointToTheSecond) {
    ItemWidget* item = ready(ITEM_WATER, ITEM_WATER_STREAM, 1);
    hitOnce(item);
    engine::Node* render = item->getRender();
    const char* file = "animation/effect/effect_shui.plist";
    harness().advance(0.15);
    EXPECT_TRUE(particlesIn(render, file).empty());
    harness().advance(0.07);
    auto particles = particlesIn(render, file);
    ASSERT_EQ(particles.size(), 1u);
    // The particle is already under way when it is first seen. From (-20, 30) to (20, -30) in 2.0
    // s it covers 40 across and 60 down, so the tolerances of 1.0 and 1.5 each allow about 0.05 s
    // of even movement.
    EXPECT_NEAR(particles[0]->getPosition().x, -20, 1.0);
    EXPECT_NEAR(particles[0]->getPosition().y, 30, 1.5);
    harness().advance(1.0);
    // 1.22 s after the hit the stream is still running; one second later it has arrived and is
    // hidden.
    EXPECT_TRUE(particles[0]->isVisible());
    // The water stream moves for 2.0 s.
    harness().advance(1.0);
    EXPECT_EQ(particles[0]->getPosition(), Vec2(20, -30));
    EXPECT_FALSE(particles[0]->isVisible());
    EXPECT_EQ(events_.count("finish"), 1);
}

TEST_F(IngredientWidgetTest, AStreamItemWithoutItsPointsStillReportsTheHit) {
    // With neither point there is nowhere to start a stream, yet the hit and the finish must be
    // reported or the owner would wait for them in vain.
    ItemWidget* item = ready(ITEM_YEAST, ITEM_YEAST_NO_POINTS, 1);
    hitOnce(item);
    harness().advance(1.0);
    EXPECT_EQ(events_.count("hit"), 1);
    EXPECT_EQ(events_.count("finish"), 1);
    EXPECT_TRUE(particlesIn(item->getRender(), "particle/effect_jiaomufen.plist").empty());
}

TEST_F(IngredientWidgetTest, EveryHitStartsItsOwnParticle) {
    ItemWidget* item = ready(ITEM_OIL, ITEM_OIL_STREAM, 2);
    const char* file = "particle/effect_you.plist";
    hitOnce(item);
    // Lets the first hit play to its end, so the next tap starts a fresh hit instead of queueing
    // behind a running one.
    waitForHitEnd();
    ASSERT_EQ(particlesIn(item->getRender(), file).size(), 1u);
    hitOnce(item);
    harness().advance(0.3);
    auto particles = particlesIn(item->getRender(), file);
    ASSERT_EQ(particles.size(), 2u);
    // Two entries alone would not prove two effects; the pointers must differ, so the second hit
    // did not restart the first particle.
    EXPECT_NE(particles[0], particles[1]);
    harness().advance(1.0);
    EXPECT_EQ(events_.count("hit"), 2);
    // The target wanted two hits, so the finish is reported once, after the second.
    EXPECT_EQ(events_.count("finish"), 1);
}

}  // namespace
