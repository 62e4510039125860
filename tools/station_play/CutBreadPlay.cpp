// The knife's moves.
#include "CutBreadPlay.h"

#include "GUI/Game/Forms/CutBreadForm.h"
#include "StationPlay.h"

namespace CutBreadPlay {

namespace {
constexpr int KNIFE_STEPS = 12;
}

void knifeTo(StationHands& hands, CutBreadForm* form, const engine::Vec2& to, bool release) {
    engine::Vec2 from = StationPlay::centre(StationPlay::named(form, "Img_Knife"));
    hands.press(from);
    // Counting starts at 1 because the press already covers the starting point, and step 12 gives
    // t = 1, which is the target itself. From x 100 to x 220 the knife moves by 10 a step.
    for (int i = 1; i <= KNIFE_STEPS; ++i) {
        float t = float(i) / float(KNIFE_STEPS);
        hands.move(engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    // Without the release the knife is still held at the target, and the caller has to lift the
    // finger itself.
    if (release)
        hands.release(to);
}

bool cut(StationHands& hands, CutBreadForm* form) {
    engine::Node* knife = StationPlay::named(form, "Img_Knife");
    engine::Node* bun = StationPlay::named(form, "Img_BreadBottom");
    // Checked before knifeTo, which presses at the knife's centre without looking whether it is
    // shown.
    if (!StationPlay::shown(knife) || !bun)
        return false;
    knifeTo(hands, form, StationPlay::centre(bun));
    return true;
}

}  // namespace CutBreadPlay
