// The cake station's moves.
#include "EnjoyCakePlay.h"

#include <algorithm>
#include <string>

#include "Characters/BurgerRender.h"
#include "GUI/Game/Forms/EnjoyCakeForm.h"
#include "StationPlay.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Widget.h"

namespace EnjoyCakePlay {

namespace {
constexpr double START_PULSE_SECONDS = 1.3;
}

bool startEating(StationHands& hands, EnjoyCakeForm* form) {
    // The pulse is waited out only after a tap that was taken; otherwise no time passes.
    if (!StationPlay::tapNamed(hands, form, "Btn_Eat"))
        return false;
    hands.wait(START_PULSE_SECONDS);
    return true;
}

std::vector<engine::Vec2> bitePoints(EnjoyCakeForm* form, float step) {
    std::vector<engine::Vec2> points;
    if (!form->getTreat())
        return points;
    engine::Rect rect = engine::headless::Harness::worldRectOf(form->getTreat());
    // The loops run 40 points past the far edges and the points are pulled back to 2 inside, so
    // the last strip gets bites too. For a treat from x 0 to 200 and a step of 60, the columns are
    // 20, 80, 140 and 198.
    for (float x = rect.getMinX() + 20; x < rect.getMaxX() + 40; x += step) {
        for (float y = rect.getMinY() + 20; y < rect.getMaxY() + 40; y += step)
            points.emplace_back(std::min(x, rect.getMaxX() - 2), std::min(y, rect.getMaxY() - 2));
    }
    return points;
}

void eatAll(StationHands& hands, EnjoyCakeForm* form, int skip) {
    // Uses the default step, so `skip` must be an index into the grid that bitePoints gives
    // without a step of its own.
    std::vector<engine::Vec2> points = bitePoints(form);
    for (size_t i = 0; i < points.size(); ++i) {
        // The index is cast to a signed int so that the default of -1 matches no bite and the
        // whole grid is tapped.
        if (static_cast<int>(i) != skip)
            hands.tap(points[i]);
    }
}

bool blowOneCandle(StationHands& hands, EnjoyCakeForm* form) {
    // Candles and their flame panels are both numbered from 1, so the last number is included.
    for (int n = 1; n <= EnjoyCakeForm::CANDLE_COUNT; ++n) {
        auto* area = dynamic_cast<engine::ui::Widget*>(
            StationPlay::named(form->getCandle(n), "Panel_Fire" + std::to_string(n)));
        // A flame counts as up while its panel takes touches. The cast gives null for a missing
        // panel or a node that is no widget, and that candle is passed over.
        if (area && area->isTouchEnabled()) {
            hands.tap(StationPlay::centre(area));
            return true;
        }
    }
    return false;
}

}  // namespace EnjoyCakePlay
