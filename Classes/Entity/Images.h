// One picture of the picture table, named by its identifier.
// Read from config/Images.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Images {
  public:
    Images() = default;
    explicit Images(const RecordReader& reader);
    virtual ~Images() = default;

    int ID = 0;
    std::string Path;
};
