// The engine clock: real time from the system, or virtual time that only advance() moves.
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {
// The fixed day a virtual clock starts on: 2024-01-01 00:00:00 UTC.
constexpr double VIRTUAL_START_WALL_SECONDS = 1704067200.0;

struct ClockState {
    std::mutex mutex;
    bool isVirtual = false;
    // Kept in double seconds: sums of 1/60 s frames stay exact to far below a millisecond.
    double virtualSeconds = 0;
    // The wall date is a base plus the virtual time passed since it was set, so adding
    // small frames to a large epoch value loses no precision.
    double wallBaseSeconds = VIRTUAL_START_WALL_SECONDS;
    double wallAnchorSeconds = 0;
};

ClockState& state() {
    static ClockState* s = new ClockState();
    return *s;
}

uint64_t realMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
}
}  // namespace

uint64_t Clock::nowMilliseconds() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.isVirtual)
        return static_cast<uint64_t>(std::floor(s.virtualSeconds * 1000 + 1e-6));
    return realMilliseconds();
}

double Clock::wallSeconds() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.isVirtual)
        return s.wallBaseSeconds + (s.virtualSeconds - s.wallAnchorSeconds);
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() / 1e6;
}

std::tm Clock::localTime() {
    std::time_t seconds = static_cast<std::time_t>(std::floor(wallSeconds()));
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

void Clock::setVirtual(bool isVirtual) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (isVirtual && !s.isVirtual) {
        // Start where real time stands, so the monotonic clock never goes back.
        s.virtualSeconds = static_cast<double>(realMilliseconds()) / 1000;
        s.wallBaseSeconds = VIRTUAL_START_WALL_SECONDS;
        s.wallAnchorSeconds = s.virtualSeconds;
    }
    s.isVirtual = isVirtual;
}

bool Clock::isVirtual() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.isVirtual;
}

void Clock::advance(double seconds) {
    if (!(seconds > 0))
        return;
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.isVirtual)
        return;
    s.virtualSeconds += seconds;
}

void Clock::setWallSeconds(double secondsSinceEpoch) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.wallBaseSeconds = secondsSinceEpoch;
    s.wallAnchorSeconds = s.virtualSeconds;
}

}  // namespace engine
