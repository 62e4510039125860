// Reading and caching layout files.
#include "layout/LayoutDocument.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <rapidjson/error/en.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// Turns a layout path into a parsed and checked document that later loads share. load resolves the
// path, looks in this map by full path, and otherwise parses the file, checks its root, reads the
// timeline and gathers the picture names before storing the result. Documents go out as shared
// pointers to const, so purgeCache can empty the map while a caller still holds one. The map has
// no lock, so loads and purges must not overlap on different threads.
std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const LayoutDocument>> documents;
    return documents;
}

// Fields that name a picture file (or a sheet frame, by the entry's "imageType").
const char* const PICTURE_FIELDS[] = {"image", "normal", "pressed", "disabled", "bgImage"};

// Iterative, like the parse: a deeply nested file must not overflow the stack here either.
void collectPictures(const rapidjson::Value& root, std::vector<LayoutDocument::PictureRef>& out) {
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value& value = *pending.back();
        pending.pop_back();
        // Marks where this value's children begin on the stack, so the reversal below leaves older
        // entries in place.
        const size_t firstChild = pending.size();
        if (value.IsArray()) {
            for (const rapidjson::Value& item : value.GetArray())
                pending.push_back(&item);
        } else if (value.IsObject()) {
            auto type = value.FindMember("imageType");
            // With "imageType" set to "frame" the fields name frames of a sheet, not files, so
            // there is no file to list.
            const bool frames = type != value.MemberEnd() && type->value.IsString() &&
                                std::strcmp(type->value.GetString(), "frame") == 0;
            for (const char* field : PICTURE_FIELDS) {
                auto found = value.FindMember(field);
                if (frames || found == value.MemberEnd() || !found->value.IsString() ||
                    found->value.GetStringLength() == 0)
                    continue;
                out.push_back({found->value.GetString(), false});
            }
            auto kind = value.FindMember("kind");
            auto file = value.FindMember("file");
            if (kind != value.MemberEnd() && kind->value.IsString() &&
                std::strcmp(kind->value.GetString(), "ProjectNode") == 0 &&
                file != value.MemberEnd() && file->value.IsString())
                out.push_back({file->value.GetString(), true});
            for (const auto& member : value.GetObject()) {
                if (member.value.IsObject() || member.value.IsArray())
                    pending.push_back(&member.value);
            }
        }
        // Children were pushed in reading order; the stack takes them last first.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

}  // namespace

// Names that resolve to the same file share one document, whose path stays the name first asked
// for. A missing file is not cached, so it can be found by a later load.
std::shared_ptr<const LayoutDocument> LayoutDocument::load(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        StrictContent::reportMissing("file", path, "");
        return nullptr;
    }
    // A damaged file is kept as null: logged once, not read and parsed on every load.
    auto cached = cache().find(fullPath);
    if (cached != cache().end())
        return cached->second;

    auto document = std::make_shared<LayoutDocument>();
    document->path = path;
    // An unreadable file arrives as empty text, fails to parse and is cached as damaged like any
    // other.
    std::string text = files->getStringFromFile(fullPath);
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    document->json.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(
        text.c_str(), text.size());
    if (document->json.HasParseError()) {
        log("LayoutLoader: %s is damaged: %s at offset %zu", path.c_str(),
            rapidjson::GetParseError_En(document->json.GetParseError()),
            document->json.GetErrorOffset());
        cache()[fullPath] = nullptr;
        return nullptr;
    }
    // The object test comes first because RapidJSON's member lookup requires an object.
    // LayoutLoader::createNode relies on this check when it reads "root" without testing.
    if (!document->json.IsObject() || !document->json.HasMember("root") ||
        !document->json["root"].IsObject()) {
        log("LayoutLoader: %s has no \"root\" node object", path.c_str());
        cache()[fullPath] = nullptr;
        return nullptr;
    }
    auto timeline = document->json.FindMember("timeline");
    document->timeline = TimelineData::parse(
        timeline == document->json.MemberEnd() ? nullptr : &timeline->value, path);
    collectPictures(document->json, document->pictures);
    // Stored only once it is complete; from here on it is shared as const.
    cache()[fullPath] = document;
    return document;
}

void LayoutDocument::purgeCache() {
    cache().clear();
}

}  // namespace engine
