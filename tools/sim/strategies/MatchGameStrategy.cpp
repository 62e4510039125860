// The eating contest's play.
#include "strategies/MatchGameStrategy.h"

#include "GUI/Game/Forms/MatchGameForm.h"
#include "SimInput.h"
#include "StationPlay.h"
#include "strategies/Reach.h"

namespace {

// Taps per decision: about a sixth of a second of fast tapping.
constexpr int TAPS_PER_TURN = 5;

}  // namespace

// Taps the plate in bursts of TAPS_PER_TURN while it shows and the match is not judged. After that
// each call just waits and still returns true, leaving the result to the screens that follow.
bool MatchGameStrategy::act(StrategyContext& context, engine::Node* screen) {
    auto* form = dynamic_cast<MatchGameForm*>(screen);
    if (!form)
        return false;
    engine::Node* plate = StationPlay::named(screen, "Panel_Cake2");
    if (!form->isJudged() && StationPlay::shown(plate)) {
        // The centre is read again for each tap, so the taps follow a plate that moves.
        for (int i = 0; i < TAPS_PER_TURN; ++i)
            context.input().tap(StationPlay::centre(plate));
        return true;
    }
    context.input().wait(0.3);
    return true;
}

bool MatchGameStrategy::reach(StrategyContext& context) {
    return Reach::stage(context, WINDOW_ID_MATCH_GAME, false);
}

SIM_REGISTER_STRATEGY(MatchGameStrategy);
