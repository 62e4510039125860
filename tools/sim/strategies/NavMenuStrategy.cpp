// The menu bar's play.
#include "strategies/NavMenuStrategy.h"

#include "GUI/Game/Forms/GameScene.h"
#include "SimInput.h"
#include "strategies/Reach.h"

// Opens the arcade from the menu bar, but only while the hall is both the scene's current form and
// up. In every other case it returns false without waiting.
bool NavMenuStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* scene = dynamic_cast<GameScene*>(context.scene());
    if (!scene || scene->getCurrentForm() != WINDOW_ID_HALL || !Reach::isFormUp(WINDOW_ID_HALL))
        return false;
    // The goal is tested first, so a won arcade is never tapped open again.
    if (context.goals().count("arcade won") || !context.tapNamed("Img_MiniGame", screen))
        return false;
    context.input().wait(1.5);
    return true;
}

bool NavMenuStrategy::reach(StrategyContext& context) {
    return Reach::hall(context) != nullptr;
}

SIM_REGISTER_STRATEGY(NavMenuStrategy);
