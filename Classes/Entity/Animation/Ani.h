// One animation of the animation index: an editor file and what to play in it.
// Read from config/Ani.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Ani {
  public:
    Ani() = default;
    explicit Ani(const RecordReader& reader);
    virtual ~Ani() = default;

    int ID = 0;
    std::string FilePath;
    std::string FileName;
    std::string AniName;
};
