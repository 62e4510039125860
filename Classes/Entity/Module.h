// One activity of the hall: its windows, its customer path and its sounds.
// Read from config/Module.json; members are named after the table keys.
#pragma once

#include <string>
#include <vector>

class RecordReader;

class Module {
  public:
    Module() = default;
    explicit Module(const RecordReader& reader);
    virtual ~Module() = default;

    int ID = 0;
    std::string Name;
    std::string Key;
    bool IsUnlock = false;  // table integer > 0
    std::vector<int> WindowID;
    int PathID = 0;
    bool IsPrepareEnable = false;  // table integer > 0
    bool IsCustomEnable = false;   // table integer > 0
    bool IsCustomCheck = false;    // table integer > 0
    std::string Icon;              // "null" reads as empty
    std::string Preview;           // "null" reads as empty
    int PrepareSoundID = 0;
    int Step1SoundID = 0;
    int Step2SoundID = 0;
};
