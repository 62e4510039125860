// The sprite-sheet groups of the screens: loads a group's sheets into the sprite-frame
// cache, removes them again, and purges textures nothing uses any more.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Entity/Resource.h"

// The group number of a sheet (1 hall, 2 loading, 3 home, 4 hall common, 5 toy shelf).
using Resource_EnumID = int;

class ResourceManager {
  public:
    // Scheduler key and delay of the deferred texture purge.
    static constexpr const char* SCHEDULE_CLEAR = "SCHEDULE_CLEAR";
    static constexpr float CLEAR_DELAY_SECONDS = 0.02f;

    // Built from config/Gather.json on the first call; lives for the process.
    static ResourceManager* getInstance();

    Resource* getResourceByResourceID(int id) const;
    std::vector<Resource*> getAllResource() const;
    std::vector<Resource*> getResourceListByScene(Resource_EnumID group) const;

    void loadResourceByScene(Resource_EnumID group);
    void loadResourceByResourceID(int id);
    // Removes the group's sheets, then schedules the texture purge when asked.
    void removeResourceByScene(Resource_EnumID group, bool purge);
    // Schedules the texture purge 0.02 s later; it never runs within this call.
    void delayClearMemory();

    // The one sheet name used both to load and to remove a record: Dir + File + ".plist".
    static std::string sheetPath(const Resource& resource);

  private:
    ResourceManager();
    std::vector<std::unique_ptr<Resource>> resources_;
};
