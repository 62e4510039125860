// The rows of the arcade's game table.
#include "MiniGames/MiniGameInfo.h"

#include "engine/Log.h"

namespace {

// Rows stand in the order of MINI_GAME_INDEX, because get() uses the index as the position; the
// list's pictures follow the same order. The last number is the winning score, 40 for row 0.
const MiniGameInfo GAME_TABLE[MINI_GAME_INDEX_COUNT] = {
    {"HitMouse", "Minigames/HitMouse/mini_game_hitmouse.png", "",
     "Minigames/HitMouse/ui_name_hitmouse.png", "Minigames/HitMouse/mini_preview_hitmouse.png", 40},
    {"FindCat", "Minigames/FindCat/mini_game_findcat.png", "",
     "Minigames/FindCat/ui_name_findcat.png", "Minigames/FindCat/mini_preview_findcat.png", 20},
    {"Fishing", "Minigames/Fishing/mini_game_fishingt.png", "",
     "Minigames/Fishing/ui_name_fishing.png", "Minigames/Fishing/mini_preview_fishing.png", 35},
};

}  // namespace

// Accepts 0 to 2. The row is static, so callers may keep the pointer and must not free it; for -1
// or 3 they must handle null.
const MiniGameInfo* MiniGameInfo::get(int gameIndex) {
    if (gameIndex < 0 || gameIndex >= MINI_GAME_INDEX_COUNT) {
        engine::log("MiniGameInfo: no game %d", gameIndex);
        return nullptr;
    }
    return &GAME_TABLE[gameIndex];
}
