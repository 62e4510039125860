// Skeleton data: the cache per file pair (failures included, so a damaged file is read and
// reported once), name look-ups, and the placing of attachments on their atlas regions.
#include "engine/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "anim/SkeletonReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files initialise their globals. A null value stands for a pair that failed to load.
std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> instance;
    return instance;
}

}  // namespace

// Reads only the JSON: no cache and no atlas are involved, and resolveRegions must run on the
// result before its attachments have regions. On failure it returns null and, if error is not
// null, stores the reason there.
std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& json,
                                                  const std::string& jsonPath, std::string* error) {
    rapidjson::Document document;
    // Iterative parsing: a file of deeply nested brackets must not overflow the stack.
    document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(json.c_str(),
                                                                                   json.size());
    std::string why;
    if (document.HasParseError()) {
        why = std::string(rapidjson::GetParseError_En(document.GetParseError())) + " at offset " +
              std::to_string(document.GetErrorOffset());
    } else {
        auto data = std::make_shared<SkeletonData>();
        data->jsonPath_ = jsonPath;
        // The reader fills the object through a reference. If it fails midway, the partly filled
        // object is dropped on leaving this block.
        SkeletonReader reader(*data, jsonPath);
        if (reader.read(document, why))
            return data;
    }
    if (error)
        *error = why;
    return nullptr;
}

void SkeletonData::resolveRegions(const std::shared_ptr<const Atlas>& atlas) {
    // The regions found below are pointers into the atlas, so it is kept for as long as this data.
    // A null atlas clears them, and drawing then skips the attachments.
    atlas_ = atlas;
    for (Skin& skin : skins_) {
        for (auto& [key, attachment] : skin.attachments) {
            attachment.region = atlas ? atlas->findRegion(attachment.regionName) : nullptr;
            if (!attachment.region) {
                // Without an atlas its own report says enough.
                if (atlas)
                    StrictContent::reportMissing("region", atlas->getPath(), attachment.regionName);
                continue;
            }
            const Atlas::Region& region = *attachment.region;
            // A region without a usable original size counts as untrimmed, with its packed size as
            // the original. If that is empty too, the destination is left empty, which also keeps
            // zero out of the divisions below.
            Size original = region.original;
            if (!(original.width > 0) || !(original.height > 0))
                original = region.pixels.size;
            if (!(original.width > 0) || !(original.height > 0)) {
                attachment.destination = Rect();
                continue;
            }
            // The untrimmed box is centred on the attachment's origin; the trimmed pixels
            // sit inside it where the trim left them.
            float width = attachment.width > 0 ? attachment.width : original.width;
            float height = attachment.height > 0 ? attachment.height : original.height;
            // A 200 x 100 attachment on a region of original size 100 x 50 gives factors of 2.
            // Trimmed pixels of 80 x 40 at offset (10, 5) then land at (-100 + 20, -50 + 10) =
            // (-80, -40), 160 x 80 large.
            float kx = width / original.width, ky = height / original.height;
            attachment.destination =
                Rect(-width / 2 + region.offset.x * kx, -height / 2 + region.offset.y * ky,
                     region.pixels.size.width * kx, region.pixels.size.height * ky);
        }
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonPath,
                                                       const std::string& atlasPath) {
    // The line break keeps the two paths apart, so that "a" with "bc" and "ab" with "c" do not
    // share a key.
    std::string key = jsonPath + "\n" + atlasPath;
    auto cached = cache().find(key);
    if (cached != cache().end())
        return cached->second;

    // A missing or damaged file is remembered as null: asked for again, it is neither
    // read nor reported again.
    std::shared_ptr<const SkeletonData>& slot = cache()[key];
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
    std::shared_ptr<const Atlas> atlas = Atlas::load(atlasPath);
    // A missing atlas does not fail the load: the data is returned and cached without regions, and
    // its animations can still run and post events.
    if (atlas) {
        for (const std::string& page : atlas->getPages()) {
            if (!files->isFileExist(page))
                StrictContent::reportMissing("file", page, "");
        }
    }
    data->resolveRegions(atlas);
    // slot was added as null before any reading, so each early return above leaves a remembered
    // failure. The reference is still good, as std::map does not move its elements on insertion.
    slot = data;
    return data;
}

// Data still in use lives on through its shared pointers; only the cache lets go. Remembered
// failures are forgotten too, so those files are tried again.
void SkeletonData::clearCache() {
    cache().clear();
    Atlas::clearCache();
}

// Returns a reference, so the case without an atlas needs a static empty list to refer to.
// Attachment regions name their page by its index in this list.
const std::vector<std::string>& SkeletonData::getAtlasPages() const {
    static const std::vector<std::string> none;
    return atlas_ ? atlas_->getPages() : none;
}

// Returns a pointer into this object, valid only while the data lives. Of several animations with
// one name, the first is found.
const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& animation : animations_) {
        if (animation.name == name)
            return &animation;
    }
    return nullptr;
}

// Goes through findSkinIndex, so name and index look-ups agree on which skin is meant.
const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
    int index = findSkinIndex(name);
    return index < 0 ? nullptr : &skins_[size_t(index)];
}

int SkeletonData::findSkinIndex(const std::string& name) const {
    for (size_t i = 0; i < skins_.size(); ++i) {
        if (skins_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Attachment names are replaced by small integers, so that poses and look-ups compare numbers
// instead of strings. An unknown name gives -1, which findAttachment takes as nothing shown.
int SkeletonData::findAttachmentName(const std::string& name) const {
    auto found = attachmentIds_.find(name);
    return found == attachmentIds_.end() ? -1 : found->second;
}

const std::string& SkeletonData::getAttachmentName(int id) const {
    static const std::string none;
    return id >= 0 && size_t(id) < attachmentNames_.size() ? attachmentNames_[size_t(id)] : none;
}

// Tries the given skin first and the default skin second, so a skin needs to list only the
// attachments in which it differs. A negative or too large index is passed over.
const SkeletonData::Attachment* SkeletonData::findAttachment(int skinIndex, int slot,
                                                             int attachmentName) const {
    if (attachmentName < 0)
        return nullptr;
    for (int index : {skinIndex, defaultSkin_}) {
        if (index < 0 || size_t(index) >= skins_.size())
            continue;
        const auto& attachments = skins_[size_t(index)].attachments;
        auto found = attachments.find({slot, attachmentName});
        if (found != attachments.end())
            return &found->second;
    }
    return nullptr;
}

// Without a skin called "default" the first one in the list is used; data without skins gives an
// empty name.
std::string SkeletonData::getDefaultSkinName() const {
    if (findSkin("default"))
        return "default";
    return skins_.empty() ? std::string() : skins_.front().name;
}

}  // namespace engine
