// One parsed layout file, kept by the loader so that repeated loads of the same file (the
// game loads some for every customer) do not read and parse it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "timeline/TimelineData.h"

namespace engine {

struct LayoutDocument {
    std::string path;  // as the game asked for it
    rapidjson::Document json;
    std::shared_ptr<const TimelineData> timeline;
    // The picture files this file's nodes name and the layout files it nests, in reading
    // order (sheet frames left out), found once when the file is read.
    struct PictureRef {
        std::string path;
        bool nestedLayout = false;
    };
    std::vector<PictureRef> pictures;

    // The parsed file, or null after reporting a missing file or logging a damaged one
    // (a damaged file is logged on its first load only).
    static std::shared_ptr<const LayoutDocument> load(const std::string& path);
    static void purgeCache();
};

}  // namespace engine
