// Posing: timelines evaluated at a time (held before the first and after the last key,
// eased between keys by the earlier key's curve) and the bone tree walked parents first.
#include "engine/SkeletonPose.h"

#include <algorithm>

#include "anim/PoseMath.h"

namespace engine {

namespace {

using Key = SkeletonData::CurveKey;

// Index of the last key at or before `time`; -1 when time is before the first key.
template <typename K>
int keyAt(const std::vector<K>& keys, float time) {
    // Needs keys sorted by time. For keys at 0, 1 and 2 and time 1, upper_bound stops at the key
    // at 2, so the result is 1; of keys with equal times the last one counts.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const K& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// The timeline's `count` values at `time`, written to out.
void valuesAt(const std::vector<Key>& keys, float time, int count, float* out) {
    int index = keyAt(keys, time);
    if (index < 0)
        index = 0;
    const Key& key = keys[size_t(index)];
    // The last key has no successor to blend with, and a stepped key holds its value until the
    // next one.
    if (size_t(index) + 1 >= keys.size() || key.curve == SkeletonData::Curve::STEPPED) {
        std::copy(key.value, key.value + count, out);
        return;
    }
    const Key& next = keys[size_t(index) + 1];
    const float span = next.time - key.time;
    float fraction = span > 0 ? (time - key.time) / span : 1;
    if (key.curve == SkeletonData::Curve::BEZIER)
        fraction = pose_math::bezierProgress(key.cx1, key.cy1, key.cx2, key.cy2, fraction);
    // Between a key of 10 at 1 s and one of 20 at 3 s, a linear curve at 1.5 s has the fraction
    // 0.25 and gives 12.5.
    for (int i = 0; i < count; ++i)
        out[i] = pose_math::lerp(key.value[i], next.value[i], fraction);
}

}  // namespace

// bones_ and slots_ run parallel to the lists in the data and keep these sizes, so one index
// serves both.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->getBones().size());
    slots_.resize(data_->getSlots().size());
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonPose::setBonesToSetupPose() {
    const auto& bones = data_->getBones();
    for (size_t i = 0; i < bones.size(); ++i) {
        BoneState& state = bones_[i];
        state.x = bones[i].x;
        state.y = bones[i].y;
        state.rotation = bones[i].rotation;
        state.scaleX = bones[i].scaleX;
        state.scaleY = bones[i].scaleY;
    }
    // The world transforms are refreshed at once, so a caller that resets only the bones does not
    // read old positions.
    updateWorldTransforms();
}

void SkeletonPose::setSlotsToSetupPose() {
    const auto& slots = data_->getSlots();
    // The setup draw order is simply the slot order: 0, 1, 2 and so on.
    drawOrder_.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots_[i].attachment = slots[i].attachment;
        slots_[i].color = slots[i].color;
        drawOrder_[i] = static_cast<int>(i);
    }
}

// Writes only what the animation has keys for, so several animations can be layered on one pose.
// World transforms are not touched: call updateWorldTransforms after the last one.
void SkeletonPose::apply(const SkeletonData::Animation& animation, float timeSeconds) {
    const auto& setup = data_->getBones();
    for (const SkeletonData::BoneTimeline& timeline : animation.boneTimelines) {
        const SkeletonData::Bone& bone = setup[size_t(timeline.bone)];
        BoneState& state = bones_[size_t(timeline.bone)];
        float v[2];
        // Keyed values are relative to the setup pose, not to the current state, so repeated calls
        // do not add up. A setup rotation of 30 with a key of 15 gives 45; a setup scale of 2 with
        // a key of 0.5 gives 1.
        switch (timeline.property) {
            case SkeletonData::BoneProperty::ROTATE:
                valuesAt(timeline.keys, timeSeconds, 1, v);
                state.rotation = bone.rotation + v[0];
                break;
            case SkeletonData::BoneProperty::TRANSLATE:
                valuesAt(timeline.keys, timeSeconds, 2, v);
                state.x = bone.x + v[0];
                state.y = bone.y + v[1];
                break;
            case SkeletonData::BoneProperty::SCALE:
                valuesAt(timeline.keys, timeSeconds, 2, v);
                state.scaleX = bone.scaleX * v[0];
                state.scaleY = bone.scaleY * v[1];
                break;
        }
    }
    for (const SkeletonData::ColorTimeline& timeline : animation.colorTimelines) {
        float v[4];
        valuesAt(timeline.keys, timeSeconds, 4, v);
        // Unlike bone values, a keyed colour replaces the setup colour instead of modifying it.
        slots_[size_t(timeline.slot)].color = SkeletonData::Tint{v[0], v[1], v[2], v[3]};
    }
    for (const SkeletonData::AttachmentTimeline& timeline : animation.attachmentTimelines) {
        // Attachments are not blended: the latest key reached decides, and before the first key
        // the setup attachment is shown.
        int index = keyAt(timeline.keys, timeSeconds);
        slots_[size_t(timeline.slot)].attachment =
            index < 0 ? data_->getSlots()[size_t(timeline.slot)].attachment
                      : timeline.keys[size_t(index)].attachment;
    }
    // An animation without draw order keys leaves the order set by an earlier one. A key with an
    // empty list, or a time before the first key, restores the setup order.
    if (!animation.drawOrder.empty()) {
        int index = keyAt(animation.drawOrder, timeSeconds);
        const std::vector<int>* order =
            index < 0 ? nullptr : &animation.drawOrder[size_t(index)].order;
        if (!order || order->empty()) {
            for (size_t i = 0; i < drawOrder_.size(); ++i)
                drawOrder_[i] = static_cast<int>(i);
        } else {
            drawOrder_ = *order;
        }
    }
}

// Relies on each parent standing before its children in the bone list, so that its world transform
// is already new when a child uses it. A negative parent marks a root, whose local transform is
// its world transform.
void SkeletonPose::updateWorldTransforms() {
    const auto& setup = data_->getBones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        BoneState& state = bones_[i];
        AffineTransform local =
            pose_math::localTransform(state.x, state.y, state.rotation, state.scaleX, state.scaleY);
        int parent = setup[i].parent;
        state.world = parent < 0 ? local : bones_[size_t(parent)].world.concat(local);
    }
}

}  // namespace engine
