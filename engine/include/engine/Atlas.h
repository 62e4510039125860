// A text atlas: picture pages and the named regions cut from them, with their trimming and
// whether they are stored turned. Read once per file and shared by every figure using it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Atlas {
  public:
    struct Region {
        std::string name;
        size_t page = 0;
        // Left, top and size as shown (pixels); a rotated region covers height x width
        // texels from the same corner.
        Rect pixels;
        bool rotated = false;
        // Untrimmed size, and the trimmed picture's left-bottom corner inside it (y up).
        Size original;
        Vec2 offset;
    };

    // The atlas of `path`, from the cache or read now; null (reported once) when the file
    // is missing. Bad lines are logged once with the file and skipped.
    static std::shared_ptr<const Atlas> load(const std::string& path);
    // Parses atlas text; page paths are made relative to `path`'s folder.
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& path);
    static void clearCache();

    // Null when the atlas has no region of that name (no report: callers do).
    const Region* findRegion(const std::string& name) const;
    const std::vector<std::string>& getPages() const { return pages_; }
    const std::vector<Region>& getRegions() const { return regions_; }
    const std::string& getPath() const { return path_; }

  private:
    std::string path_;
    std::vector<std::string> pages_;
    std::vector<Region> regions_;
    std::map<std::string, size_t> byName_;
};

}  // namespace engine
