// Reading of one config/Toy.json record.
#include "Entity/Toy.h"

#include "Entity/RecordReader.h"

// Fills a toy from one table record, using each member's own name as the key. Chips and PartCount
// also pass 0 and PART_COUNT_MAX, the slot limit of the repair layout.
Toy::Toy(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Type = reader.getInt("Type");
    Key = reader.getText("Key");
    Chips = reader.getInt("Chips", 0, PART_COUNT_MAX);
    PartCount = reader.getInt("PartCount", 0, PART_COUNT_MAX);
    BigIcon = reader.getText("BigIcon");
    DamageIcon = reader.getText("DamageIcon");
    UI_Name = reader.getText("UI_Name");
    Node_Name = reader.getText("Node_Name");
    RepiareMask = reader.getText("RepiareMask");
}
