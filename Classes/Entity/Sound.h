// One sound of the sound table: its file and whether it is music.
// Read from config/Sound.json; members are named after the table keys.
#pragma once

#include <string>

class RecordReader;

class Sound {
  public:
    Sound() = default;
    explicit Sound(const RecordReader& reader);
    virtual ~Sound() = default;

    int SoundID = 0;
    std::string SoundKey;
    std::string SoundName;
    int SceneID = 0;
    int IsLoop = 0;
    bool IsMusic = false;  // table integer > 0
    std::string IosFile;
    std::string AndroidFile;
    std::string MusicFile;
};
