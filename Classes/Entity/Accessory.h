// One burger layer: a patty or a topping, with its pictures.
// Read from config/Accessory.json; members are named after the table keys.
#pragma once

#include <string>
#include <vector>

class RecordReader;

class Accessory {
  public:
    Accessory() = default;
    explicit Accessory(const RecordReader& reader);
    virtual ~Accessory() = default;

    int ID = 0;
    std::string Name;
    std::string Key;
    int IsLock = 0;
    std::vector<int> Icon;
    int Type = 0;
    int ClearCost = 0;
    int ClearDay = 0;
    int Ani = 0;
};
