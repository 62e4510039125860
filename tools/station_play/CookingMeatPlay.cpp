// The frying station's moves.
#include "CookingMeatPlay.h"

#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Item/ItemWidget.h"
#include "StationPlay.h"
#include "engine/ui/Widget.h"

namespace CookingMeatPlay {

namespace {
// A bottle dropped on its area slides into place before it can be shaken.
constexpr double BOTTLE_LANDING_SECONDS = 1.0;
constexpr double FLIP_SECONDS = 1.0;
constexpr double CHOOSE_SECONDS = 0.3;
constexpr double SCROLL_SECONDS = 0.5;
}  // namespace

// All checks come before the first touch, so a false return leaves the station as it was. The
// landing wait must stay between the drag and the taps, since the bottle cannot be shaken while it
// still slides.
bool pour(StationHands& hands, CookingMeatForm* form, ItemWidget* bottle, const std::string& area,
          int taps, double gapSeconds) {
    engine::Node* target = StationPlay::named(form, area);
    if (!bottle || !StationPlay::shown(bottle->getPlaceholder()) || !target)
        return false;
    StationPlay::drag(hands, bottle->getPlaceholder(), target, 10);
    hands.wait(BOTTLE_LANDING_SECONDS);
    StationPlay::shake(hands, bottle, taps, gapSeconds);
    return true;
}

bool oilThePan(StationHands& hands, CookingMeatForm* form) {
    // The oil needs a single tap, so the gap between shakes is left at its default.
    return pour(hands, form, form->getOilWidget(), "Panel_OilCollision", 1);
}

bool salt(StationHands& hands, CookingMeatForm* form, double gapSeconds) {
    // The shake count is the form's own, so salting keeps in step with what the station asks for.
    return pour(hands, form, form->getSaltWidget(), "Panel_SaltCollision",
                CookingMeatForm::SALT_SHAKES, gapSeconds);
}

// Finds the entry whether or not it can be touched at the moment; chooseWanted does its own search
// because it needs one that can.
engine::ui::Widget* pattyEntry(CookingMeatForm* form, int accessoryId) {
    for (engine::ui::Widget* entry : form->getPattyEntries()) {
        if (entry->getTag() == accessoryId)
            return entry;
    }
    return nullptr;
}

// A hidden mark stands for a patty still to be made. With marks tagged 3 and 5 and only the first
// visible, the answer is 5.
int wantedPatty(CookingMeatForm* form) {
    for (engine::ui::Widget* mark : form->getOrderMarks()) {
        if (!mark->isVisible())
            return mark->getTag();
    }
    // With every mark ticked the first one's tag is returned, and 0 when the order has no marks,
    // so a result alone does not prove that something is lacking.
    return form->getOrderMarks().empty() ? 0 : form->getOrderMarks().front()->getTag();
}

// Taps without asking whether the entry takes touches and without waiting afterwards, unlike
// chooseWanted.
bool choose(StationHands& hands, CookingMeatForm* form, int accessoryId) {
    engine::ui::Widget* entry = pattyEntry(form, accessoryId);
    if (!entry)
        return false;
    hands.tap(StationPlay::centre(entry));
    return true;
}

// Makes one step per call. True may mean only that the list was scrolled, so the caller repeats
// the call until the patty is really chosen.
bool chooseWanted(StationHands& hands, CookingMeatForm* form) {
    int wanted = wantedPatty(form);
    for (engine::ui::Widget* entry : form->getPattyEntries()) {
        if (entry->getTag() == wanted && StationPlay::touchable(entry)) {
            hands.tap(StationPlay::centre(entry));
            hands.wait(CHOOSE_SECONDS);
            return true;
        }
    }
    // Out of sight in the list: its arrows bring it in.
    for (const char* arrow : {"Btn_Right", "Btn_Left"}) {
        // The right arrow is tried first and the left one only when the right takes no touch, so
        // one call never scrolls both ways.
        if (StationPlay::tapNamed(hands, form, arrow)) {
            hands.wait(SCROLL_SECONDS);
            return true;
        }
    }
    return false;
}

void pressStart(StationHands& hands, CookingMeatForm* form) {
    hands.tap(StationPlay::centre(StationPlay::named(form, "Btn_Start")));
}

bool start(StationHands& hands, CookingMeatForm* form) {
    return StationPlay::tapNamed(hands, form, "Btn_Start");
}

bool flip(StationHands& hands, CookingMeatForm* form, float dy) {
    engine::Node* pan = StationPlay::named(form, "Img_Pot1");
    if (!pan)
        return false;
    engine::Vec2 at = StationPlay::centre(pan);
    // The swipe starts left of and below the pan's centre. For a centre at (400, 300) it starts at
    // (300, 240), and the default 120 points end it at (300, 360).
    engine::Vec2 from(at.x - 100, at.y - 60);
    hands.drag(from, engine::Vec2(from.x, from.y + dy), 8);
    hands.wait(FLIP_SECONDS);
    return true;
}

// The patty is picked up at "Img_Pot3", not at the "Img_Pot1" that flip swipes over. No wait
// follows, so the caller allows for whatever the drop sets off.
void carryPattyTo(StationHands& hands, CookingMeatForm* form, engine::Node* target) {
    StationPlay::carryHigh(hands, StationPlay::centre(StationPlay::named(form, "Img_Pot3")),
                           StationPlay::centre(target));
}

}  // namespace CookingMeatPlay
