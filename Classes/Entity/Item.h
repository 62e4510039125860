// One interactive item of a station: its picture, animations, target test and sounds.
// Read from config/Item.json; members are named after the table keys.
#pragma once

#include <string>
#include <vector>

class RecordReader;

class Item {
  public:
    Item() = default;
    explicit Item(const RecordReader& reader);
    virtual ~Item() = default;

    int ID = 0;
    int Scene = 0;
    std::string Name;
    bool IsUnlock = false;  // table integer > 0
    std::string ItemKey;
    std::string Image;      // "null" reads as empty
    std::string BlockName;  // "null" reads as empty
    int AniType = 0;
    int CollisionType = 0;
    int TriggerAnimation = 0;
    float StandScale = 0;  // percent in the table, stored as a factor
    float TouchScale = 0;  // percent in the table, stored as a factor
    int TriggerType = 0;
    int ArmatureID = 0;
    int GestureID = 0;
    int TipsArmatureID = 0;
    std::vector<int> SoundID;
    int SoundTriggerType = 0;
};
