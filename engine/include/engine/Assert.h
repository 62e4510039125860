// Checks of the engine's own invariants (a reference count, a pool's order), which only a
// bug in engine or game code can break. Content errors are not asserted: a bad table or
// picture gets a log line and a safe default where it is read.
//
// ENGINE_ASSERT(condition, message) is an expression: true when the condition holds. When
// it does not, the message is logged with the file and line; builds with assertions on
// (debug, the dev preset) then stop, so the sanitizer run shows the stack, while optimised
// builds (NDEBUG) carry on and the caller takes its safe path:
//
//     if (!ENGINE_ASSERT(count > 0, "release of an object that is already gone"))
//         return;
#pragma once

namespace engine {

// True when a broken invariant stops the program (builds without NDEBUG).
constexpr bool assertionsStop() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Logs the failure and, when assertionsStop(), aborts; otherwise returns false.
bool assertionFailed(const char* condition, const char* message, const char* file, int line,
                     bool stop);

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                               \
    (static_cast<bool>(condition) ||                                    \
     ::engine::assertionFailed(#condition, message, __FILE__, __LINE__, \
                               ::engine::assertionsStop()))
