// The player's way home from anywhere: each screen's own way out (see Strategy::leave),
// the topmost screen first, until the home screen is in front. And the runner's recorded
// steps, opening a screen and the way home, which a replay performs the same way.
#pragma once

#include <string>

namespace engine {
class Scene;
}
class SimInput;
class StrategyContext;

namespace WayHome {

// The home screen is up with no other screen over it.
bool isHome(engine::Scene* scene);
// The way out of a mini-game (every game of the arcade): the back key pauses it, the
// pause and game-over panels quit it. False when no mini-game is up.
bool leaveMiniGame(StrategyContext& context);
// Leaves screen after screen until the home screen is in front. Empty when it got there
// (or the frame check failed on the way, which speaks for itself), else the verdict: the
// screen whose way out did not leave it in its time, and so the game is stuck.
std::string run(StrategyContext& context);

}  // namespace WayHome

namespace RecordedSteps {

// Lets the input path perform REACH and HOME events (in a run and in a replay).
void install(SimInput& input);
// Opens the screen of that name as a recorded step; empty when it opened.
std::string reach(SimInput& input, const std::string& screen, unsigned seed);
// The way home as a recorded step; empty when the home screen was reached.
std::string home(SimInput& input, unsigned seed);

}  // namespace RecordedSteps
