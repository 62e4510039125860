// One point of a customer path, placed on an anchor of the path layout.
// Read from config/Path.json; members are named after the table keys.
#pragma once

#include <string>

#include "engine/Geometry.h"

class RecordReader;

class Path {
  public:
    Path() = default;
    explicit Path(const RecordReader& reader);
    virtual ~Path() = default;

    int PathID = 0;
    int Index = 0;
    int Action = 0;
    std::string Dot;
    int Zorder = 0;
    int ScaleX = 0;
    float Delay = 0;  // tenths of a second in the table, stored in seconds
    int IsBack = 0;

    // Not in the table: the position of the anchor named by Dot, (0, 0) when none.
    engine::Vec2 Position;
};
