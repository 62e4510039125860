// What the frying and the topping stations share: the order card's flight onto the order
// panel, press-and-hold list scrolling, the burger picture in a holder and world-placed
// effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class FiniteTimeAction;
class Node;
namespace ui {
class ListView;
class ScrollView;
}  // namespace ui
}  // namespace engine

class BurgerRender;
class BurgerModel;
class Form;

class AccessoryStationTools {
  public:
    // The order card's widgets in a station layout ("Img_ShowList" and its parts).
    struct OrderCard {
        engine::ui::Widget* card = nullptr;
        engine::ui::Widget* shadow = nullptr;
        engine::ui::Widget* icon = nullptr;
        engine::ui::ListView* list = nullptr;
        engine::ui::Widget* close = nullptr;
    };

    static constexpr float CARD_GROW_SECONDS = 0.5f;
    static constexpr float CARD_SHOW_SECONDS = 3.0f;
    static constexpr float CARD_FLIGHT_SECONDS = 0.5f;
    // How far one frame of press-and-hold scrolling moves the list.
    static constexpr float SCROLL_STEP_POINTS = 4.0f;

    // The model of the current customer's order, or null without a customer or model.
    static BurgerModel* currentBurgerModel();

    // Finds the order card under root and readies it to grow in: centred at scale 0, its
    // shadow hidden behind it, its close button touchable.
    static OrderCard findOrderCard(engine::Node* root);
    // The close button of the card: squashes when touched; a finished tap, while `cardShown`
    // (the form's flag, read at the tap) does not yet say the card was put away, hides the
    // shadow and flies the card onto `info` (see cardFlight), then calls `putAway`.
    static void armCardClose(Form* form, const OrderCard& card, engine::Node* info,
                             const engine::Vec2& shift, const bool& cardShown,
                             const std::function<void()>& putAway);
    // One line of the order: an entry cloned from `entryTemplate` showing `icon` goes on the
    // order list, its hidden "Img_Sel" mark tagged `markTag` and added to `marks`; a copy
    // scaled by `cardScale` goes on the card's list.
    static void addOrderEntry(engine::ui::Widget* entryTemplate, const std::string& icon,
                              int markTag, engine::ui::ListView* orderList,
                              engine::ui::ListView* cardList, float cardScale,
                              std::vector<engine::ui::Widget*>* marks);

    // The card's flight onto the order panel: to the panel's world position plus `shift`
    // while shrinking to nothing, over 0.5 s.
    static engine::FiniteTimeAction* cardFlight(engine::Node* card, engine::Node* info,
                                                const engine::Vec2& shift);
    // The whole timed showing of the card: grows, shows its shadow for 3 s, then flies
    // (see cardFlight) and calls `done`.
    static engine::FiniteTimeAction* cardShowing(engine::Node* card, engine::Node* shadow,
                                                 engine::Node* info, const engine::Vec2& shift,
                                                 const std::function<void()>& done);

    // The percent a press-and-hold step scrolls the list to. The list's length along its
    // direction is `viewLength`, its container's `innerLength`, the container offset
    // `position`. The new offset is |position| + step, kept within 0..|view - inner|;
    // `fromEnd` measures the percent from the far end (vertical lists). False, leaving the
    // list as it is, when the entries do not overflow the list (nothing to scroll).
    static bool scrollStepPercent(float viewLength, float innerLength, float position,
                                  float stepPoints, bool fromEnd, float* percent);

    // A press-and-hold list button's touch: its beginning plays the button sound and runs
    // `step` (given the frame's seconds) every frame on `owner` under `key`; its end or
    // cancelling stops it, moves inside the button change nothing.
    static void holdToScroll(engine::Node* owner, engine::ui::Widget::TouchEventType type,
                             const std::string& key, const std::function<void(float)>& step);

    // A burger picture in the holder: centred, scaled to the holder's height, top bun as
    // asked. Null when the picture cannot be made.
    static BurgerRender* addBurgerToHolder(engine::Node* holder, BurgerRender* burger,
                                           bool topBunVisible);

    // The particle on the form at the node's world position, z-order 100.
    static void addParticleAtNode(Form* form, const std::string& particleFile, engine::Node* node);
    // The picture of an image id of the picture table ("" when unknown).
    static std::string imagePath(int imageId);
    // Entry `index` of a list of image ids, as a picture path ("" when out of range).
    static std::string iconPath(const std::vector<int>& icons, size_t index);
};
