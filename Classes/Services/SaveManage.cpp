// Typed access to the persisted values by save id.
#include "Services/SaveManage.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"

// Index 0 is reserved and the end marker has no key: both map to null.
const char* const em_save_mapping[PS_SAVE_ID_MAX + 1] = {
    nullptr,
    "SAVE_ID_BOOL_IS_SOUND_ON",
    "SAVE_ID_BOOL_IS_FIRST_INSTALL",
    "SAVE_ID_INT_COIN",
    "SAVE_ID_INT_GAME_DAYS",
    "SAVE_ID_BOOL_IS_RATE_OK",
    "SAVE_ID_INT_AVATAR_SUITID",
    "SAVE_ID_INT_AVATAR_COATID",
    "SAVE_ID_INT_AVATAR_PANTSID",
    "SAVE_ID_INT_AVATAR_CATID",
    "SAVE_ID_INT_AVATAR_ITEMID",
    "SAVE_ID_INT_REWARDSHOW_POS1",
    "SAVE_ID_INT_REWARDSHOW_POS2",
    "SAVE_ID_INT_REWARDSHOW_POS3",
    "SAVE_ID_INT_REWARDSHOW_POS4",
    "SAVE_ID_INT_REWARDSHOW_POS5",
    "SAVE_ID_INT_REWARDSHOW_POS6",
    "SAVE_ID_INT_REWARDSHOW_POS7",
    "SAVE_ID_INT_REWARDSHOW_POS8",
    "SAVE_ID_INT_REWARDSHOW_POS9",
    "SAVE_ID_INT_REWARDSHOW_TITLE",
    "SAVE_ID_INT_REWARDSHOW_BORDER",
    nullptr,
};

const char* SaveMapping::getSaveKey(SAVE_ID id) {
    if (id <= SAVE_ID_RESERVED || id >= PS_SAVE_ID_MAX) {
        engine::log("SaveManage: save id %d has no key; nothing read or written",
                    static_cast<int>(id));
        return nullptr;
    }
    return em_save_mapping[id];
}

int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    return key ? engine::UserDefault::getInstance()->getIntegerForKey(key, defaultValue)
               : defaultValue;
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    if (const char* key = SaveMapping::getSaveKey(id)) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(key, value);
        store->flush();
    }
}

bool SaveManage::getBoolSave(SAVE_ID id, bool defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    return key ? engine::UserDefault::getInstance()->getBoolForKey(key, defaultValue)
               : defaultValue;
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    if (const char* key = SaveMapping::getSaveKey(id)) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(key, value);
        store->flush();
    }
}

float SaveManage::getFloatSave(SAVE_ID id, float defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    return key ? engine::UserDefault::getInstance()->getFloatForKey(key, defaultValue)
               : defaultValue;
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    if (const char* key = SaveMapping::getSaveKey(id)) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setFloatForKey(key, value);
        store->flush();
    }
}
