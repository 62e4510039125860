// Reading of one config/Sound.json record.
#include "Entity/Sound.h"

#include "Entity/RecordReader.h"

// Copies one sound entry, including its separate file texts, from a table record.
Sound::Sound(const RecordReader& reader) {
    SoundID = reader.getInt("SoundID");
    SoundKey = reader.getText("SoundKey");
    SoundName = reader.getText("SoundName");
    SceneID = reader.getInt("SceneID");
    IsLoop = reader.getInt("IsLoop");
    // Becomes true only above 0, whereas IsLoop keeps its integer.
    IsMusic = reader.getBool("IsMusic");
    IosFile = reader.getText("IosFile");
    AndroidFile = reader.getText("AndroidFile");
    MusicFile = reader.getText("MusicFile");
}
