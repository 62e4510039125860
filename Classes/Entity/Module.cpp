// Reading of one config/Module.json record.
#include "Entity/Module.h"

#include "Entity/RecordReader.h"

// Fills one activity from a table record, key by key, leaving zero, false or empty text where a
// field cannot be read.
Module::Module(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Name = reader.getText("Name");
    Key = reader.getText("Key");
    // Goes through getInt, so a JSON true counts as a wrong type and gives false.
    IsUnlock = reader.getBool("IsUnlock");
    WindowID = reader.getIntList("WindowID");
    PathID = reader.getInt("PathID");
    IsPrepareEnable = reader.getBool("IsPrepareEnable");
    IsCustomEnable = reader.getBool("IsCustomEnable");
    IsCustomCheck = reader.getBool("IsCustomCheck");
    Icon = reader.getOptionalText("Icon");
    Preview = reader.getOptionalText("Preview");
    PrepareSoundID = reader.getInt("PrepareSoundID");
    Step1SoundID = reader.getInt("Step1SoundID");
    Step2SoundID = reader.getInt("Step2SoundID");
}
