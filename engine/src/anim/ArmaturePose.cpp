// Armature posing: a keyed bone holds its first key before it and its last after it, eases
// linearly between tweened keys, and switches display and visibility at a key's time.
#include "engine/ArmaturePose.h"

#include <algorithm>

#include "anim/PoseMath.h"

namespace engine {

using pose_math::lerp;

// Computes the pose of each bone at a given time and, from it, the bone's transform within the
// armature. apply() starts from the setup pose and overwrites the keyed bones;
// updateWorldTransforms() must run afterwards, as apply() does not refresh world_. Both arrays run
// parallel to the bones of the shared data.
ArmaturePose::ArmaturePose(std::shared_ptr<const ArmatureDataManager::ArmatureData> data)
    : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    setToSetupPose();
    updateWorldTransforms();
}

void ArmaturePose::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i)
        bones_[i] = data_->bones[i].setup;
}

void ArmaturePose::apply(const ArmatureDataManager::Movement& movement, float timeSeconds) {
    // Bones without a track in this movement would otherwise keep the pose of the last one
    // applied.
    setToSetupPose();
    for (const ArmatureDataManager::BoneKeys& track : movement.bones) {
        const auto& keys = track.keys;
        auto after = std::upper_bound(
            keys.begin(), keys.end(), timeSeconds,
            [](float t, const ArmatureDataManager::BoneKey& key) { return t < key.time; });
        // Picks the last key at or before the time: with keys at 0, 1 and 2, time 1.5 gives index
        // 1.
        size_t index = after == keys.begin() ? 0 : size_t(after - keys.begin()) - 1;
        const ArmatureDataManager::BoneKey& key = keys[index];
        BonePose& pose = bones_[size_t(track.bone)];
        // Display and visibility come from this key alone and are not blended below.
        pose = key.pose;
        if (!key.tween || index + 1 >= keys.size() || timeSeconds <= key.time)
            continue;
        const ArmatureDataManager::BoneKey& next = keys[index + 1];
        const float span = next.time - key.time;
        // Between keys at 1 and 3, time 1.5 gives 0.25.
        const float f = span > 0 ? std::min(1.0f, (timeSeconds - key.time) / span) : 1;
        pose.x = lerp(key.pose.x, next.pose.x, f);
        pose.y = lerp(key.pose.y, next.pose.y, f);
        pose.rotation = lerp(key.pose.rotation, next.pose.rotation, f);
        pose.scaleX = lerp(key.pose.scaleX, next.pose.scaleX, f);
        pose.scaleY = lerp(key.pose.scaleY, next.pose.scaleY, f);
    }
}

void ArmaturePose::updateWorldTransforms() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& pose = bones_[i];
        AffineTransform local =
            pose_math::localTransform(pose.x, pose.y, pose.rotation, pose.scaleX, pose.scaleY);
        int parent = data_->bones[i].parent;
        // The parent's entry is already updated, since parents come before their children.
        world_[i] = parent < 0 ? local : world_[size_t(parent)].concat(local);
    }
}

}  // namespace engine
