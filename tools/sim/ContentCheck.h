// The content check: opens every screen the runner can reach (each strategy's screen and
// every stage id of the game scene) in a fresh game, in strict content mode, and lists
// every missing file, widget, frame or animation with the screen that asked.
#pragma once

#include <ostream>

#include "SimSession.h"

class ContentCheck {
  public:
    explicit ContentCheck(SimSession::Settings settings) : settings_(std::move(settings)) {}
    // The number of problems: missing content and screens that could not be opened.
    int run(std::ostream& out, std::ostream& err);

  private:
    SimSession::Settings settings_;
};
