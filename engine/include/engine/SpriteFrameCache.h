// The frames of every loaded sprite sheet by name, added and removed a sheet at a time.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet property list (frames keyed by name; the texture named
    // by its metadata, next to the list). Adding the same sheet again is harmless; a missing
    // or damaged list adds nothing (one line) and returns false; it is remembered, so it is
    // neither read nor reported again until removeSpriteFrames.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // Removes the frames that sheet added (a frame another sheet has since replaced stays);
    // removing a sheet never added does nothing.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // The frame of that exact name, or null (no log: the caller decides whether a missing
    // frame is an error, e.g. a sprite then tries the name as a file).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Names of the frames a loaded sheet added, in the sheet's order.
    std::vector<std::string> getFrameNamesOfFile(const std::string& plistPath) const;

    // Drops every frame and sheet (tests, and the director's reset).
    void removeSpriteFrames();

  private:
    SpriteFrameCache() = default;
    // The key a sheet is known by: its resolved path, so "a/b.plist" given two ways matches.
    std::string sheetKey(const std::string& plistPath) const;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesBySheet_;
    std::set<std::string> failedSheets_;
};

}  // namespace engine
