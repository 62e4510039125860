// One pack box the player can put the burger in.
// Read from config/PackBox.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class PackBox {
  public:
    PackBox() = default;
    explicit PackBox(const RecordReader& reader);
    virtual ~PackBox() = default;

    int ID = 0;
    std::string Name;
    int IsLock = 0;
    std::string Key;
    int Icon = 0;
    int ClearCost = 0;
    int ClearDay = 0;
};
