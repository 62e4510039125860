// Named frame animations.
#include "engine/AnimationCache.h"

namespace engine {

// Keeps animations under their names in one instance shared by the process, created at first use.
// Adding under a taken name replaces the entry, a null animation is ignored, and looking up an
// unknown name gives null.
AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation)
        animations_[name] = animation;
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
