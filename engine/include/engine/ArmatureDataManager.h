// The registry of armature projects: each project file names its armatures with their
// movements, and the sprite sheets their parts come from.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class ArmatureDataManager {
  public:
    struct FrameEvent {
        std::string name;
        float timeSeconds = 0;
    };
    struct Movement {
        std::string name;
        float durationSeconds = 0;
        bool loop = false;
        std::vector<FrameEvent> events;  // by time, file order among equal times
    };
    struct ArmatureData {
        std::string name;
        std::string projectPath;
        // Bounding box of the displayed parts around the armature's origin.
        Rect bounds{-50, -50, 100, 100};
        std::vector<Movement> movements;  // by index
        const Movement* findMovement(const std::string& movementName) const;
    };

    static ArmatureDataManager* getInstance();

    // Registers the armatures of a project file and adds its sheets to the sprite-frame
    // cache. The same file again is harmless; a missing or damaged file registers nothing
    // (reported) and returns false.
    bool addArmatureFileInfo(const std::string& projectPath);
    // Forgets the file's armatures and removes the frames of its sheets; harmless when the
    // file was never added. Armature nodes already made keep playing their data.
    void removeArmatureFileInfo(const std::string& projectPath);
    bool isArmatureFileLoaded(const std::string& projectPath) const;

    // Null when no registered project has an armature of that name (no report: callers do).
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& armatureName) const;

    // Parses project JSON (no registry, no sheets); empty and `error` set on failure.
    static bool parseProject(const std::string& json, const std::string& projectPath,
                             std::vector<std::shared_ptr<ArmatureData>>& armatures,
                             std::vector<std::string>& sheets, std::string* error = nullptr);

    // Forgets every project (tests).
    void removeAll();

  private:
    struct Project {
        std::vector<std::string> armatureNames;
        std::vector<std::string> sheets;
    };
    ArmatureDataManager() = default;

    std::map<std::string, Project> projects_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace engine
