// The data of a skeleton file: the figure's bounds, bones, skins and the named animations
// with their durations and keyed events. Loaded once per file and shared by every node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class SkeletonData {
  public:
    struct Event {
        std::string name;
        float timeSeconds = 0;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    struct Animation {
        std::string name;
        float durationSeconds = 0;
        std::vector<Event> events;  // by time, file order among equal times
    };
    struct Skin {
        std::string name;
        Color3B color;  // tints the placeholder figure
    };

    // The data of `jsonPath` with its atlas, from the cache or read now. Null when the
    // skeleton file is missing (reported to StrictContent) or damaged (logged). A missing
    // atlas or page picture is reported but does not stop the skeleton.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonPath,
                                                    const std::string& atlasPath);
    // Parses skeleton JSON text (no cache, no atlas); null and `error` set on failure.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& jsonPath,
                                               std::string* error = nullptr);
    static void clearCache();

    const Animation* findAnimation(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;

    const std::string& getJsonPath() const { return jsonPath_; }
    const std::string& getAtlasPath() const { return atlasPath_; }
    // Figure bounds around the skeleton's origin, in skeleton units (before the node's scale).
    const Rect& getBounds() const { return bounds_; }
    const std::vector<std::string>& getBoneNames() const { return boneNames_; }
    const std::vector<Skin>& getSkins() const { return skins_; }
    const std::vector<Animation>& getAnimations() const { return animations_; }
    const std::vector<std::string>& getAtlasPages() const { return atlasPages_; }
    // The skin a new node wears: "default" when present, else the first skin, else "".
    std::string getDefaultSkinName() const;

  private:
    std::string jsonPath_;
    std::string atlasPath_;
    Rect bounds_{-50, 0, 100, 100};
    std::vector<std::string> boneNames_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
    std::vector<std::string> atlasPages_;
};

}  // namespace engine
