// Fuzzes the armature project reader: the bytes are parsed as a project file and each
// armature's movements looked up the way armature nodes do.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/ArmatureDataManager.h"

namespace fuzz {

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
        if (!armature)
            fail("a null armature in a read project");
        for (const auto& movement : armature->movements) {
            if (armature->findMovement(movement.name) == nullptr)
                fail("a listed movement is not found by name");
            for (size_t i = 1; i < movement.events.size(); ++i) {
                if (movement.events[i].timeSeconds < movement.events[i - 1].timeSeconds)
                    fail("frame events out of time order");
            }
        }
    }
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::armature)
