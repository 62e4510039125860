// The arcade's game table: one row per game with its pictures and the score that wins it.
#pragma once

enum MINI_GAME_INDEX {
    MINI_GAME_INDEX_HITMOUSE = 0,
    MINI_GAME_INDEX_FINDCAT = 1,
    MINI_GAME_INDEX_FISHING = 2,
    MINI_GAME_INDEX_COUNT = 3,
};

struct MiniGameInfo {
    const char* name;
    const char* listImage;
    const char* text;
    const char* titleImage;
    const char* previewImage;
    int targetScore;

    // The row of a game index, or null (logged) outside the table.
    static const MiniGameInfo* get(int gameIndex);
};
