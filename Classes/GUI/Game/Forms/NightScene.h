// The scene of the night between two game days: one night form, nothing else.
#pragma once

namespace engine {
class Scene;
}

class NightScene {
  public:
    // A plain scene holding a night form; empty when the form cannot be built.
    static engine::Scene* scene();
};
