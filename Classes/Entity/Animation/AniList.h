// The animation index: editor animations created by number from config/Ani.json.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Entity/Animation/Ani.h"
#include "engine/Ref.h"

class AniList : public engine::Ref {
public:
    // Built from config/Ani.json on the first call; lives for the process.
    static AniList* getInstance();

    // The record of that number (the first one in the table), or null.
    Ani* getAniByID(int id) const;
    // The record's AniName; empty when the number is unknown.
    std::string getAnimationName(int id) const;

private:
    AniList();
    std::map<int, std::unique_ptr<Ani>> animations_;
};
