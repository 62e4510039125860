// What the player sees: the script lines expect-drawn / expect-covered, and the layer check
// (--check-layers) that opens every screen and lists the widgets covered at their centre and
// the frame shapes at which a screen's background leaves the scene's colour layer bare.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "SimSession.h"

namespace engine {
class Node;
}

class LayerCheck {
  public:
    explicit LayerCheck(SimSession::Settings settings) : settings_(std::move(settings)) {}
    // The number of problems listed on `out`.
    int run(std::ostream& out, std::ostream& err);

    // The script line: empty when a node of that name under root is drawn (drawn false:
    // when none is), else why not.
    static std::string expect(engine::Node* root, const std::string& name, bool drawn);

    // One shape of frame from 4:3 to 2:1.
    struct FrameShape {
        std::string name;
        int width = 0;
        int height = 0;
    };
    static const std::vector<FrameShape>& frameShapes();
    // True when the scene's colour layer (or the black under it) shows through what root
    // draws in the current frame.
    static bool leavesColourLayerBare(engine::Node* root);

  private:
    SimSession::Settings settings_;
};
