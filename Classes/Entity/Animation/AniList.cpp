// Building and lookups of the animation index.
#include "Entity/Animation/AniList.h"

#include "Entity/RecordTable.h"
#include "Services/ConfigDataCenter.h"

AniList* AniList::getInstance() {
    static AniList* list = new AniList();
    return list;
}

AniList::AniList() {
    RecordTable::readKeyed(ConfigDataCenter::PATH_ANI, ConfigDataCenter::instance()->animation(),
                           animations_);
}

Ani* AniList::getAniByID(int id) const {
    return RecordTable::findKeyed(animations_, id);
}

std::string AniList::getAnimationName(int id) const {
    Ani* ani = getAniByID(id);
    return ani != nullptr ? ani->AniName : std::string();
}
