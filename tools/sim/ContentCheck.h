// The content check: first reads every file of the pack the way the game would (each
// table against its schema and the tables it names, every layout, sheet, skeleton and
// armature project, every file a table names, and the pictures of choices shown side by
// side, which must differ), then opens every screen the runner can reach (each strategy's
// screen and every stage id of the game scene) in a fresh game, in strict content mode,
// and lists every missing file, widget, frame or animation with the screen that asked.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "SimSession.h"

class ContentCheck {
  public:
    // `allowLookAlike`: choices with equal pictures are listed but not counted.
    explicit ContentCheck(SimSession::Settings settings, bool allowLookAlike = false)
        : settings_(std::move(settings)), allowLookAlike_(allowLookAlike) {}
    // The number of problems: damaged or dangling content, missing content, screens that
    // could not be opened, and (unless allowed) choices that look alike.
    int run(std::ostream& out, std::ostream& err);

    // The pack's file problems and its look-alike choices, one line each, for a game
    // launched on `resDir`.
    static void checkPack(const std::string& resDir, std::vector<std::string>& problems,
                          std::vector<std::string>& lookAlikes);

  private:
    SimSession::Settings settings_;
    bool allowLookAlike_;
};
