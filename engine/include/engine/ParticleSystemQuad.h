// The particle system kind that draws each particle as a textured square (or a soft dot
// when the list has no picture); the kind layouts and the game create.
#pragma once

#include <string>

#include "engine/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
  public:
    // Null when the list is missing or damaged (reported).
    static ParticleSystemQuad* create(const std::string& plistPath);
};

}  // namespace engine
