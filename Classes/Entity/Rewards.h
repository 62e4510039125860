// One collectible of the reward shelf.
// Read from config/Rewards.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Rewards {
  public:
    Rewards() = default;
    explicit Rewards(const RecordReader& reader);
    virtual ~Rewards() = default;

    int ID = 0;
    std::string Key;
    std::string New;
    int Type = 0;
    std::string Name;
    int Icon1 = 0;
    int Icon2 = 0;
    int GetType = 0;
    int ClearCost = 0;
    int ClearCost_IOS = 0;
    std::string AniFileName;
};
