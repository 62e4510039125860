// The action that shows the frames of an Animation on a sprite over its duration.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
  public:
    // Null for a null animation. Duration: frames x delay x loops.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

  private:
    RefPtr<Animation> animation_;
    int currentFrame_ = -1;
};

}  // namespace engine
