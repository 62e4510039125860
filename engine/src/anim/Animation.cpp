// Frame animations: the frames and their delay.
#include "engine/Animation.h"

#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"

namespace engine {

// Builds an animation from a list of frames, a delay and a loop count, and returns it
// autoreleased, so a caller that keeps it must hold a reference. Frames can also be appended
// later, directly or by their name in the frame cache.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnitSeconds,
                             unsigned loops) {
    auto* animation = new Animation();
    animation->init(frames, delayPerUnitSeconds, loops);
    animation->autorelease();
    return animation;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnitSeconds,
                     unsigned loops) {
    // Initialising again replaces the old frames. Null entries are skipped, so the list may end up
    // shorter than the input.
    frames_.clear();
    for (SpriteFrame* frame : frames)
        addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnitSeconds);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame)
        frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // An unknown name is reported and leaves the list unchanged.
    if (!frame) {
        StrictContent::reportMissing("frame", "", frameName);
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

}  // namespace engine
