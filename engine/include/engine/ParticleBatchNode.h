// A container for particle systems that share one picture. Our renderer draws every system
// on its own, so this is a plain node that keeps the picture and the capacity it was made for.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class ParticleBatchNode : public Node {
  public:
    static ParticleBatchNode* create(const std::string& texturePath, size_t capacity = 500);
    bool init(const std::string& texturePath, size_t capacity);
    using Node::init;

    const std::string& getTexturePath() const { return texturePath_; }
    size_t getCapacity() const { return capacity_; }

  private:
    std::string texturePath_;
    size_t capacity_ = 0;
};

}  // namespace engine
