// Reading of one config/Role.json record.
#include "Entity/Role.h"

#include "Entity/RecordReader.h"

// Fills one character from its record, turning the size and offset texts into geometry values and
// leaving unreadable numbers at zero.
Role::Role(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Json = reader.getText("Json");
    // The key must match the table letter for letter; otherwise the field reads as empty and logs
    // a line.
    Atals = reader.getText("Atals");
    Size = reader.getSize("Size");
    DefaultActionID = reader.getInt("DefaultActionID");
    ClothPos = reader.getPoint("ClothPos");
    RateStarPos = reader.getPoint("RateStarPos");
    SelectUIPos = reader.getPoint("SelectUIPos");
    CheckOutPos1 = reader.getPoint("CheckOutPos1");
    CheckOutPos2 = reader.getPoint("CheckOutPos2");
    WaitSoundID = reader.getInt("WaitSoundID");
    WrongSoundID = reader.getInt("WrongSoundID");
    ThanksSoundID = reader.getInt("ThanksSoundID");
    DespairSoundID = reader.getInt("DespairSoundID");
    ByeSoundID = reader.getInt("ByeSoundID");
}
