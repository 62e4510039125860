// The screens the runner can open from launch, each in a fresh game: the launch itself,
// every strategy's screen and every stage id of the game scene. The content check and the
// layer check walk the same list.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "SimSession.h"

namespace engine {
class Node;
}

namespace ScreenWalk {

enum Outcome {
    // Up and settled; `screen` is its node (the running scene when the strategy's screen
    // has already given way to another).
    OPENED,
    // The game itself did not launch.
    NOT_LAUNCHED,
    // No way in worked.
    NOT_REACHED,
    // A stage id the game scene builds no form for.
    NO_FORM,
};

// Seconds a screen is left running after it is up, so delayed loads and pop-up openings
// are over.
constexpr double SETTLE_SECONDS = 3;

using Visit = std::function<void(const std::string& name, Outcome outcome, SimSession& session,
                                 engine::Node* screen)>;

// Opens each screen in its own session and calls `visit` once it has settled (or failed).
// Returns the number of sessions that launched.
int forEachScreen(const SimSession::Settings& settings, std::ostream& err, const Visit& visit);

}  // namespace ScreenWalk
