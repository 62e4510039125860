// One numbered action of a role: the skeletal animation it plays.
// Read from config/RoleAction.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class RoleAction {
  public:
    RoleAction() = default;
    explicit RoleAction(const RecordReader& reader);
    virtual ~RoleAction() = default;

    int ID = 0;
    std::string Name;
    std::string ActionName;
    int ActionID = 0;
};
