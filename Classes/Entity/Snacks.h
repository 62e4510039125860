// One snack a customer can ask for.
// Read from config/Snacks.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Snacks {
  public:
    Snacks() = default;
    explicit Snacks(const RecordReader& reader);
    virtual ~Snacks() = default;

    int ID = 0;
    std::string Name;
    std::string Key;
    int IsLock = 0;
    int Icon = 0;
    int ClearCost = 0;
    int ClearDay = 0;
    int ClearCost_IOS = 0;
};
