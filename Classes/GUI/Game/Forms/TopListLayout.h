// Where a station's list bar sits: along the top edge and centred on the frame, clear of the
// menu's pieces in the top corners (the back button and the video badge on the left, the
// calendar and the coin board on the right).
#pragma once

namespace engine {
class Node;
}  // namespace engine

class TopListLayout {
  public:
    // Width, from the frame's right edge, and height, from its top edge, of the band the
    // calendar and the coin board take (design points, as the menu lays them out).
    static constexpr float BOARDS_WIDTH = 275.0f;
    static constexpr float BOARDS_HEIGHT = 70.0f;
    // Room kept between the bar and the boards.
    static constexpr float MARGIN = 6.0f;

    // Centres `bar` on the frame and keeps its distance from the top edge as laid out; where
    // the frame is too narrow for it to pass beside the boards (4:3), it goes down just below
    // them instead of moving off centre. Nothing happens for a null bar.
    static void layOut(engine::Node* bar);
};
