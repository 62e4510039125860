// The flight of a prize won in find the cat and fishing: a point star or a clock appears,
// hops, waits and flies to its label while shrinking, then pays out and disappears.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

class MiniPrizeFlight {
  public:
    static constexpr float HOP_SECONDS = 0.3f;
    static constexpr float HOLD_SECONDS = 0.3f;
    static constexpr float FLY_SECONDS = 0.5f;
    static constexpr float END_SCALE = 0.2f;
    static constexpr const char* POINT_PICTURE = "Minigames/Common/ui_minigame_floor_stars.png";
    static constexpr const char* CLOCK_PICTURE = "Minigames/Common/mini_ui_info_time.png";

    // `prize` is already on its parent and is hidden now. After `showDelaySeconds` it
    // shows (then `shown` runs), hops by `hop` with `hopHeight`, waits, flies to the
    // world point `destination`, runs `arrived` and removes itself.
    static void launch(engine::Node* prize, float showDelaySeconds, const engine::Vec2& hop,
                       float hopHeight, const engine::Vec2& destination,
                       std::function<void()> shown, std::function<void()> arrived);
    // The hop of a point star: (random mod 100 - 50, random mod 60 - 130), height
    // random mod 60 + 70, drawn in that order.
    static void drawPointHop(engine::Vec2& hop, float& hopHeight);
    // The hop of a clock: straight up or down by random mod 60 - 130, height random mod
    // 60 + 70.
    static void drawClockHop(engine::Vec2& hop, float& hopHeight);
};
