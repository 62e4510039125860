// Hit the mouse's play.
#include "strategies/HitMouseStrategy.h"

#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/Mouse.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Scene.h"
#include "strategies/ArcadeStrategy.h"
#include "strategies/Reach.h"
#include "strategies/WayHome.h"

// Finds the running mini game by its node type and plays it one decision per call. The game-over
// panel is answered before the pause panel, and both before the game itself, so no strike is tried
// under a panel. A win is recorded as a goal shared through the context.
engine::Node* HitMouseStrategy::find(engine::Scene* scene) const {
    return SceneQuery::findOfType<MiniHitMouseScene>(scene);
}

bool HitMouseStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* game = dynamic_cast<MiniHitMouseScene*>(screen);
    if (!game)
        return false;
    engine::Scene* scene = context.scene();
    if (engine::Node* over = scene->findNodeByName(MiniBaseLayer::GAMEOVER_PANEL_NAME)) {
        // The home screen and menu bar strategies look for this goal and stop opening the arcade
        // once it is set.
        if (game->isWon())
            context.goals().insert("arcade won");
        const char* button = game->isWon() ? "Button_Quit" : "Button_Retry";
        // After a loss, Quit is the fallback when Retry cannot be tapped.
        if (!context.tapNamed(button, over))
            context.tapNamed("Button_Quit", over);
        context.input().wait(1);
        return true;
    }
    if (engine::Node* pause = scene->findNodeByName(MiniBaseLayer::PAUSE_PANEL_NAME)) {
        context.tapNamed("Button_Close", pause);
        context.input().wait(0.5);
        return true;
    }
    if (game->getPhase() != MiniHitMouseScene::PHASE_RUNNING) {
        context.input().step();
        return true;
    }
    const auto& zones = game->getHitZones();
    for (Mouse* mouse : game->getMice()) {
        if (mouse->getState() != MOUSESTATE_RUNNING)
            continue;
        for (int lane = 0; lane < MiniHitMouseScene::LANE_COUNT; ++lane) {
            // The first running mouse found in a zone gets the turn's one tap; others wait for a
            // later call.
            if (mouse->collisionRect().intersectsRect(zones[size_t(lane)])) {
                // The lane decides just the height: a match in lane 0 taps at x 400 and the first
                // lane centre.
                context.input().tap(engine::Vec2(400, game->getLaneCentres()[size_t(lane)]));
                return true;
            }
        }
    }
    context.input().step();
    return true;
}

// The general way out is tried only if the mini game's own one returns false.
bool HitMouseStrategy::leave(StrategyContext& context, engine::Node* screen) {
    return WayHome::leaveMiniGame(context) || Strategy::leave(context, screen);
}

bool HitMouseStrategy::reach(StrategyContext& context) {
    // The preview has to be up first, since the start button is tapped right after it.
    if (!ArcadePreviewStrategy::reachPreview(context) || !context.tapNamed("Button_Start"))
        return false;
    // Through the countdown into the running game.
    bool up = Reach::waitFor(
        context, [&] { return SceneQuery::findOfType<MiniHitMouseScene>(context.scene()); }, 3);
    // This wait also runs when the game did not appear in time; up still carries that result.
    context.input().wait(4);
    return up;
}

SIM_REGISTER_STRATEGY(HitMouseStrategy);
