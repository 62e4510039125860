// Sheet loading for the sprite-frame cache: the frames dictionary and the texture named by
// the metadata of a sheet property list.
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/StrictContent.h"

namespace engine {

namespace {

// Turns sheet property lists into named SpriteFrame objects and remembers which names each sheet
// supplied. Loading tags each frame with its sheet's key; removing or listing a sheet compares
// that tag, so a name since taken over by another sheet is left alone. Frames carry only the
// texture's path, and no texture is loaded here. Sheets that fail are remembered until
// removeSpriteFrames().
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "ui/a.plist" gives "ui/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The texture file of a sheet: metadata.textureFileName next to the list, else the list's
// own name with ".png".
std::string texturePathOf(const Plist& root, const std::string& plistPath) {
    std::string name;
    if (const Plist* metadata = root.find("metadata")) {
        name = metadata->getString("textureFileName", metadata->getString("realTextureFileName"));
    }
    if (name.empty()) {
        size_t dot = plistPath.find_last_of('.');
        // "ui/icons.plist" becomes "ui/icons.png".
        return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
    }
    std::string beside = directoryOf(plistPath) + name;
    FileUtils* files = FileUtils::getInstance();
    // The bare name is used only when it exists and the neighbouring file does not. With neither
    // present, the neighbouring path is returned and reported by the caller.
    if (!files->isFileExist(beside) && files->isFileExist(name))
        return name;
    return beside;
}

// Reads one frame description; both key spellings of sheet tools are accepted.
bool readFrame(const Plist& entry, const std::string& texturePath, SpriteFrame*& out) {
    if (!entry.isDict())
        return false;
    Rect rect;
    // Only the rectangle is required. Offset and source size are optional, so their parse results
    // are ignored; SpriteFrame uses the rectangle's size when the source size is not positive.
    if (!Plist::parseRect(entry.getString("frame", entry.getString("textureRect")), rect)) {
        return false;
    }
    Vec2 offset;
    Plist::parsePoint(entry.getString("offset", entry.getString("spriteOffset")), offset);
    Size original;
    Plist::parseSize(entry.getString("sourceSize", entry.getString("spriteSourceSize")), original);
    bool rotated = entry.getBool("rotated", entry.getBool("textureRotated", false));
    out = SpriteFrame::create(texturePath, rect, rotated, offset, original);
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// Keys by the resolved path, so different spellings of one file share an entry. An unresolved path
// serves as its own key.
std::string SpriteFrameCache::sheetKey(const std::string& plistPath) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistPath);
    return full.empty() ? plistPath : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    std::string key = sheetKey(plistPath);
    // A loaded sheet is not read again, even if some of its frames were removed by name since.
    if (namesBySheet_.count(key))
        return true;
    // A missing or damaged sheet is read and reported once per run.
    if (failedSheets_.count(key))
        return false;

    Plist root;
    if (!Plist::load(plistPath, root)) {
        failedSheets_.insert(key);
        return false;
    }
    const Plist* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("sprite sheet \"%s\" has no frames dictionary", plistPath.c_str());
        failedSheets_.insert(key);
        return false;
    }
    std::string texturePath = texturePathOf(root, plistPath);
    // A missing texture does not fail the sheet: its frames are still registered, and a sprite
    // using one shows a placeholder of the frame's size.
    if (!FileUtils::getInstance()->isFileExist(texturePath)) {
        StrictContent::reportMissing("file", texturePath, "");
    }

    // Creates the entry before any frame is read, so a sheet with no readable frame still counts
    // as loaded.
    std::vector<std::string>& names = namesBySheet_[key];
    for (size_t i = 0; i < frames->keys().size(); ++i) {
        const std::string& name = frames->keys()[i];
        SpriteFrame* frame = nullptr;
        if (!readFrame(frames->values()[i], texturePath, frame)) {
            log("sprite sheet \"%s\": frame \"%s\" has no readable rectangle", plistPath.c_str(),
                name.c_str());
            continue;
        }
        frame->setSheetPath(key);
        // On a duplicate name the latest sheet wins, while the earlier sheet's list keeps the
        // name.
        frames_[name] = frame;
        names.push_back(name);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto sheet = namesBySheet_.find(sheetKey(plistPath));
    if (sheet == namesBySheet_.end())
        return;
    for (const std::string& name : sheet->second) {
        auto frame = frames_.find(name);
        // If sheets A and B both define "ok.png" and B was loaded last, removing A leaves B's
        // frame in place.
        if (frame != frames_.end() && frame->second->getSheetPath() == sheet->first) {
            frames_.erase(frame);
        }
    }
    // Erased last, because the loop reads the key and names through this iterator.
    namesBySheet_.erase(sheet);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return namesBySheet_.count(sheetKey(plistPath)) != 0;
}

// Replaces any frame of that name without adding it to a sheet's list.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    frames_[name] = frame;
}

// The sheet's name list is left as it is; getFrameNamesOfFile() filters out names no longer
// present.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

// The cache keeps its own reference, so a caller that stores the frame needs one too.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

std::vector<std::string> SpriteFrameCache::getFrameNamesOfFile(const std::string& plistPath) const {
    auto sheet = namesBySheet_.find(sheetKey(plistPath));
    if (sheet == namesBySheet_.end())
        return {};
    std::vector<std::string> present;
    for (const std::string& name : sheet->second) {
        auto frame = frames_.find(name);
        if (frame != frames_.end() && frame->second->getSheetPath() == sheet->first) {
            present.push_back(name);
        }
    }
    return present;
}

// Forgetting the failures as well lets a sheet that could not be read be tried again.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesBySheet_.clear();
    failedSheets_.clear();
}

}  // namespace engine
