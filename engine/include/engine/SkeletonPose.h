// The pose of one skeleton figure: each bone's local parts and world transform, each
// slot's attachment and colour, and the draw order, set from the setup pose and from
// animations at given times.
#pragma once

#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/SkeletonData.h"

namespace engine {

class SkeletonPose {
  public:
    struct BoneState {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        // Bone to skeleton space (y up), valid after updateWorldTransforms().
        AffineTransform world;
    };
    struct SlotState {
        int attachment = -1;  // attachment name id, -1 none
        SkeletonData::Tint color;
    };

    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Sets what the animation keys to its value at `timeSeconds`; the rest stays.
    void apply(const SkeletonData::Animation& animation, float timeSeconds);
    void updateWorldTransforms();

    const std::vector<BoneState>& getBones() const { return bones_; }
    const std::vector<SlotState>& getSlots() const { return slots_; }
    // Slot indices, first drawn first.
    const std::vector<int>& getDrawOrder() const { return drawOrder_; }
    const std::shared_ptr<const SkeletonData>& getData() const { return data_; }

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BoneState> bones_;
    std::vector<SlotState> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace engine
