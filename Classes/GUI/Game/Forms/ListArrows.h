// Press-and-hold arrows beside a list: while an arrow is held the list moves a few points a
// frame, and each arrow hides at the end it points to and shows again when the list leaves
// that end.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}  // namespace ui
}  // namespace engine

class ListArrows {
  public:
    // How far one frame of press-and-hold scrolling moves the list.
    static constexpr float STEP_POINTS = 4.0f;

    // The percent a press-and-hold step scrolls the list to. The list's length along its
    // direction is `viewLength`, its container's `innerLength`, the container offset
    // `position`. The new offset is |position| + step, kept within 0..|view - inner|;
    // `fromEnd` measures the percent from the far end (vertical lists). False, leaving the
    // list as it is, when the entries do not overflow the list (nothing to scroll).
    static bool stepPercent(float viewLength, float innerLength, float position, float stepPoints,
                            bool fromEnd, float* percent);

    // A press-and-hold arrow's touch: its beginning plays the button sound and runs `step`
    // (given the frame's seconds) every frame on `owner` under `key`; its end or cancelling
    // stops it, moves inside the button change nothing.
    static void holdToScroll(engine::Node* owner, engine::ui::Widget::TouchEventType type,
                             const std::string& key, const std::function<void(float)>& step);

    // The way a station's list runs (as its station built it, whatever the layout says).
    enum class Axis { HORIZONTAL, VERTICAL };

    // One step of `stepPoints` along `axis` (a vertical list moves towards its top for a
    // positive step, a horizontal one towards its right end). `startArrow` points to the list's
    // start (left or top), `endArrow` to its end; either may be null. The arrow the list
    // moves towards hides when the list reaches that end, the other one shows.
    static void step(engine::ui::ListView* list, Axis axis, float stepPoints,
                     engine::ui::Widget* startArrow, engine::ui::Widget* endArrow);
};
