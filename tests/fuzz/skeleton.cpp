// Fuzzes the skeleton reader: the bytes are parsed as a skeleton file and its animations
// and skins looked up the way skeleton nodes do.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/SkeletonData.h"

namespace fuzz {

int skeleton(const uint8_t* data, size_t size) {
    InputScope scope;
    std::string error;
    std::shared_ptr<engine::SkeletonData> skeleton =
        engine::SkeletonData::parse(text(data, size), "fuzz/skeleton.json", &error);
    if (!skeleton) {
        if (error.empty())
            fail("a rejected skeleton gives no reason");
        return 0;
    }
    for (const engine::SkeletonData::Animation& animation : skeleton->getAnimations()) {
        if (skeleton->findAnimation(animation.name) == nullptr)
            fail("a listed animation is not found by name");
        for (size_t i = 1; i < animation.events.size(); ++i) {
            if (animation.events[i].timeSeconds < animation.events[i - 1].timeSeconds)
                fail("skeleton events out of time order");
        }
    }
    std::string skin = skeleton->getDefaultSkinName();
    if (!skin.empty() && skeleton->findSkin(skin) == nullptr)
        fail("the default skin is not found by name");
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::skeleton)
