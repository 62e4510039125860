// Building and lookups of the animation index.
#include "Entity/Animation/AniList.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/RecordTable.h"
#include "engine/ActionTimeline.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"

// Keeps the animation records by number and turns them into nodes, timelines or armatures on
// request. The table is loaded once, when the list is first asked for, and the creating methods
// all go through getAniByID. An unknown number gives null, or an empty name, instead of an error.
AniList* AniList::getInstance() {
    static AniList* list = new AniList();
    return list;
}

AniList::AniList() {
    RecordTable::readKeyed(ConfigDataCenter::PATH_ANI, ConfigDataCenter::instance()->animation(),
                           animations_);
}

Ani* AniList::getAniByID(int id) const {
    // The map keeps ownership through its unique_ptr, so callers must not delete the returned
    // record.
    return RecordTable::findKeyed(animations_, id);
}

std::string AniList::getAnimationName(int id) const {
    Ani* ani = getAniByID(id);
    return ani != nullptr ? ani->AniName : std::string();
}

engine::Node* AniList::getAnimationByID(int id) const {
    Ani* ani = getAniByID(id);
    return ani != nullptr ? engine::LayoutLoader::createNode(ani->FilePath) : nullptr;
}

engine::ActionTimeline* AniList::getActionTimeByID(int id, bool play, bool loop) const {
    Ani* ani = getAniByID(id);
    if (ani == nullptr) {
        return nullptr;
    }
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(ani->FilePath);
    if (timeline == nullptr) {
        return nullptr;
    }
    // Puts the timeline in a defined state first: with play off, or with an empty AniName, it is
    // returned resting on frame 0. It is not attached to a node here; the caller has to run it.
    timeline->gotoFrameAndPause(0);
    if (play && !ani->AniName.empty()) {
        timeline->play(ani->AniName, loop);
    }
    return timeline;
}

engine::Armature* AniList::getAnimationArmature(int id) const {
    Ani* ani = getAniByID(id);
    if (ani == nullptr) {
        engine::log("ani is NULL");
        return nullptr;
    }
    // The project file must be registered first, because the armature is then created by name
    // alone from the registered data.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ani->FilePath);
    engine::Armature* armature = engine::Armature::create(ani->FileName);
    if (armature == nullptr) {
        engine::log(
            "Classes/Entity/Animation: getAnimationArmature(%d) could not create armature "
            "\"%s\" from %s",
            id, ani->FileName.c_str(), ani->FilePath.c_str());
    }
    return armature;
}
