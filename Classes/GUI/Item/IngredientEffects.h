// The particle effects of the poured and sprinkled ingredients, played on an item's
// animation node between its points "Img_Dot_1" and "Img_Dot_2".
#pragma once

#include <string>

namespace engine {
class Node;
}

class IngredientEffects {
  public:
    static constexpr const char* NODE_DOT_1 = "Img_Dot_1";
    static constexpr const char* NODE_DOT_2 = "Img_Dot_2";
    static constexpr float STREAM_DELAY_SECONDS = 0.2f;
    static constexpr float BURST_DELAY_SECONDS = 0.1f;
    static constexpr float BURST_SHOW_SECONDS = 0.5f;
    // Particles sit above the animation's own pictures.
    static constexpr int PARTICLE_Z_ORDER = 1;

    // 0.2 s after the hit a particle starts at the first point and moves to the second in
    // `moveSeconds`, then hides; nothing without both points.
    static void startStream(engine::Node* render, const std::string& particleFile,
                            float moveSeconds);
    // At each point that exists, 0.1 s after the hit, a particle shown for 0.5 s.
    static void startBursts(engine::Node* render, const std::string& particleFile);
};
