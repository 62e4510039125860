// The arcade's loading screen, list and preview.
#include "strategies/ArcadeStrategy.h"

#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "SceneQuery.h"
#include "SimInput.h"
#include "engine/Scene.h"
#include "strategies/Reach.h"

namespace {

// The list's entry of hit the mouse.
constexpr const char* HIT_MOUSE_ITEM = "Item_1";

// Tells whether the scene holds a node of type T; the search runs anew at each call, so the waits
// below can poll it.
template <typename T>
bool isUp(StrategyContext& context) {
    return SceneQuery::findOfType<T>(context.scene()) != nullptr;
}

// Taps an arcade entry: the home screen's when it is shown, else the restaurant menu's.
bool openArcade(StrategyContext& context) {
    if (!Reach::home(context))
        return false;
    // The home screen gets the first try; the hall is entered only when this tap fails.
    if (context.tapNamed("Img_MiniGame"))
        return true;
    return Reach::hall(context) && context.tapNamed("Img_MiniGame");
}

}  // namespace

engine::Node* ArcadeLoadingStrategy::find(engine::Scene* scene) const {
    return SceneQuery::findOfType<MiniLoadingLayer>(scene);
}

bool ArcadeLoadingStrategy::act(StrategyContext& context, engine::Node*) {
    context.input().wait(0.5);
    return true;
}

bool ArcadeLoadingStrategy::reach(StrategyContext& context) {
    if (!openArcade(context))
        return false;
    // Returns as soon as the loading screen is found, with no extra wait, because that screen
    // gives way by itself.
    return Reach::waitFor(
        context, [&] { return isUp<MiniLoadingLayer>(context); }, 3);
}

engine::Node* ArcadeListStrategy::find(engine::Scene* scene) const {
    return SceneQuery::findOfType<MiniGame>(scene);
}

bool ArcadeListStrategy::act(StrategyContext& context, engine::Node* screen) {
    // The goal "arcade won" is only read here; once it is set, the list is closed instead of
    // opening the game again.
    const char* button = context.goals().count("arcade won") ? "Button_Close" : HIT_MOUSE_ITEM;
    if (context.tapNamed(button, screen)) {
        context.input().wait(1);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool ArcadeListStrategy::reachList(StrategyContext& context) {
    if (!openArcade(context))
        return false;
    // The limit is longer than the 3 allowed for the loading screen, since that screen has to come
    // and go before the list appears.
    if (!Reach::waitFor(
            context, [&] { return isUp<MiniGame>(context); }, 8))
        return false;
    // The wait above ends once the list's node exists; this extra second passes before a caller
    // such as reachPreview() taps an entry.
    context.input().wait(1);
    return true;
}

bool ArcadeListStrategy::reach(StrategyContext& context) {
    return reachList(context);
}

engine::Node* ArcadePreviewStrategy::find(engine::Scene* scene) const {
    return SceneQuery::findOfType<MiniGamePreview>(scene);
}

bool ArcadePreviewStrategy::act(StrategyContext& context, engine::Node* screen) {
    if (context.tapNamed("Button_Start", screen)) {
        context.input().wait(0.5);
        return true;
    }
    context.input().wait(0.5);
    return true;
}

bool ArcadePreviewStrategy::reachPreview(StrategyContext& context) {
    // The order matters: the entry is tapped only after reachList() has succeeded, so a failure
    // there sends no stray tap.
    if (!ArcadeListStrategy::reachList(context) || !context.tapNamed(HIT_MOUSE_ITEM))
        return false;
    if (!Reach::waitFor(
            context, [&] { return isUp<MiniGamePreview>(context); }, 3))
        return false;
    context.input().wait(1);
    return true;
}

bool ArcadePreviewStrategy::reach(StrategyContext& context) {
    return reachPreview(context);
}

SIM_REGISTER_STRATEGY(ArcadeLoadingStrategy);
SIM_REGISTER_STRATEGY(ArcadeListStrategy);
SIM_REGISTER_STRATEGY(ArcadePreviewStrategy);
