// The animation index: editor animations created by number from config/Ani.json.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Entity/Animation/Ani.h"
#include "engine/Ref.h"

namespace engine {
class ActionTimeline;
class Armature;
class Node;
}  // namespace engine

class AniList : public engine::Ref {
  public:
    // Built from config/Ani.json on the first call; lives for the process.
    static AniList* getInstance();

    // The record of that number (the first one in the table), or null.
    Ani* getAniByID(int id) const;
    // The record's AniName; empty when the number is unknown.
    std::string getAnimationName(int id) const;

    // A new node (autoreleased) from the record's FilePath layout; null when the number
    // is unknown or the file cannot be read.
    engine::Node* getAnimationByID(int id) const;
    // The timeline of the record's FilePath on frame 0 and paused; with play set and a
    // non-empty AniName it is started on that animation with the loop flag.
    engine::ActionTimeline* getActionTimeByID(int id, bool play, bool loop) const;
    // Registers the record's FilePath armature project and creates the armature named
    // FileName; null (with a log line) when the number is unknown or it cannot be made.
    engine::Armature* getAnimationArmature(int id) const;

  private:
    AniList();
    std::map<int, std::unique_ptr<Ani>> animations_;
};
