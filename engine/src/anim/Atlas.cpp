// Reading of text atlases: a page starts at the first line or after a blank line; within a
// page, a line without ':' names a region and the `key: value` lines after it describe it.
#include "engine/Atlas.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// Reads atlas text line by line into pages and named regions, and keeps each loaded atlas by path.
// parse() is a small state machine: pageNext says whether a picture name is due, and region points
// at the entry that the following fields fill. A faulty line is logged and skipped, so parse()
// still returns whatever could be read. load() adds the file access and the cache, in which null
// stands for a file that was not found.
std::map<std::string, std::shared_ptr<const Atlas>>& cache() {
    static std::map<std::string, std::shared_ptr<const Atlas>> instance;
    return instance;
}

std::string trim(const std::string& text) {
    // The carriage return is stripped too, so files with Windows line ends read the same.
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// "a, b" as two finite numbers; false leaves the outputs alone.
bool readPair(const std::string& value, float& first, float& second) {
    size_t comma = value.find(',');
    if (comma == std::string::npos)
        return false;
    std::string a = trim(value.substr(0, comma)), b = trim(value.substr(comma + 1));
    char* end = nullptr;
    double x = std::strtod(a.c_str(), &end);
    // The empty test is needed because strtod() on an empty string also stops at the terminator.
    // Trailing text fails: "12px" stops at the p.
    if (a.empty() || *end != '\0' || !std::isfinite(x))
        return false;
    double y = std::strtod(b.c_str(), &end);
    if (b.empty() || *end != '\0' || !std::isfinite(y))
        return false;
    first = static_cast<float>(x);
    second = static_cast<float>(y);
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& path) {
    auto atlas = std::make_shared<Atlas>();
    atlas->path_ = path;
    std::istringstream lines(text);
    std::string raw;
    bool pageNext = true;
    bool originalGiven = false;
    Region* region = nullptr;
    int lineNumber = 0;
    // Closes the current region and can be called with none open. Without an orig line the
    // original size is the packed size.
    auto finishRegion = [&]() {
        if (region && !originalGiven)
            region->original = region->pixels.size;
        region = nullptr;
    };
    auto bad = [&](const char* why) {
        log("atlas \"%s\" line %d: %s, skipped", path.c_str(), lineNumber, why);
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty()) {
            finishRegion();
            pageNext = true;
            continue;
        }
        size_t colon = line.find(':');
        if (pageNext) {
            // pageNext stays set, so the next line without a colon is taken as the page's picture.
            if (colon != std::string::npos) {
                bad("a page must start with its picture's name");
                continue;
            }
            atlas->pages_.push_back(directoryOf(path) + line);
            pageNext = false;
            continue;
        }
        if (colon == std::string::npos) {
            finishRegion();
            // No region is open at this point, so the field lines of the duplicate are ignored and
            // cannot overwrite the first one.
            if (atlas->byName_.count(line)) {
                bad("a second region of that name");
                continue;
            }
            atlas->byName_[line] = atlas->regions_.size();
            atlas->regions_.push_back(Region());
            // Valid only until regions_ grows again, which is why finishRegion() runs before
            // another region is added.
            region = &atlas->regions_.back();
            region->name = line;
            // A page exists by now, because region lines are reached only after one has been
            // pushed.
            region->page = atlas->pages_.size() - 1;
            originalGiven = false;
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (!region)
            continue;  // page fields: nothing the engine needs
        float a = 0, b = 0;
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                region->rotated = true;
            } else if (value == "false" || value == "0") {
                region->rotated = false;
            } else {
                bad("rotate must be true, false, 90 or 0");
            }
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!readPair(value, a, b)) {
                bad("expected two numbers");
                continue;
            }
            // Only sizes must not be negative; xy and offset may be.
            bool isSize = key == "size" || key == "orig";
            if (isSize && (a < 0 || b < 0)) {
                bad("a negative size");
                continue;
            }
            if (key == "xy") {
                region->pixels.origin = Vec2(a, b);
            } else if (key == "size") {
                region->pixels.size = Size(a, b);
            } else if (key == "orig") {
                region->original = Size(a, b);
                originalGiven = true;
            } else {
                region->offset = Vec2(a, b);
            }
        }
    }
    // The last region has no blank line or new name after it that would close it.
    finishRegion();
    return atlas;
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& path) {
    auto cached = cache().find(path);
    if (cached != cache().end())
        return cached->second;
    FileUtils* files = FileUtils::getInstance();
    std::shared_ptr<const Atlas> atlas;
    if (path.empty() || !files->isFileExist(path)) {
        StrictContent::reportMissing("file", path, "");
    } else {
        atlas = parse(files->getStringFromFile(path), path);
    }
    // A missing atlas is remembered too: it is looked for once per run.
    cache()[path] = atlas;
    return atlas;
}

// Atlases still held elsewhere stay alive, and files remembered as missing are looked for again.
void Atlas::clearCache() {
    cache().clear();
}

// Gives null for an unknown name; the pointer belongs to the atlas and must not outlive it.
const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &regions_[found->second];
}

}  // namespace engine
