// The 48-bit linear-congruential sequence shared by the whole process.
#include "engine/Random.h"

namespace engine {

namespace {
constexpr uint64_t LCG_MULTIPLIER = 0x5DEECE66DULL;
constexpr uint64_t LCG_INCREMENT = 0xBULL;
constexpr uint64_t LCG_MASK = (1ULL << 48) - 1;
// The state before any seed, as the C library has it.
uint64_t lcgState = 0x1234ABCD330EULL;

uint64_t nextState() {
    lcgState = (LCG_MULTIPLIER * lcgState + LCG_INCREMENT) & LCG_MASK;
    return lcgState;
}
}  // namespace

void Random::seed(long seedValue) {
    // Only the low 32 bits of the seed count, as with srand48.
    uint64_t low = static_cast<uint64_t>(seedValue) & 0xFFFFFFFFULL;
    lcgState = ((low << 16) + 0x330EULL) & LCG_MASK;
}

long Random::nextInt() {
    return static_cast<long>(nextState() >> 17);
}

double Random::nextDouble() {
    return static_cast<double>(nextState()) / static_cast<double>(1ULL << 48);
}

long Random::range(long minimum, long count) {
    if (count <= 0)
        return minimum;
    return minimum + nextInt() % count;
}

uint64_t Random::getState() {
    return lcgState;
}

}  // namespace engine
