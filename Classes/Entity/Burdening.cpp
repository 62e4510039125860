// Reading of one config/Burdening.json record.
#include "Entity/Burdening.h"

#include "Entity/RecordReader.h"

// Copies each value of the record into the member of the same name; the icon is a number here, not
// a text.
Burdening::Burdening(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Key = reader.getText("Key");
    IsLock = reader.getInt("IsLock");
    Icon = reader.getInt("Icon");
    ClearCost = reader.getInt("ClearCost");
    ClearDay = reader.getInt("ClearDay");
}
