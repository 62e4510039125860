// The failure path of ENGINE_ASSERT.
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {

bool assertionFailed(const char* condition, const char* message, const char* file, int line,
                     bool stop) {
    log("engine invariant broken at %s:%d: %s (%s)", file, line, message, condition);
    if (stop) {
        // The log may be captured quietly; the reason must still reach the terminal.
        std::fprintf(stderr, "engine invariant broken at %s:%d: %s (%s)\n", file, line, message,
                     condition);
        std::fflush(stderr);
        std::abort();
    }
    return false;
}

}  // namespace engine
