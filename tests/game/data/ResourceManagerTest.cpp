// Resource groups: table order, one sheet name for loading and removal, and the deferred
// texture purge.
#include <gtest/gtest.h>

#include "FixtureEnvironment.h"
#include "Services/ResourceManager.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/headless/Harness.h"

namespace {

// The lookup goes to the shared frame cache rather than to ResourceManager, so it shows what
// loading and removal really did there; a null frame means the name is not cached.
bool hasFrame(const char* name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

// The scheduler finds a callback by key and target together, so both must be the pair
// ResourceManager scheduled with.
bool purgePending() {
    return engine::Director::getInstance()->getScheduler()->isScheduled(
        ResourceManager::SCHEDULE_CLEAR, ResourceManager::getInstance());
}

}  // namespace

TEST(ResourceManager, GroupsKeepTableOrder) {
    ResourceManager* manager = ResourceManager::getInstance();
    std::vector<int> group1;
    for (Resource* resource : manager->getResourceListByScene(1)) {
        group1.push_back(resource->ID);
    }
    // Comparing whole vectors checks the order as well as the members: record 1 comes before
    // record 3.
    EXPECT_EQ(group1, (std::vector<int>{1, 3}));
    EXPECT_TRUE(manager->getResourceListByScene(9).empty());
    EXPECT_EQ(manager->getAllResource().size(), 4u);
    ASSERT_NE(manager->getResourceByResourceID(2), nullptr);
    EXPECT_EQ(manager->getResourceByResourceID(2)->File, "");  // "null": no sheet
    EXPECT_EQ(manager->getResourceByResourceID(4)->Dir, "config/sheets/");
    EXPECT_EQ(manager->getResourceByResourceID(7), nullptr);
}

TEST(ResourceManager, RemovingAGroupDropsTheFramesItsLoadingAdded) {
    engine::headless::Harness harness;
    ResourceManager* manager = ResourceManager::getInstance();
    manager->loadResourceByScene(1);
    EXPECT_TRUE(hasFrame("frame_a.png"));
    EXPECT_TRUE(hasFrame("frame_b.png"));
    // With false as the second argument the sheets go but no texture purge is asked for, which the
    // last check of this block confirms.
    manager->removeResourceByScene(1, false);
    EXPECT_FALSE(hasFrame("frame_a.png"));
    EXPECT_FALSE(hasFrame("frame_b.png"));
    EXPECT_FALSE(purgePending());

    // A sheet in a folder named by Dir loads and goes under the same name.
    manager->loadResourceByScene(5);
    EXPECT_TRUE(hasFrame("frame_c.png"));
    manager->removeResourceByScene(5, false);
    EXPECT_FALSE(hasFrame("frame_c.png"));

    // Loading by record ID and removing by group must arrive at the same sheet name, or
    // frame_c.png would stay cached after the removal.
    manager->loadResourceByResourceID(4);
    EXPECT_TRUE(hasFrame("frame_c.png"));
    manager->removeResourceByScene(5, false);
    EXPECT_FALSE(hasFrame("frame_c.png"));
}

TEST(ResourceManager, GroupsWithoutSheetsLoadNothingAndStillSchedulePurge) {
    engine::headless::Harness harness;
    ResourceManager* manager = ResourceManager::getInstance();
    manager->loadResourceByScene(2);
    manager->loadResourceByScene(9);
    manager->loadResourceByResourceID(2);
    // The table's four records are 1 to 4, so 99 names none and the call must simply do nothing.
    manager->loadResourceByResourceID(99);
    EXPECT_FALSE(purgePending());
    // Group 9 has no records to remove, yet true still schedules the purge: the request does not
    // depend on finding a sheet.
    manager->removeResourceByScene(9, true);
    EXPECT_TRUE(purgePending());
}

TEST(ResourceManager, PurgeRunsOnTheSchedulerAfterTheDelayNeverWithinTheCall) {
    engine::headless::Harness harness;
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Starting from an empty cache makes the exact counts of 1 and 0 below meaningful.
    textures->removeAllTextures();
    // A texture that only the cache holds is unused and goes with the purge.
    const uint8_t pixel[] = {1, 2, 3, 255};
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The RefPtr holds its own reference, so this gives up the one from new and leaves the RefPtr
    // as sole owner.
    image->release();
    ASSERT_TRUE(image->initWithRawData(pixel, sizeof pixel, 1, 1));
    std::string png = fixture::tempDirectory() + "/unused.png";
    ASSERT_TRUE(image->saveToFile(png));
    ASSERT_NE(textures->addImage(png), nullptr);
    ASSERT_EQ(textures->getTextureCount(), 1u);

    ResourceManager::getInstance()->delayClearMemory();
    ResourceManager::getInstance()->delayClearMemory();  // asking twice keeps one pending purge
    EXPECT_TRUE(purgePending());
    EXPECT_EQ(textures->getTextureCount(), 1u);
    // One step of 0.01 s is shorter than the delay, so the purge is still waiting; the further
    // 0.05 s carries the clock past it.
    harness.step(0.01f);
    EXPECT_TRUE(purgePending());
    EXPECT_EQ(textures->getTextureCount(), 1u);
    harness.advance(0.05);
    EXPECT_FALSE(purgePending());
    EXPECT_EQ(textures->getTextureCount(), 0u);
}
