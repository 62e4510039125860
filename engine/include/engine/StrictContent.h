// Strict content mode: every loader reports each missing file or name here, so a test can
// assert that a screen asks for nothing the content pack lacks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class StrictContent {
  public:
    struct Entry {
        std::string kind;  // "file", "animation", "frame", "widget", ...
        std::string file;  // the file asked for, or the file the name was looked up in
        std::string name;  // the name asked for; empty when the file itself is missing
    };

    // Logs one line per distinct (kind, file, name), e.g.
    // `missing animation "aniHit" in "ui/Item_Egg.csb"`, and counts it. A repeat of the
    // same triple is neither logged nor counted again.
    static void reportMissing(const std::string& kind, const std::string& file,
                              const std::string& name);
    // Number of distinct missing things reported since the last reset.
    static size_t missingCount();
    // The distinct reports in arrival order.
    static std::vector<Entry> missingEntries();
    // The line reportMissing writes for one entry.
    static std::string describe(const Entry& entry);
    static void reset();
};

}  // namespace engine
