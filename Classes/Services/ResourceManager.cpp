// Loading, removal and deferred purge of the sprite-sheet groups.
#include "Services/ResourceManager.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

ResourceManager* ResourceManager::getInstance() {
    static ResourceManager* manager = new ResourceManager();
    return manager;
}

ResourceManager::ResourceManager() {
    RecordTable::readAll(ConfigDataCenter::PATH_GATHER, ConfigDataCenter::instance()->gather(),
                         resources_);
}

std::string ResourceManager::sheetPath(const Resource& resource) {
    return resource.Dir + resource.File + ".plist";
}

Resource* ResourceManager::getResourceByResourceID(int id) const {
    return RecordTable::findById(resources_, id);
}

std::vector<Resource*> ResourceManager::getAllResource() const {
    return RecordTable::pointers(resources_);
}

std::vector<Resource*> ResourceManager::getResourceListByScene(Resource_EnumID group) const {
    return RecordTable::filter(
        resources_, [group](const Resource& resource) { return resource.Scene == group; });
}

// Loading and removal name a sheet the same way, so that removing a group really drops
// the frames its loading added.
void ResourceManager::loadResourceByScene(Resource_EnumID group) {
    for (Resource* resource : getResourceListByScene(group)) {
        if (!resource->File.empty()) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetPath(*resource));
        }
    }
}

void ResourceManager::loadResourceByResourceID(int id) {
    Resource* resource = getResourceByResourceID(id);
    if (resource != nullptr && !resource->File.empty()) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetPath(*resource));
    }
}

void ResourceManager::removeResourceByScene(Resource_EnumID group, bool purge) {
    for (Resource* resource : getResourceListByScene(group)) {
        if (!resource->File.empty()) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(
                sheetPath(*resource));
        }
    }
    if (purge) {
        delayClearMemory();
    }
}

void ResourceManager::delayClearMemory() {
    // One-shot: interval 0.02 s, no repeat, no extra delay. Asking again while a purge is
    // pending just replaces the pending one.
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, this,
        CLEAR_DELAY_SECONDS, 0, 0.0f, false, SCHEDULE_CLEAR);
}
