// Reading of one config/Accessory.json record.
#include "Entity/Accessory.h"

#include "Entity/RecordReader.h"

// Fills an accessory from one table record, copying each key into the member of the same name;
// Icon is read as a list of integers.
Accessory::Accessory(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Key = reader.getText("Key");
    IsLock = reader.getInt("IsLock");
    Icon = reader.getIntList("Icon");
    Type = reader.getInt("Type");
    ClearCost = reader.getInt("ClearCost");
    ClearDay = reader.getInt("ClearDay");
    Ani = reader.getInt("Ani");
}
