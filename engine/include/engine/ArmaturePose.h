// The pose of one armature: every bone's pose and world transform, from the setup pose or
// from a movement at a given time.
#pragma once

#include <memory>
#include <vector>

#include "engine/ArmatureDataManager.h"
#include "engine/Geometry.h"

namespace engine {

class ArmaturePose {
  public:
    using BonePose = ArmatureDataManager::BonePose;

    explicit ArmaturePose(std::shared_ptr<const ArmatureDataManager::ArmatureData> data);

    void setToSetupPose();
    // Every bone the movement keys takes its pose at `timeSeconds`; the others their setup.
    void apply(const ArmatureDataManager::Movement& movement, float timeSeconds);
    void updateWorldTransforms();

    const std::vector<BonePose>& getBones() const { return bones_; }
    // Bone to armature space (y up), valid after updateWorldTransforms().
    const std::vector<AffineTransform>& getWorldTransforms() const { return world_; }

  private:
    std::shared_ptr<const ArmatureDataManager::ArmatureData> data_;
    std::vector<BonePose> bones_;
    std::vector<AffineTransform> world_;
};

}  // namespace engine
