// Reading and caching layout files.
#include "layout/LayoutDocument.h"

#include <map>

#include <rapidjson/error/en.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const LayoutDocument>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutDocument>> documents;
    return documents;
}

}  // namespace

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
    if (!document->json.IsObject() || !document->json.HasMember("root") ||
        !document->json["root"].IsObject()) {
        log("LayoutLoader: %s has no \"root\" node object", path.c_str());
        cache()[fullPath] = nullptr;
        return nullptr;
    }
    auto timeline = document->json.FindMember("timeline");
    document->timeline = TimelineData::parse(
        timeline == document->json.MemberEnd() ? nullptr : &timeline->value, path);
    cache()[fullPath] = document;
    return document;
}

void LayoutDocument::purgeCache() {
    cache().clear();
}

}  // namespace engine
