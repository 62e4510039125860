// The cake station's play.
#include "strategies/EnjoyCakeStrategy.h"

#include <algorithm>

#include "Characters/BurgerRender.h"
#include "GUI/Game/Forms/EnjoyCakeForm.h"
#include "SimInput.h"
#include "engine/headless/Harness.h"
#include "strategies/Reach.h"
#include "strategies/StationPlay.h"

namespace {

// Bites closer together than a bite's radius cover the whole treat.
constexpr float BITE_STEP_POINTS = 60;

}  // namespace

bool EnjoyCakeStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<EnjoyCakeForm*>(screen);
    if (!form)
        return false;
    if (StationPlay::next(context, screen))
        return true;
    if (!form->isStarted()) {
        if (context.tapNamed("Btn_Eat", screen)) {
            // The start pulse, then the clock runs.
            context.input().wait(1.3);
            return true;
        }
    } else if (!form->isGameOver() && form->getTreat()) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(form->getTreat());
        for (float x = rect.getMinX() + 20; x < rect.getMaxX() + 40; x += BITE_STEP_POINTS) {
            for (float y = rect.getMinY() + 20; y < rect.getMaxY() + 40; y += BITE_STEP_POINTS) {
                context.input().tap(
                    engine::Vec2(std::min(x, rect.getMaxX() - 2), std::min(y, rect.getMaxY() - 2)));
            }
        }
        context.input().wait(0.5);
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool EnjoyCakeStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_ENJOY_CAKE, true);
}

SIM_REGISTER_STRATEGY(EnjoyCakeStrategy);
