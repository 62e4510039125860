// The persisted values with a fixed identifier (coins, day, sound switch, outfit,
// showcase) in the user-default store; every write is flushed at once.
#pragma once

#include <cstdint>

#include "Framework/Singleton.h"

// Each value is stored under its enumerator's own name (SaveMapping::getSaveKey).
enum SAVE_ID {
    SAVE_ID_RESERVED = 0,
    SAVE_ID_BOOL_IS_SOUND_ON = 1,
    SAVE_ID_BOOL_IS_FIRST_INSTALL = 2,
    SAVE_ID_INT_COIN = 3,
    SAVE_ID_INT_GAME_DAYS = 4,
    SAVE_ID_BOOL_IS_RATE_OK = 5,
    SAVE_ID_INT_AVATAR_SUITID = 6,
    SAVE_ID_INT_AVATAR_COATID = 7,
    SAVE_ID_INT_AVATAR_PANTSID = 8,
    SAVE_ID_INT_AVATAR_CATID = 9,
    SAVE_ID_INT_AVATAR_ITEMID = 10,
    SAVE_ID_INT_REWARDSHOW_POS1 = 11,
    SAVE_ID_INT_REWARDSHOW_POS2 = 12,
    SAVE_ID_INT_REWARDSHOW_POS3 = 13,
    SAVE_ID_INT_REWARDSHOW_POS4 = 14,
    SAVE_ID_INT_REWARDSHOW_POS5 = 15,
    SAVE_ID_INT_REWARDSHOW_POS6 = 16,
    SAVE_ID_INT_REWARDSHOW_POS7 = 17,
    SAVE_ID_INT_REWARDSHOW_POS8 = 18,
    SAVE_ID_INT_REWARDSHOW_POS9 = 19,
    SAVE_ID_INT_REWARDSHOW_TITLE = 20,
    SAVE_ID_INT_REWARDSHOW_BORDER = 21,
    PS_SAVE_ID_MAX = 22,
};

// em_save_mapping[id] is the key text of a save id; id 0 and the end marker are never stored.
extern const char* const em_save_mapping[PS_SAVE_ID_MAX + 1];

class SaveMapping {
  public:
    // The key text of an id; ids outside 1..21 give null (callers then neither read nor write).
    static const char* getSaveKey(SAVE_ID id);
};

class SaveManage : public kel::Singleton<SaveManage> {
  public:
    // Coins and days saturate here: never more, never below 0 (a day below 1 reads as 1).
    static constexpr int COIN_MAX = 999999999;
    static constexpr int DAY_MAX = 99999;

    // Stored values beyond int read as its nearest bound; coins and days are kept within
    // their bounds on reading and writing (a value outside is logged). The default is
    // returned as given when nothing readable is stored.
    int getIntSave(SAVE_ID id, int defaultValue);
    void setIntSave(SAVE_ID id, int value);
    // Adds `delta` to the stored value (0 when none) without wrapping; returns the new value.
    int addIntSave(SAVE_ID id, int64_t delta);
    bool getBoolSave(SAVE_ID id, bool defaultValue);
    void setBoolSave(SAVE_ID id, bool value);
    float getFloatSave(SAVE_ID id, float defaultValue);
    void setFloatSave(SAVE_ID id, float value);

  private:
    friend class kel::Singleton<SaveManage>;
    SaveManage() = default;
};
