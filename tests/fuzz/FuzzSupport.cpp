// Shared pieces of the fuzz targets.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"
#include "engine/StrictContent.h"

namespace fuzz {

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

InputScope::InputScope() {
    engine::StrictContent::reset();
}

InputScope::~InputScope() {
    // Drop the reports so the set of distinct missing names cannot grow without end.
    engine::StrictContent::reset();
}

}  // namespace fuzz
