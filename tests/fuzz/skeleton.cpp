// Fuzzes the skeleton and atlas readers: the bytes are parsed as a skeleton file, its
// animations and skins looked up and every animation posed the way skeleton nodes do; the
// same bytes are read as an atlas and its regions looked up.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/Atlas.h"
#include "engine/SkeletonData.h"
#include "engine/SkeletonPose.h"

namespace fuzz {

namespace {

// The draw order has to be a permutation of the slot indices. The loop rules out values out of
// range and repeats, the size comparison after it rules out gaps. With three slots, {2, 0, 0}
// fails at its third entry because seen[0] is already set, while {2, 0} gets through the loop and
// fails on 2 against 3.
void checkPose(const engine::SkeletonData& data, const engine::SkeletonPose& pose) {
    std::vector<bool> seen(data.getSlots().size(), false);
    for (int slot : pose.getDrawOrder()) {
        if (slot < 0 || size_t(slot) >= seen.size() || seen[size_t(slot)])
            fail("the draw order is not an order of the slots");
        else
            seen[size_t(slot)] = true;
    }
    if (pose.getDrawOrder().size() != seen.size())
        fail("the draw order misses slots");
    for (const auto& slot : pose.getSlots()) {
        if (slot.attachment >= 0 && data.getAttachmentName(slot.attachment).empty())
            fail("a slot shows an attachment without a name");
    }
}

void atlas(const std::string& text) {
    std::shared_ptr<engine::Atlas> atlas = engine::Atlas::parse(text, "fuzz/skeleton.atlas");
    for (const engine::Atlas::Region& region : atlas->getRegions()) {
        // Two regions of the same name both pass: the lookup has to return some region, not this
        // very one.
        if (atlas->findRegion(region.name) == nullptr)
            fail("a listed region is not found by name");
        if (region.page >= atlas->getPages().size())
            fail("a region on a page that does not exist");
        if (region.pixels.size.width < 0 || region.pixels.size.height < 0)
            fail("a region of negative size");
    }
}

}  // namespace

int skeleton(const uint8_t* data, size_t size) {
    InputScope scope;
    std::string error;
    const std::string input = text(data, size);
    // The atlas goes first because a rejected skeleton returns early below, which would leave the
    // atlas reader without those inputs.
    atlas(input);
    std::shared_ptr<engine::SkeletonData> skeleton =
        engine::SkeletonData::parse(input, "fuzz/skeleton.json", &error);
    if (!skeleton) {
        if (error.empty())
            fail("a rejected skeleton gives no reason");
        return 0;
    }
    for (const engine::SkeletonData::Bone& bone : skeleton->getBones()) {
        // Comparing addresses within the one bone list compares indices: bone 2 may have parent 0
        // or 1, but not 2 or 3. A negative parent marks a root and is skipped.
        if (bone.parent >= 0 && &skeleton->getBones()[size_t(bone.parent)] >= &bone)
            fail("a bone hangs from a later bone");
    }
    engine::SkeletonPose pose(skeleton);
    for (const engine::SkeletonData::Animation& animation : skeleton->getAnimations()) {
        if (skeleton->findAnimation(animation.name) == nullptr)
            fail("a listed animation is not found by name");
        for (size_t i = 1; i < animation.events.size(); ++i) {
            if (animation.events[i].timeSeconds < animation.events[i - 1].timeSeconds)
                fail("skeleton events out of time order");
        }
        // An animation of 2 seconds is posed at 0, 0.6, 2 and 4 seconds, so the last pose lies
        // past its end.
        for (float fraction : {0.0f, 0.3f, 1.0f, 2.0f}) {
            // One pose object serves every animation and time, so it is reset first; otherwise
            // values from the previous round could carry over.
            pose.setToSetupPose();
            pose.apply(animation, animation.durationSeconds * fraction);
            pose.updateWorldTransforms();
            checkPose(*skeleton, pose);
        }
    }
    std::string skin = skeleton->getDefaultSkinName();
    if (!skin.empty() && skeleton->findSkin(skin) == nullptr)
        fail("the default skin is not found by name");
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::skeleton)
