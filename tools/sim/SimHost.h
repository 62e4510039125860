// The runner's stand-in for the host activity: a minimal Java VM that accepts the game's
// native registration and answers every host lookup with "no such method", so the
// runner can fire the very native callbacks the host would call.
#pragma once

#include <string>
#include <vector>

class SimHost {
  public:
    // Installs the stand-in VM (once per process) and lets the game register its native
    // callbacks on it.
    static void install();
    // The registered callbacks by name ("finishgift", "rateReward", ...).
    static std::vector<std::string> callbackNames();
    // Calls the native callback `name` as the host would; `argument` is the coins of an
    // "(I)V" callback and ignored otherwise. Empty when it was called, else why not.
    static std::string fire(const std::string& name, int argument);
};
