// Reading of one config/Ani.json record.
#include "Entity/Animation/Ani.h"

#include "Entity/RecordReader.h"

// Fills an animation record from its table row: the number and three texts, copied unchanged.
Ani::Ani(const RecordReader& reader) {
    ID = reader.getInt("ID");
    FilePath = reader.getText("FilePath");
    FileName = reader.getText("FileName");
    AniName = reader.getText("AniName");
}
