// The game's side of the form base's hook table: the alert dialogs for reward videos, the
// mini-game collection with its own hooks onto the host and the sound switch, and the coin
// pop-up of a mini-game win.
#pragma once

#include "GUI/Form/FormHooks.h"

class GameFormHooks {
  public:
    // The table with every hook of the game filled in.
    static FormHooks make();
    // Installs that table for every form (again at each call: installing twice is harmless).
    static void install();
};
