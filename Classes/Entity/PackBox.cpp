// Reading of one config/PackBox.json record.
#include "Entity/PackBox.h"

#include "Entity/RecordReader.h"

PackBox::PackBox(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    IsLock = reader.getInt("IsLock");
    Key = reader.getText("Key");
    Icon = reader.getInt("Icon");
    ClearCost = reader.getInt("ClearCost");
    ClearDay = reader.getInt("ClearDay");
}
