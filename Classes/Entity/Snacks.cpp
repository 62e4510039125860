// Reading of one config/Snacks.json record.
#include "Entity/Snacks.h"

#include "Entity/RecordReader.h"

// Fills one snack from its record; IsLock keeps the table's integer, and unreadable fields become
// zero or empty.
Snacks::Snacks(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Key = reader.getText("Key");
    IsLock = reader.getInt("IsLock");
    Icon = reader.getInt("Icon");
    ClearCost = reader.getInt("ClearCost");
    ClearDay = reader.getInt("ClearDay");
    ClearCost_IOS = reader.getInt("ClearCost_IOS");
}
