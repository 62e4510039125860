// Fuzzes the online-reward time stamp: four bytes set the virtual date, four the limit,
// the rest is the stored stamp text read back as the countdown does.
#include <cstring>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "Services/Utils.h"
#include "engine/Clock.h"

namespace {

uint32_t word(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

}  // namespace

namespace fuzz {

int timeStamp(const uint8_t* data, size_t size) {
    if (size < 8)
        return 0;
    InputScope scope;
    engine::Clock::setVirtual(true);
    // Any second from 1970 to 2106.
    engine::Clock::setWallSeconds(double(word(data)));
    auto limitSeconds = static_cast<int32_t>(word(data + 4));
    std::string stamp = text(data + 8, size - 8);

    int distance = Utils::getSecondDistanceDate(stamp, limitSeconds);
    if (limitSeconds != 0 && distance < 0)
        fail("time left to a limit is negative");
    // A stamp written now is zero seconds old.
    if (Utils::getSecondDistanceDate(Utils::getSystemTimeFormatForDay(), 0) != 0)
        fail("a stamp of now is not zero seconds old");
    (void)Utils::toInt(stamp);
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::timeStamp)
