// The one clock all game-visible time comes from: monotonic milliseconds, wall-clock
// seconds and local calendar time. Under the headless back end it is virtual, so tests
// set the date and let time pass exactly.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
  public:
    // Milliseconds since an arbitrary start; never goes back, never wraps.
    static uint64_t nowMilliseconds();
    // Seconds since the epoch, with sub-second precision.
    static double wallSeconds();
    // Calendar time of wallSeconds() in the local time zone.
    static std::tm localTime();

    // Virtual mode: time stands still until advance(); the wall date starts at a fixed
    // day (2024-01-01 00:00:00 UTC) unless setWallSeconds() says otherwise.
    static void setVirtual(bool isVirtual);
    static bool isVirtual();
    // Lets virtual time pass (monotonic and wall clock alike); ignored when real.
    static void advance(double seconds);
    // Sets the virtual wall date; the monotonic clock is not affected.
    static void setWallSeconds(double secondsSinceEpoch);
};

}  // namespace engine
