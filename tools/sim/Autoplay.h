// The autoplayer: each turn the topmost screen whose strategy has something to do acts;
// progress every minute of game time and a summary at the end.
#pragma once

#include <ostream>
#include <set>
#include <string>

#include "strategies/Strategy.h"

class SimInput;

class Autoplay {
  public:
    Autoplay(SimInput& input, unsigned seed) : input_(input), context_(input, seed) {}

    // One decision of the topmost screen that acts; the name of that screen, or empty
    // when none did (then a quarter second passes).
    std::string turn();
    // Plays for `seconds` of game time (or until the input path reports a failure).
    void run(double seconds, std::ostream& out);

    StrategyContext& context() { return context_; }
    const std::set<std::string>& visited() const { return visited_; }
    static int coins();
    static int day();

  private:
    SimInput& input_;
    StrategyContext context_;
    std::set<std::string> visited_;
    std::string lastScreen_;
};
