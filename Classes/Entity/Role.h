// One customer character: its skeleton, size, anchor offsets and sounds.
// Read from config/Role.json; members are named after the table keys.
#pragma once

#include <string>

#include "engine/Geometry.h"

class RecordReader;

class Role {
  public:
    Role() = default;
    explicit Role(const RecordReader& reader);
    virtual ~Role() = default;

    int ID = 0;
    std::string Name;
    std::string Json;
    std::string Atals;
    engine::Size Size;
    int DefaultActionID = 0;
    engine::Vec2 ClothPos;
    engine::Vec2 RateStarPos;
    engine::Vec2 SelectUIPos;
    engine::Vec2 CheckOutPos1;
    engine::Vec2 CheckOutPos2;
    int WaitSoundID = 0;
    int WrongSoundID = 0;
    int ThanksSoundID = 0;
    int DespairSoundID = 0;
    int ByeSoundID = 0;
};
