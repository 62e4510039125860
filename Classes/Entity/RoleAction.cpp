// Reading of one config/RoleAction.json record.
#include "Entity/RoleAction.h"

#include "Entity/RecordReader.h"

// Copies one action record; ID holds the role, so several records may share it.
RoleAction::RoleAction(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    ActionName = reader.getText("ActionName");
    ActionID = reader.getInt("ActionID");
}
