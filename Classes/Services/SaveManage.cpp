// Typed access to the persisted values by save id.
#include "Services/SaveManage.h"

#include <algorithm>
#include <limits>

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

// Turns an id into its store key for the accessors below, which treat null as "do nothing" or
// "give the default". Id 21 gives "SAVE_ID_INT_REWARDSHOW_BORDER"; 0 and 22 are logged and give
// null.
const char* SaveMapping::getSaveKey(SAVE_ID id) {
    // Tested before the array is indexed, so an integer cast to SAVE_ID, such as -1 or 40, cannot
    // read outside the table.
    if (id <= SAVE_ID_RESERVED || id >= PS_SAVE_ID_MAX) {
        engine::log("SaveManage: save id %d has no key; nothing read or written",
                    static_cast<int>(id));
        return nullptr;
    }
    return em_save_mapping[id];
}

namespace {

// The range a save id's integer must stay in.
void boundsOf(SAVE_ID id, int64_t& low, int64_t& high) {
    // Ids without a rule of their own keep the full int range. Every bound set here fits in int,
    // which the narrowing casts of the callers rely on.
    low = std::numeric_limits<int>::min();
    high = std::numeric_limits<int>::max();
    if (id == SAVE_ID_INT_COIN) {
        low = 0;
        high = SaveManage::COIN_MAX;
    } else if (id == SAVE_ID_INT_GAME_DAYS) {
        low = 1;
        high = SaveManage::DAY_MAX;
    }
}

// Clamps a value to its id's range and logs when that changed it; `when` only words the message. A
// coin value of 1000000500 comes back as 999999999, a day of 0 as 1.
int bounded(SAVE_ID id, const char* key, int64_t value, const char* when) {
    int64_t low = 0;
    int64_t high = 0;
    boundsOf(id, low, high);
    int64_t kept = std::clamp(value, low, high);
    if (kept != value) {
        engine::log("SaveManage: %s %lld for %s is out of range; %lld kept", when,
                    static_cast<long long>(value), key, static_cast<long long>(kept));
    }
    return static_cast<int>(kept);
}

}  // namespace

// The default skips the range check: with no day stored, a default of 0 is returned as 0, although
// a stored 0 would read as 1.
int SaveManage::getIntSave(SAVE_ID id, int defaultValue) {
    const char* key = SaveMapping::getSaveKey(id);
    if (!key)
        return defaultValue;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->hasValue(key, engine::UserDefault::ValueType::INTEGER))
        return defaultValue;
    // Read in 64 bits so that an oversized number reaches bounded() whole: 3000000000 under an
    // outfit id becomes 2147483647 instead of wrapping.
    int64_t stored = store->getInteger64ForKey(key, defaultValue);
    int value = bounded(id, key, stored, "stored");
    // Mended in the store at once: logged once, and never saved back out of range.
    if (value != stored) {
        store->setInteger64ForKey(key, value);
        store->flush();
    }
    return value;
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    if (const char* key = SaveMapping::getSaveKey(id)) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setInteger64ForKey(key, bounded(id, key, value, "new value"));
        store->flush();
    }
}

// Saturates without logging, so the returned value is how a caller learns what was really applied:
// 999999990 coins plus 50 gives 999999999, and 100 coins minus 250 gives 0. An id without a key
// gives 0 and writes nothing.
int SaveManage::addIntSave(SAVE_ID id, int64_t delta) {
    const char* key = SaveMapping::getSaveKey(id);
    if (!key)
        return 0;
    // Both terms are within int, so the 64-bit sum cannot overflow.
    delta = std::clamp<int64_t>(delta, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
    int64_t low = 0;
    int64_t high = 0;
    boundsOf(id, low, high);
    // Going through getIntSave means an out-of-range stored value is mended before the delta is
    // added. A missing day counts as 0, so even a delta of 0 then stores day 1.
    int64_t sum = static_cast<int64_t>(getIntSave(id, 0)) + delta;
    int value = static_cast<int>(std::clamp(sum, low, high));
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setInteger64ForKey(key, value);
    store->flush();
    return value;
}

// An id without a key gives the caller's default, the same answer as a value never stored.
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

// Floats have no bounds table, so the value is stored as given.
void SaveManage::setFloatSave(SAVE_ID id, float value) {
    if (const char* key = SaveMapping::getSaveKey(id)) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setFloatForKey(key, value);
        store->flush();
    }
}
