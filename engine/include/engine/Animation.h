// A frame animation: sprite frames shown one after the other, a fixed delay each, played a
// number of times by the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
  public:
    // Null frames are skipped. `loops` 0 counts as 1.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnitSeconds,
                             unsigned loops = 1);
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnitSeconds, unsigned loops = 1) {
        return create(frames, delayPerUnitSeconds, loops);
    }
    static Animation* create() { return create({}, 0, 1); }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnitSeconds, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // Adds the cached frame of that name; false (reported) when the cache has none.
    bool addSpriteFrameWithName(const std::string& frameName);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnitSeconds_; }
    void setDelayPerUnit(float seconds) { delayPerUnitSeconds_ = seconds < 0 ? 0 : seconds; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    // Seconds of one pass over the frames.
    float getDuration() const { return delayPerUnitSeconds_ * static_cast<float>(frames_.size()); }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnitSeconds_ = 0;
    unsigned loops_ = 1;
};

}  // namespace engine

// The action that plays an animation on a sprite.
#include "engine/Animate.h"
