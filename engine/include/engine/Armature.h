// A node showing an armature of a registered project, animated by its movement player
// every frame while it runs. Its bones show display frames from the sprite-frame cache;
// its content size is the bounding box of the parts shown, with the anchor on the
// armature's origin. An armature without bones draws a stand-in in its bounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/ArmaturePose.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class DrawnImageCache;

class Armature : public Node {
  public:
    // Null (reported) when no registered project has an armature of that name.
    static Armature* create(const std::string& armatureName);
    Armature();
    ~Armature() override;
    // For subclasses that build themselves in their own init.
    bool init(const std::string& armatureName);
    using Node::init;

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const std::string& getArmatureName() const { return armatureName_; }
    const std::shared_ptr<const ArmatureDataManager::ArmatureData>& getArmatureData() const {
        return data_;
    }
    // The current pose (posed first when the movement moved since).
    const ArmaturePose& getPose();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    struct Part {
        RefPtr<SpriteFrame> frame;
        RefPtr<Texture2D> texture;
        Rect destination;  // in the bone's space
    };
    void updatePose();
    // The content box: the parts shown, or the data's bounds when none shows.
    void updateContentBox();
    const Part* partOf(size_t bone) const;

    std::string armatureName_;
    std::shared_ptr<const ArmatureDataManager::ArmatureData> data_;
    RefPtr<ArmatureAnimation> animation_;
    std::unique_ptr<ArmaturePose> pose_;
    std::vector<std::vector<Part>> parts_;  // per bone, per display
    // Per bone: a part drawn the same way on consecutive frames is copied, not resampled.
    std::vector<std::unique_ptr<DrawnImageCache>> boneCaches_;
    // What the pose shows: the movement and time it was last posed at.
    const ArmatureDataManager::Movement* posedMovement_ = nullptr;
    float posedSeconds_ = -1;
    Rect contentBox_;
};

}  // namespace engine
