// Building and lookups of the sound table.
#include "Entity/SoundList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"

// Reads the sound table into memory once, on the first call of getInstance(), and answers lookups
// by identifier or scene from that list. The constructor fills sounds_ before a lookup can run,
// and the lookups are const and leave the list as it is.
SoundList* SoundList::getInstance() {
    static SoundList* list = new SoundList();
    return list;
}

SoundList::SoundList() {
    RecordTable::readAll(ConfigDataCenter::PATH_SOUND, ConfigDataCenter::instance()->sound(),
                         sounds_);
}

Sound* SoundList::getSoundByID(int id) const {
    return RecordTable::findFirst(sounds_,
                                  [id](const Sound& sound) { return sound.SoundID == id; });
}

std::vector<Sound*> SoundList::getAllSounds() const {
    return RecordTable::pointers(sounds_);
}

std::vector<Sound*> SoundList::getSoundListByScene(int sceneId) const {
    return RecordTable::filter(sounds_,
                               [sceneId](const Sound& sound) { return sound.SceneID == sceneId; });
}
