// Frame animations stored under names for later lookup.
#pragma once

#include <map>
#include <string>

#include "engine/Animation.h"
#include "engine/Ref.h"

namespace engine {

class AnimationCache {
  public:
    static AnimationCache* getInstance();

    // Stores (retains) the animation under the name, replacing an earlier one; null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // The stored animation or null (no report: callers test for it).
    Animation* getAnimation(const std::string& name) const;
    // Drops every animation (tests, director reset).
    void removeAll();

  private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
