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

// Turns the JSON text of a project into armature data and keeps the results by armature name.
// addArmatureFileInfo() reads a file once, has parseProject() build everything in local lists, and
// only on success loads the sheets and registers the armatures. Within an armature, bones are read
// before movements because key tracks refer to bones by index. projects_ records which names and
// sheets a project brought, and removeArmatureFileInfo() undoes the registration from that record.
// Unusable entries are mostly skipped one at a time, while broken JSON or a missing armature list
// fails the whole project.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A damaged file must not make a figure that costs more than a frame to pose.
constexpr size_t ARMATURE_MAX_BONES = 1000;
// Counts the keys of one bone in one movement; the surplus is dropped in file order, before
// sorting.
constexpr size_t ARMATURE_MAX_KEYS = 10000;

using Data = ArmatureDataManager;

// The object test comes first because rapidjson's FindMember() may only be called on an object.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Only a JSON true or false counts; a number such as 1 gives the fallback.
bool boolOr(const rapidjson::Value& object, const char* key, bool fallback) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

// A display index; anything below 0 (or not a whole number in range) shows nothing.
int frameOr(const rapidjson::Value& object, int fallback) {
    const rapidjson::Value* value = member(object, "frame");
    if (!value || !value->IsNumber())
        return fallback;
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. A fraction is cut off: 2.7 gives 2, while -3 and 1e6 both give -1.
    double frame = value->GetDouble();
    return frame >= 0 && frame < 1e6 ? static_cast<int>(frame) : -1;
}

// The fields the entry gives over `base`.
Data::BonePose readPose(const rapidjson::Value& entry, const Data::BonePose& base) {
    Data::BonePose pose;
    pose.x = numberOr(entry, "x", base.x);
    pose.y = numberOr(entry, "y", base.y);
    pose.rotation = numberOr(entry, "rotation", base.rotation);
    pose.scaleX = numberOr(entry, "scaleX", base.scaleX);
    pose.scaleY = numberOr(entry, "scaleY", base.scaleY);
    pose.frame = frameOr(entry, base.frame);
    pose.visible = boolOr(entry, "visible", base.visible);
    return pose;
}

// Keeps the rule that a parent has a lower index than its children, which lets
// ArmaturePose::updateWorldTransforms() work in one pass from front to back.
void readBones(const rapidjson::Value& list, const std::string& projectPath,
               Data::ArmatureData& armature) {
    if (!list.IsArray())
        return;
    for (const rapidjson::Value& entry : list.GetArray()) {
        if (!entry.IsObject())
            continue;
        Data::Bone bone;
        bone.name = stringOr(entry, "name");
        // findBone() sees just the bones accepted so far, so the first bone of a name wins and
        // later ones are skipped.
        if (bone.name.empty() || armature.findBone(bone.name) >= 0) {
            log("armature project \"%s\": a bone of \"%s\" without a name or of a name "
                "already used is skipped",
                projectPath.c_str(), armature.name.c_str());
            continue;
        }
        // Tested after the name check, so skipped entries do not use up the limit. The break also
        // keeps the message to one per armature.
        if (armature.bones.size() >= ARMATURE_MAX_BONES) {
            log("armature project \"%s\": \"%s\" has more than %zu bones, the rest are skipped",
                projectPath.c_str(), armature.name.c_str(), ARMATURE_MAX_BONES);
            break;
        }
        std::string parent = stringOr(entry, "parent");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so naming itself or a later bone gives -1,
            // which means no parent. Cycles can therefore not arise.
            bone.parent = armature.findBone(parent);
            if (bone.parent < 0) {
                log("armature project \"%s\": bone \"%s\" names the parent \"%s\" before it is "
                    "defined, it hangs from the armature",
                    projectPath.c_str(), bone.name.c_str(), parent.c_str());
            }
        }
        bone.z = numberOr(entry, "z", 0);
        // Fields left out of the entry take the values of a default BonePose.
        bone.setup = readPose(entry, Data::BonePose());
        if (const rapidjson::Value* displays = member(entry, "displays");
            displays && displays->IsArray()) {
            for (const rapidjson::Value& d : displays->GetArray()) {
                Data::Display display;
                // A display may be a plain string, which leaves the offset at its default, or an
                // object with a name and an offset.
                if (d.IsString()) {
                    display.frameName = d.GetString();
                } else {
                    display.frameName = stringOr(d, "name");
                    display.offset = Vec2(numberOr(d, "x", 0), numberOr(d, "y", 0));
                }
                // An unnamed display keeps its place, so later indices stay right.
                bone.displays.push_back(display);
            }
        }
        armature.bones.push_back(std::move(bone));
    }
    // Holds bone indices sorted by z, while bones itself stays in file order for the parent rule.
    // The stable sort keeps file order among equal z: values 0, -1, 0 give the order 1, 0, 2.
    armature.drawOrder.resize(armature.bones.size());
    for (size_t i = 0; i < armature.bones.size(); ++i)
        armature.drawOrder[i] = static_cast<int>(i);
    std::stable_sort(armature.drawOrder.begin(), armature.drawOrder.end(), [&](int a, int b) {
        return armature.bones[size_t(a)].z < armature.bones[size_t(b)].z;
    });
}

// Builds one track per keyed bone, with keys in time order and each pose complete, so that
// playback never has to look back for a missing field.
void readBoneKeys(const rapidjson::Value& bones, const std::string& projectPath,
                  const Data::ArmatureData& armature, Data::Movement& movement) {
    if (!bones.IsObject())
        return;
    for (auto& entry : bones.GetObject()) {
        int bone = armature.findBone(entry.name.GetString());
        if (bone < 0 || !entry.value.IsArray()) {
            log("armature project \"%s\": movement \"%s\" keys the bone \"%s\" that \"%s\" "
                "does not have, skipped",
                projectPath.c_str(), movement.name.c_str(), entry.name.GetString(),
                armature.name.c_str());
            continue;
        }
        // Sorted first, so that a field left out carries the value of the key before in time.
        std::vector<const rapidjson::Value*> sorted;
        for (const rapidjson::Value& k : entry.value.GetArray()) {
            if (k.IsObject() && sorted.size() < ARMATURE_MAX_KEYS)
                sorted.push_back(&k);
        }
        // Times are clamped to the movement before they are compared. In a 2 second movement, keys
        // at 3 and 5 both land on 2 and keep their file order.
        auto timeOf = [&](const rapidjson::Value* k) {
            return std::clamp(numberOr(*k, "time", 0), 0.0f, movement.durationSeconds);
        };
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const auto* a, const auto* b) { return timeOf(a) < timeOf(b); });
        Data::BoneKeys track;
        track.bone = bone;
        // The first key fills its gaps from the setup pose and later keys from the one before. If
        // the key at 0 gives x 5 and the key at 1 gives only a rotation, the second also has x 5.
        Data::BonePose previous = armature.bones[size_t(bone)].setup;
        for (const rapidjson::Value* k : sorted) {
            Data::BoneKey key;
            key.time = timeOf(k);
            key.pose = readPose(*k, previous);
            key.tween = boolOr(*k, "tween", true);
            previous = key.pose;
            track.keys.push_back(key);
        }
        // An empty track must not be stored: ArmaturePose::apply() reads a key of each track
        // without checking that there is one.
        if (!track.keys.empty())
            movement.bones.push_back(std::move(track));
    }
}

// Returns false only for an entry that is not an object or has no name, which the caller logs and
// skips. Faulty events or tracks are left out and the movement is kept.
bool readMovement(const rapidjson::Value& entry, const std::string& projectPath,
                  const ArmatureDataManager::ArmatureData& armature,
                  ArmatureDataManager::Movement& movement) {
    if (!entry.IsObject())
        return false;
    movement.name = stringOr(entry, "name");
    if (movement.name.empty())
        return false;
    // Must be known before events and bone keys are read, because both clamp their times to it.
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
            // An event placed past the end is moved to the end, where it still fires: time 3 in a
            // 2 second movement becomes 2.
            event.timeSeconds = std::clamp(numberOr(e, "time", 0), 0.0f, movement.durationSeconds);
            movement.events.push_back(event);
        }
        // scanEvents() sends events in stored order, so this sort is what makes callbacks arrive
        // in time order; events at the same time keep their file order.
        std::stable_sort(
            movement.events.begin(), movement.events.end(),
            [](const auto& a, const auto& b) { return a.timeSeconds < b.timeSeconds; });
    }
    if (const rapidjson::Value* bones = member(entry, "bones"))
        readBoneKeys(*bones, projectPath, armature, movement);
    return true;
}

}  // namespace

// Searches in file order, so of two movements with one name the first is found and the other can
// be reached only by index. The pointer leads into the movements vector and is valid as long as
// that vector is unchanged.
const ArmatureDataManager::Movement* ArmatureDataManager::ArmatureData::findMovement(
    const std::string& movementName) const {
    for (const Movement& movement : movements) {
        if (movement.name == movementName)
            return &movement;
    }
    return nullptr;
}

// Returns the position in bones, the number that parents, tracks and the draw order use, or -1 if
// there is no such bone.
int ArmatureDataManager::ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    }
    return -1;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

// Fills both lists on success and leaves them empty on failure, so a caller never sees half a
// project. The registry itself is not touched here.
bool ArmatureDataManager::parseProject(const std::string& json, const std::string& projectPath,
                                       std::vector<std::shared_ptr<ArmatureData>>& armatures,
                                       std::vector<std::string>& sheets, std::string* error) {
    armatures.clear();
    sheets.clear();
    rapidjson::Document document;
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(json.c_str(),
                                                                                   json.size());
    // The sheets may already be filled when the armature list turns out to be missing, hence the
    // clearing here as well as at the start.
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
                // Sheet paths are relative to the project file: "hero.plist" in
                // "figures/hero.json" becomes "figures/hero.plist".
                sheets.push_back(directoryOf(projectPath) + sheet.GetString());
            }
        }
    }

    // The list is required but may be empty, which gives a valid project without armatures.
    auto list = document.FindMember("armatures");
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        return fail("no \"armatures\" list");
    }
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        // Held by shared_ptr so that a user of the data can keep it after the project is removed
        // from the registry.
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
                // Once one value is not a number, ok stays false and GetDouble(), which requires a
                // number, is not called for the rest.
                ok = ok && bounds->value[i].IsNumber();
                n[i] = ok ? static_cast<float>(bounds->value[i].GetDouble()) : 0;
            }
            // A negative width or height leaves the bounds at their default; the armature is still
            // read.
            if (ok && n[2] >= 0 && n[3] >= 0)
                armature->bounds = Rect(n[0], n[1], n[2], n[3]);
        }
        // Has to come before the movements: readBoneKeys() looks the bones up by name and starts
        // from their setup poses.
        if (const rapidjson::Value* bones = member(entry, "bones"))
            readBones(*bones, projectPath, *armature);
        auto movements = entry.FindMember("movements");
        if (movements != entry.MemberEnd() && movements->value.IsArray()) {
            for (const rapidjson::Value& m : movements->value.GetArray()) {
                Movement movement;
                if (readMovement(m, projectPath, *armature, movement)) {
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
    // A project already loaded counts as success and is not read again.
    if (projects_.count(projectPath))
        return true;
    // A missing or damaged project is looked at once per run.
    if (failedProjects_.count(projectPath))
        return false;
    FileUtils* files = FileUtils::getInstance();
    if (projectPath.empty() || !files->isFileExist(projectPath)) {
        StrictContent::reportMissing("file", projectPath, "");
        failedProjects_.insert(projectPath);
        return false;
    }
    // Parsing goes into locals, so a damaged file leaves the registered armatures as they were.
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    Project project;
    std::string error;
    if (!parseProject(files->getStringFromFile(projectPath), projectPath, armatures, project.sheets,
                      &error)) {
        log("damaged armature project \"%s\": %s", projectPath.c_str(), error.c_str());
        failedProjects_.insert(projectPath);
        return false;
    }
    for (const std::string& sheet : project.sheets) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    for (auto& armature : armatures) {
        project.armatureNames.push_back(armature->name);
        // An armature of the same name from an earlier project is replaced; whoever still holds
        // the old data keeps it alive.
        armatures_[armature->name] = armature;
    }
    projects_[projectPath] = std::move(project);
    return true;
}

// A path that is not loaded is ignored. A failed project is not in projects_, so its failure stays
// remembered until removeAll().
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
    // Erased last, because both loops above read the names and sheets through this entry.
    projects_.erase(found);
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& projectPath) const {
    return projects_.count(projectPath) != 0;
}

// Gives null for an unknown name. The caller shares ownership, so the data outlasts a later
// removal or replacement.
std::shared_ptr<const ArmatureDataManager::ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& armatureName) const {
    auto found = armatures_.find(armatureName);
    return found == armatures_.end() ? nullptr : found->second;
}

void ArmatureDataManager::removeAll() {
    projects_.clear();
    // Forgetting the failures lets the next add look for those files again.
    failedProjects_.clear();
    armatures_.clear();
}

}  // namespace engine
