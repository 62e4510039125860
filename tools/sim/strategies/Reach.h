// Ways into the game shared by the strategies' reach(): waiting for a screen, the home
// screen after launch, the game scene's hall, and opening a pop-up on the running scene.
#pragma once

#include <functional>

#include "GUI/Form/WindowId.h"

namespace engine {
class Node;
}
class StrategyContext;
class GameScene;

namespace Reach {

// Steps 0.1 s at a time until `ready` holds; false after `seconds`.
bool waitFor(StrategyContext& context, const std::function<bool()>& ready, double seconds);
// A live, visible form of that id in the running scene.
bool isFormUp(WINDOW_ID id);
// The home screen after the start-up loading screen.
bool home(StrategyContext& context);
// From launch through the home screen's start button into the game scene's hall.
GameScene* hall(StrategyContext& context);
// The stage form of that id through the game scene: with a customer's order accepted in
// the hall first when `withOrder` (the stations of the chain work on one).
bool stage(StrategyContext& context, WINDOW_ID id, bool withOrder);
// Adds the node to the running scene over everything and lets it settle.
bool openOnScene(StrategyContext& context, engine::Node* node, WINDOW_ID id);

}  // namespace Reach
