// The registry of armature projects: each project file names its armatures with their
// bones, display frames and keyed movements, and the sprite sheets their parts come from.
#pragma once

#include <map>
#include <memory>
#include <set>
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
    // A picture a bone can show: a frame of the sprite-frame cache, its centre at `offset`
    // in the bone's space.
    struct Display {
        std::string frameName;
        Vec2 offset;
    };
    // A bone's pose: position, rotation (degrees counter-clockwise) and scale in its
    // parent's space, the display shown (-1 none) and whether it shows at all.
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        int frame = 0;
        bool visible = true;
    };
    struct Bone {
        std::string name;
        int parent = -1;  // an earlier bone, or -1 for the armature's space
        float z = 0;
        BonePose setup;
        std::vector<Display> displays;
    };
    // A bone's pose from `time` on: every field resolved (a field a key left out carries
    // the previous key's value). `tween` eases position, rotation and scale to the next key.
    struct BoneKey {
        float time = 0;
        BonePose pose;
        bool tween = true;
    };
    struct BoneKeys {
        int bone = 0;
        std::vector<BoneKey> keys;  // by time
    };
    struct Movement {
        std::string name;
        float durationSeconds = 0;
        bool loop = false;
        std::vector<FrameEvent> events;  // by time, file order among equal times
        std::vector<BoneKeys> bones;
    };
    struct ArmatureData {
        std::string name;
        std::string projectPath;
        // The placeholder's box, and the content size while no part shows.
        Rect bounds{-50, -50, 100, 100};
        std::vector<Bone> bones;          // parents first
        std::vector<int> drawOrder;       // bone indices, lowest z first (file order among equals)
        std::vector<Movement> movements;  // by index
        const Movement* findMovement(const std::string& movementName) const;
        int findBone(const std::string& boneName) const;
        // False for an armature of timing and events only, drawn as a stand-in.
        bool hasParts() const { return !bones.empty(); }
    };

    static ArmatureDataManager* getInstance();

    // Registers the armatures of a project file and adds its sheets to the sprite-frame
    // cache. The same file again is harmless; a missing or damaged file registers nothing
    // (reported once: the failure is remembered until removeAll) and returns false.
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
    std::set<std::string> failedProjects_;
    std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace engine
