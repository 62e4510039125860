// Reading of one config/Item.json record.
#include "Entity/Item.h"

#include "Entity/RecordReader.h"

// Fills one item from its record; the picture and block name use the optional read, which gives an
// empty text for "null", and the two scales are converted from percent.
Item::Item(const RecordReader& reader) {
    ID = reader.getInt("ID");
    Scene = reader.getInt("Scene");
    Name = reader.getText("Name");
    IsUnlock = reader.getBool("IsUnlock");
    ItemKey = reader.getText("ItemKey");
    Image = reader.getOptionalText("Image");
    BlockName = reader.getOptionalText("BlockName");
    AniType = reader.getInt("AniType");
    CollisionType = reader.getInt("CollisionType");
    TriggerAnimation = reader.getInt("TriggerAnimation");
    // A table value of 85 becomes 0.85; the float divisor matters, as integer division would give
    // 0.
    StandScale = reader.getInt("StandScale") / 100.0f;
    TouchScale = reader.getInt("TouchScale") / 100.0f;
    TriggerType = reader.getInt("TriggerType");
    ArmatureID = reader.getInt("ArmatureID");
    GestureID = reader.getInt("GestureID");
    TipsArmatureID = reader.getInt("TipsArmatureID");
    SoundID = reader.getIntList("SoundID");
    SoundTriggerType = reader.getInt("SoundTriggerType");
}
