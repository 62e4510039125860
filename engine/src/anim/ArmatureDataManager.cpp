// Reading of armature project files and the registry of their armatures.
#include "engine/ArmatureDataManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>

#include "anim/JsonFields.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

using json_fields::numberOr;
using json_fields::stringOr;

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool readMovement(const rapidjson::Value& entry, const std::string& projectPath,
                  ArmatureDataManager::Movement& movement) {
    if (!entry.IsObject())
        return false;
    movement.name = stringOr(entry, "name");
    if (movement.name.empty())
        return false;
    movement.durationSeconds = json_fields::durationSecondsOf(
        entry, "armature project", projectPath, "movement", movement.name);
    auto loop = entry.FindMember("loop");
    movement.loop = loop != entry.MemberEnd() && loop->value.IsBool() && loop->value.GetBool();
    auto events = entry.FindMember("events");
    if (events != entry.MemberEnd() && events->value.IsArray()) {
        for (const rapidjson::Value& e : events->value.GetArray()) {
            if (!e.IsObject())
                continue;
            ArmatureDataManager::FrameEvent event;
            event.name = stringOr(e, "name");
            if (event.name.empty())
                continue;
            event.timeSeconds = std::clamp(numberOr(e, "time", 0), 0.0f, movement.durationSeconds);
            movement.events.push_back(event);
        }
        std::stable_sort(
            movement.events.begin(), movement.events.end(),
            [](const auto& a, const auto& b) { return a.timeSeconds < b.timeSeconds; });
    }
    return true;
}

}  // namespace

const ArmatureDataManager::Movement* ArmatureDataManager::ArmatureData::findMovement(
    const std::string& movementName) const {
    for (const Movement& movement : movements) {
        if (movement.name == movementName)
            return &movement;
    }
    return nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::parseProject(const std::string& json, const std::string& projectPath,
                                       std::vector<std::shared_ptr<ArmatureData>>& armatures,
                                       std::vector<std::string>& sheets, std::string* error) {
    armatures.clear();
    sheets.clear();
    rapidjson::Document document;
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(json.c_str(),
                                                                                   json.size());
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        armatures.clear();
        sheets.clear();
        return false;
    };
    if (document.HasParseError()) {
        return fail(std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                    " at offset " + std::to_string(document.GetErrorOffset()));
    }
    if (!document.IsObject())
        return fail("not a JSON object");

    auto sheetList = document.FindMember("sheets");
    if (sheetList != document.MemberEnd() && sheetList->value.IsArray()) {
        for (const rapidjson::Value& sheet : sheetList->value.GetArray()) {
            if (sheet.IsString() && sheet.GetStringLength() > 0) {
                sheets.push_back(directoryOf(projectPath) + sheet.GetString());
            }
        }
    }

    auto list = document.FindMember("armatures");
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        return fail("no \"armatures\" list");
    }
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        auto armature = std::make_shared<ArmatureData>();
        armature->name = stringOr(entry, "name");
        armature->projectPath = projectPath;
        if (armature->name.empty()) {
            log("armature project \"%s\": an armature without a name is skipped",
                projectPath.c_str());
            continue;
        }
        auto bounds = entry.FindMember("bounds");
        if (bounds != entry.MemberEnd() && bounds->value.IsArray() && bounds->value.Size() == 4) {
            float n[4];
            bool ok = true;
            for (unsigned i = 0; i < 4; ++i) {
                ok = ok && bounds->value[i].IsNumber();
                n[i] = ok ? static_cast<float>(bounds->value[i].GetDouble()) : 0;
            }
            if (ok && n[2] >= 0 && n[3] >= 0)
                armature->bounds = Rect(n[0], n[1], n[2], n[3]);
        }
        auto movements = entry.FindMember("movements");
        if (movements != entry.MemberEnd() && movements->value.IsArray()) {
            for (const rapidjson::Value& m : movements->value.GetArray()) {
                Movement movement;
                if (readMovement(m, projectPath, movement)) {
                    armature->movements.push_back(std::move(movement));
                } else {
                    log("armature project \"%s\": a movement of \"%s\" without a name is "
                        "skipped",
                        projectPath.c_str(), armature->name.c_str());
                }
            }
        }
        armatures.push_back(armature);
    }
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& projectPath) {
    if (projects_.count(projectPath))
        return true;
    FileUtils* files = FileUtils::getInstance();
    if (projectPath.empty() || !files->isFileExist(projectPath)) {
        StrictContent::reportMissing("file", projectPath, "");
        return false;
    }
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    Project project;
    std::string error;
    if (!parseProject(files->getStringFromFile(projectPath), projectPath, armatures, project.sheets,
                      &error)) {
        log("damaged armature project \"%s\": %s", projectPath.c_str(), error.c_str());
        return false;
    }
    for (const std::string& sheet : project.sheets) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    for (auto& armature : armatures) {
        project.armatureNames.push_back(armature->name);
        armatures_[armature->name] = armature;
    }
    projects_[projectPath] = std::move(project);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& projectPath) {
    auto found = projects_.find(projectPath);
    if (found == projects_.end())
        return;
    for (const std::string& name : found->second.armatureNames) {
        auto armature = armatures_.find(name);
        // Another project may have registered the same name since; keep its data.
        if (armature != armatures_.end() && armature->second->projectPath == projectPath) {
            armatures_.erase(armature);
        }
    }
    for (const std::string& sheet : found->second.sheets) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    projects_.erase(found);
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& projectPath) const {
    return projects_.count(projectPath) != 0;
}

std::shared_ptr<const ArmatureDataManager::ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& armatureName) const {
    auto found = armatures_.find(armatureName);
    return found == armatures_.end() ? nullptr : found->second;
}

void ArmatureDataManager::removeAll() {
    projects_.clear();
    armatures_.clear();
}

}  // namespace engine
