// What the frying and the topping stations share: the order card's flight onto the order
// panel, press-and-hold list scrolling, the burger picture in a holder and world-placed
// effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class BurgerRender;
class BurgerModel;
class Form;

class AccessoryStationTools {
  public:
    static constexpr float CARD_GROW_SECONDS = 0.5f;
    static constexpr float CARD_SHOW_SECONDS = 3.0f;
    static constexpr float CARD_FLIGHT_SECONDS = 0.5f;
    // How far one frame of press-and-hold scrolling moves the list.
    static constexpr float SCROLL_STEP_POINTS = 4.0f;

    // The model of the current customer's order, or null without a customer or model.
    static BurgerModel* currentBurgerModel();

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
