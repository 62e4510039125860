// The root of a running tree; as large as the window, placed by its bottom-left corner.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create() { return createAutoreleased<Scene>(); }
    // Content size = the director's window size at the time of the call.
    bool init() override;
};

}  // namespace engine
