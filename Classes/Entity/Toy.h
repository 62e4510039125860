// One toy of the toy shelf and how it is repaired.
// Read from config/Toy.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Toy {
  public:
    Toy() = default;
    explicit Toy(const RecordReader& reader);
    virtual ~Toy() = default;

    int ID = 0;
    std::string Name;
    int Type = 0;
    std::string Key;
    int Chips = 0;
    // The repair layout has slots for this many parts (and chips) at most.
    static constexpr int PART_COUNT_MAX = 6;
    int PartCount = 0;
    std::string BigIcon;
    std::string DamageIcon;
    std::string UI_Name;
    std::string Node_Name;
    std::string RepiareMask;
};
