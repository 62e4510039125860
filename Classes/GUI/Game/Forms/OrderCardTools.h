// The customer's order as the frying, topping and snack stations show it: the order card
// that grows in and flies onto the order panel, the order's entries and its burger picture.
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
}  // namespace ui
}  // namespace engine

class BurgerRender;
class BurgerModel;
class Form;

class OrderCardTools {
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

    // A burger picture in the holder: centred, scaled to the holder's height, top bun as
    // asked. Null when the picture cannot be made.
    static BurgerRender* addBurgerToHolder(engine::Node* holder, BurgerRender* burger,
                                           bool topBunVisible);
};
