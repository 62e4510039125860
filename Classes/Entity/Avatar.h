// One piece of clothing or prop of the player's avatar.
// Read from config/Avatar.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Avatar {
  public:
    Avatar() = default;
    explicit Avatar(const RecordReader& reader);
    virtual ~Avatar() = default;

    int AvatarID = 0;
    int ClassID = 0;
    int Index = 0;
    std::string Name;
    std::string UIIcon;
    std::string AniIcon;
    int IsLock = 0;
    std::string ItemKey;
    int Price = 0;
    int Price_IOS = 0;
};
