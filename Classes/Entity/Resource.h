// One sprite sheet of a resource group.
// Read from config/Gather.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Resource {
  public:
    Resource() = default;
    explicit Resource(const RecordReader& reader);
    virtual ~Resource() = default;

    int ID = 0;
    std::string Name;
    std::string Dir;
    std::string File;  // "null" reads as empty
    int Scene = 0;
};
