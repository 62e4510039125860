// One ingredient of the dough.
// Read from config/Burdening.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Burdening {
  public:
    Burdening() = default;
    explicit Burdening(const RecordReader& reader);
    virtual ~Burdening() = default;

    int ID = 0;
    std::string Name;
    std::string Key;
    int IsLock = 0;
    int Icon = 0;
    int ClearCost = 0;
    int ClearDay = 0;
};
