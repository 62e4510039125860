// Reading of skeleton JSON and its atlas page list, with a cache per file pair.
#include "engine/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "anim/JsonFields.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> instance;
    return instance;
}

using json_fields::numberOr;
using json_fields::stringOr;

uint8_t channel(const rapidjson::Value& value) {
    if (!value.IsNumber())
        return 255;
    double v = value.GetDouble();
    if (!(v >= 0))
        return 0;
    return v >= 255 ? 255 : static_cast<uint8_t>(v);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Page pictures of an atlas: every line naming a .png or .jpg file.
std::vector<std::string> readAtlasPages(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        line = line.substr(start);
        auto endsWith = [&](const char* suffix) {
            std::string s(suffix);
            return line.size() > s.size() && line.compare(line.size() - s.size(), s.size(), s) == 0;
        };
        if (line.find(':') == std::string::npos && (endsWith(".png") || endsWith(".jpg"))) {
            pages.push_back(line);
        }
    }
    return pages;
}

// A skin without a name is left for the caller to skip.
SkeletonData::Skin readSkin(const rapidjson::Value& entry) {
    SkeletonData::Skin skin;
    skin.name = stringOr(entry, "name");
    if (skin.name.empty())
        return skin;
    auto color = entry.FindMember("color");
    if (color != entry.MemberEnd() && color->value.IsArray() && color->value.Size() == 3) {
        skin.color =
            Color3B(channel(color->value[0]), channel(color->value[1]), channel(color->value[2]));
    }
    return skin;
}

// An animation's named events, by time (file order among equal times), each time held
// inside the animation.
std::vector<SkeletonData::Event> readEvents(const rapidjson::Value& animation,
                                            float durationSeconds) {
    std::vector<SkeletonData::Event> result;
    auto events = animation.FindMember("events");
    if (events == animation.MemberEnd() || !events->value.IsArray())
        return result;
    for (const rapidjson::Value& e : events->value.GetArray()) {
        SkeletonData::Event event;
        event.name = stringOr(e, "name");
        if (event.name.empty())
            continue;
        event.timeSeconds = std::clamp(numberOr(e, "time", 0), 0.0f, durationSeconds);
        // An "int" beyond the int range (a damaged file) reads as 0: converting it
        // would be undefined.
        double intValue = numberOr(e, "int", 0);
        event.intValue =
            intValue > -2147483649.0 && intValue < 2147483648.0 ? static_cast<int>(intValue) : 0;
        event.floatValue = numberOr(e, "float", 0);
        event.stringValue = stringOr(e, "string");
        result.push_back(event);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const SkeletonData::Event& a, const SkeletonData::Event& b) {
                         return a.timeSeconds < b.timeSeconds;
                     });
    return result;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& json,
                                                  const std::string& jsonPath, std::string* error) {
    rapidjson::Document document;
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(json.c_str(),
                                                                                   json.size());
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::shared_ptr<SkeletonData>();
    };
    if (document.HasParseError()) {
        return fail(std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                    " at offset " + std::to_string(document.GetErrorOffset()));
    }
    if (!document.IsObject())
        return fail("not a JSON object");

    auto data = std::make_shared<SkeletonData>();
    data->jsonPath_ = jsonPath;

    auto skeleton = document.FindMember("skeleton");
    if (skeleton != document.MemberEnd() && skeleton->value.IsObject()) {
        const rapidjson::Value& s = skeleton->value;
        data->bounds_ =
            Rect(numberOr(s, "x", data->bounds_.origin.x), numberOr(s, "y", data->bounds_.origin.y),
                 std::max(0.0f, numberOr(s, "width", data->bounds_.size.width)),
                 std::max(0.0f, numberOr(s, "height", data->bounds_.size.height)));
    }

    auto bones = document.FindMember("bones");
    if (bones != document.MemberEnd() && bones->value.IsArray()) {
        for (const rapidjson::Value& bone : bones->value.GetArray()) {
            std::string name = stringOr(bone, "name");
            if (!name.empty())
                data->boneNames_.push_back(name);
        }
    }

    auto skins = document.FindMember("skins");
    if (skins != document.MemberEnd() && skins->value.IsArray()) {
        for (const rapidjson::Value& entry : skins->value.GetArray()) {
            Skin skin = readSkin(entry);
            if (!skin.name.empty())
                data->skins_.push_back(skin);
        }
    }

    auto animations = document.FindMember("animations");
    if (animations == document.MemberEnd() || !animations->value.IsArray()) {
        return fail("no \"animations\" list");
    }
    for (const rapidjson::Value& entry : animations->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        Animation animation;
        animation.name = stringOr(entry, "name");
        if (animation.name.empty()) {
            log("skeleton \"%s\": an animation without a name is skipped", jsonPath.c_str());
            continue;
        }
        animation.durationSeconds = json_fields::durationSecondsOf(entry, "skeleton", jsonPath,
                                                                   "animation", animation.name);
        animation.events = readEvents(entry, animation.durationSeconds);
        if (data->findAnimation(animation.name)) {
            log("skeleton \"%s\": animation \"%s\" appears twice, the first is kept",
                jsonPath.c_str(), animation.name.c_str());
            continue;
        }
        data->animations_.push_back(std::move(animation));
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonPath,
                                                       const std::string& atlasPath) {
    std::string key = jsonPath + "\n" + atlasPath;
    auto cached = cache().find(key);
    if (cached != cache().end())
        return cached->second;

    FileUtils* files = FileUtils::getInstance();
    if (jsonPath.empty() || !files->isFileExist(jsonPath)) {
        StrictContent::reportMissing("file", jsonPath, "");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<SkeletonData> data =
        parse(files->getStringFromFile(jsonPath), jsonPath, &error);
    if (!data) {
        log("damaged skeleton \"%s\": %s", jsonPath.c_str(), error.c_str());
        return nullptr;
    }
    data->atlasPath_ = atlasPath;
    if (atlasPath.empty() || !files->isFileExist(atlasPath)) {
        StrictContent::reportMissing("file", atlasPath, "");
    } else {
        for (const std::string& page : readAtlasPages(files->getStringFromFile(atlasPath))) {
            std::string pagePath = directoryOf(atlasPath) + page;
            if (!files->isFileExist(pagePath))
                StrictContent::reportMissing("file", pagePath, "");
            data->atlasPages_.push_back(pagePath);
        }
    }
    cache()[key] = data;
    return data;
}

void SkeletonData::clearCache() {
    cache().clear();
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& animation : animations_) {
        if (animation.name == name)
            return &animation;
    }
    return nullptr;
}

const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& skin : skins_) {
        if (skin.name == name)
            return &skin;
    }
    return nullptr;
}

std::string SkeletonData::getDefaultSkinName() const {
    if (findSkin("default"))
        return "default";
    return skins_.empty() ? std::string() : skins_.front().name;
}

}  // namespace engine
