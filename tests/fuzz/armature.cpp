// Fuzzes the armature project reader: the bytes are parsed as a project file, each
// armature's movements looked up and every movement posed the way armature nodes do.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/ArmatureDataManager.h"
#include "engine/ArmaturePose.h"

namespace fuzz {

// Parses the bytes as a project and aborts through fail when the result breaks a rule; rejected
// input is a normal outcome, provided both output lists stay empty. The indexes and time orders of
// an accepted armature are checked movement by movement, each time before that movement is posed.
// The poses themselves are not compared with anything.
int armature(const uint8_t* data, size_t size) {
    InputScope scope;
    std::vector<std::shared_ptr<engine::ArmatureDataManager::ArmatureData>> armatures;
    std::vector<std::string> sheets;
    std::string error;
    bool read = engine::ArmatureDataManager::parseProject(text(data, size), "fuzz/project.json",
                                                          armatures, sheets, &error);
    if (!read) {
        if (!armatures.empty() || !sheets.empty())
            fail("a rejected project leaves armatures or sheets behind");
        return 0;
    }
    for (const auto& armature : armatures) {
        if (!armature) {
            fail("a null armature in a read project");
            continue;
        }
        if (armature->drawOrder.size() != armature->bones.size())
            fail("the draw order misses bones");
        // A parent index must be below the bone's own, so a forward pass meets parents before
        // children and no cycle can form. A negative parent passes: -1 is fine for bone 0, while 0
        // is not.
        for (size_t i = 0; i < armature->bones.size(); ++i) {
            if (armature->bones[i].parent >= int(i))
                fail("a bone hangs from a later bone");
        }
        engine::ArmaturePose pose(armature);
        for (const auto& movement : armature->movements) {
            if (armature->findMovement(movement.name) == nullptr)
                fail("a listed movement is not found by name");
            // Starting at 1 lets empty and single-entry lists pass; equal times are allowed.
            for (size_t i = 1; i < movement.events.size(); ++i) {
                if (movement.events[i].timeSeconds < movement.events[i - 1].timeSeconds)
                    fail("frame events out of time order");
            }
            for (const auto& track : movement.bones) {
                if (track.bone < 0 || size_t(track.bone) >= armature->bones.size())
                    fail("keys for a bone the armature does not have");
                for (size_t i = 1; i < track.keys.size(); ++i) {
                    if (track.keys[i].time < track.keys[i - 1].time)
                        fail("bone keys out of time order");
                }
            }
            // Start, middle, end and well past the end: a movement of 2 seconds is posed at 0, 1,
            // 2 and 6. The same pose object serves every movement of the armature.
            for (float fraction : {0.0f, 0.5f, 1.0f, 3.0f}) {
                pose.apply(movement, movement.durationSeconds * fraction);
                pose.updateWorldTransforms();
            }
        }
    }
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::armature)
