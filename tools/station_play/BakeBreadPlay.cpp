// The oven's moves.
#include "BakeBreadPlay.h"

#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Item/ItemWidget.h"
#include "StationPlay.h"

namespace BakeBreadPlay {

namespace {
// Each bake runs its share of the four-second bar; a few frames more see it end.
constexpr double FIRST_BAKE_SECONDS = 3.4;
// With the first bake's 3.4 seconds this makes 4.4, a little over the four-second bar.
constexpr double SECOND_BAKE_SECONDS = 1.0;
constexpr double SHAKER_ENTRY_SECONDS = 1.1;
constexpr double SHAKER_LANDING_SECONDS = 0.6;
constexpr double SHAKE_GAP_SECONDS = 1.0;

// Time passes only when the button took the tap; a refused start returns at once with nothing
// waited.
bool startThenWait(StationHands& hands, BakeBreadForm* form, double seconds) {
    if (!start(hands, form))
        return false;
    hands.wait(seconds);
    return true;
}
}  // namespace

bool swipeLid(StationHands& hands, BakeBreadForm* form, float dy) {
    engine::Node* lid = StationPlay::named(form, "Img_Part4");
    if (!StationPlay::shown(lid))
        return false;
    engine::Vec2 at = StationPlay::centre(lid);
    // The finger moves straight down or up from the lid's centre: with the default swipe of -60, a
    // lid centred at y 300 is dragged to y 240.
    hands.drag(at, engine::Vec2(at.x, at.y + dy), 6);
    return true;
}

void pressStart(StationHands& hands, BakeBreadForm* form) {
    hands.tap(StationPlay::centre(StationPlay::named(form, "Btn_Start")));
}

bool start(StationHands& hands, BakeBreadForm* form) {
    return StationPlay::tapNamed(hands, form, "Btn_Start");
}

// This move, bringShaker and bakeSecond press the same button and differ only in how long they
// wait. None of them checks the oven's stage, so the caller keeps the order: first bake, shaker,
// sesame, second bake.
bool bakeFirst(StationHands& hands, BakeBreadForm* form) {
    return startThenWait(hands, form, FIRST_BAKE_SECONDS);
}

bool bringShaker(StationHands& hands, BakeBreadForm* form) {
    return startThenWait(hands, form, SHAKER_ENTRY_SECONDS);
}

bool bakeSecond(StationHands& hands, BakeBreadForm* form) {
    return startThenWait(hands, form, SECOND_BAKE_SECONDS);
}

bool dropShaker(StationHands& hands, BakeBreadForm* form) {
    ItemWidget* shaker = form->getSesameWidget();
    engine::Node* bun = StationPlay::named(form, "Panel_Collision");
    // The placeholder is what the finger grabs, so it must be on screen; the bun's panel only has
    // to exist as the drop target.
    if (!shaker || !StationPlay::shown(shaker->getPlaceholder()) || !bun)
        return false;
    StationPlay::drag(hands, shaker->getPlaceholder(), bun, 10);
    hands.wait(SHAKER_LANDING_SECONDS);
    return true;
}

void shakeOnce(StationHands& hands, BakeBreadForm* form) {
    // Once dropped, the shaker is tapped on its own widget rather than on the placeholder, so
    // dropShaker comes first.
    hands.tap(StationPlay::centre(form->getSesameWidget()));
    hands.wait(SHAKE_GAP_SECONDS);
}

bool sesame(StationHands& hands, BakeBreadForm* form, double gapSeconds) {
    if (!dropShaker(hands, form))
        return false;
    // The number of shakes comes from the form's own constant, so the play follows the station if
    // that number changes.
    StationPlay::shake(hands, form->getSesameWidget(), BakeBreadForm::SESAME_SHAKES, gapSeconds);
    return true;
}

}  // namespace BakeBreadPlay
