// What the form base asks of the game's own forms without knowing them: the reward-video
// dialogs, the mini-game collection and its win reward. The game fills the table at start
// (GameFormHooks::install); a call with no hook installed is logged and does nothing.
#pragma once

#include <functional>

class Form;

struct FormHooks {
    // Asks the player whether to watch a reward video; `onWatch` follows a yes.
    std::function<void(const std::function<void()>& onWatch)> askToWatchVideo;
    // Tells the player that no video can be played now.
    std::function<void()> showNoVideo;
    // Opens the mini-game collection over the running scene; it reports its result code
    // (1 = won) once through `onResult`.
    std::function<void(bool showAdOnLeave, const std::function<void(int)>& onResult)> openMiniGames;
    // Shows the reward of a won mini-game (`coins` already paid) over the form.
    std::function<void(Form* form, int coins)> showMiniGameReward;
};
