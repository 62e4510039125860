// The Animate action: picks the frame for the action's progress and shows it on the sprite.
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation)
        return nullptr;
    auto* action = new Animate();
    action->init(animation);
    action->autorelease();
    return action;
}

bool Animate::init(Animation* animation) {
    animation_ = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentFrame_ = -1;
}

void Animate::update(float progress) {
    const auto& frames = animation_->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || frames.empty())
        return;
    size_t count = frames.size();
    size_t units = count * animation_->getLoops();
    // Frame k of a pass shows from k x delay to (k + 1) x delay; the end shows the last frame.
    float clamped = std::min(1.0f, std::max(0.0f, progress));
    size_t unit = std::min(units - 1, static_cast<size_t>(std::floor(clamped * units)));
    int index = static_cast<int>(unit % count);
    if (index == currentFrame_)
        return;
    currentFrame_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}

}  // namespace engine
