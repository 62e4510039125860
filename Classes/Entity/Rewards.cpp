// Reading of one config/Rewards.json record.
#include "Entity/Rewards.h"

#include "Entity/RecordReader.h"

// Copies one collectible from its table record. Type, GetType and both icons are kept as plain
// integers without a range check, and unreadable fields become zero or empty.
Rewards::Rewards(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Key = reader.getText("Key");
    New = reader.getText("New");
    Type = reader.getInt("Type");
    Name = reader.getText("Name");
    Icon1 = reader.getInt("Icon1");
    Icon2 = reader.getInt("Icon2");
    GetType = reader.getInt("GetType");
    ClearCost = reader.getInt("ClearCost");
    ClearCost_IOS = reader.getInt("ClearCost_IOS");
    AniFileName = reader.getText("AniFileName");
}
