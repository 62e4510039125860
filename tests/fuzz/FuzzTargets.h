// The fuzz targets: one function per reader, fed raw bytes the way the game would meet a
// damaged file. The libFuzzer programs and the regression replay test call the same ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

int jsonTable(const uint8_t* data, size_t size);
int tableSchema(const uint8_t* data, size_t size);
int layout(const uint8_t* data, size_t size);
int plist(const uint8_t* data, size_t size);
int skeleton(const uint8_t* data, size_t size);
int armature(const uint8_t* data, size_t size);
int stroke(const uint8_t* data, size_t size);
int timeStamp(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // the program is fuzz_<name>, its inputs tests/fuzz/corpus/<name>/
    TargetFunction run;
};

inline const std::vector<Target>& allTargets() {
    static const std::vector<Target> targets = {
        {"json_table", jsonTable}, {"layout", layout},
        {"plist", plist},          {"skeleton", skeleton},
        {"armature", armature},    {"stroke", stroke},
        {"time_stamp", timeStamp}, {"table_schema", tableSchema},
    };
    return targets;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A target's own check failed: print why and abort, so libFuzzer keeps the input.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz

// The libFuzzer entry of one program; left out when the replay test links every target.
#ifdef BD_FUZZ_NO_ENTRY
#define BD_FUZZ_ENTRY(function)
#else
#define BD_FUZZ_ENTRY(function)                                               \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        return function(data, size);                                          \
    }
#endif
