// The process-wide 48-bit linear-congruential sequence (a = 0x5DEECE66D, c = 0xB, modulus
// 2^48), the same draws as the POSIX drand48 family, so runs replay from a seed.
// Used from the engine thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    // state = (seed << 16) + 0x330E, as srand48.
    static void seed(long seedValue);
    // A non-negative 31-bit draw, as lrand48.
    static long nextInt();
    // A draw in [0, 1), as drand48.
    static double nextDouble();
    // minimum + nextInt() % count (count > 0; otherwise minimum).
    static long range(long minimum, long count);
    static uint64_t getState();
};

}  // namespace engine
