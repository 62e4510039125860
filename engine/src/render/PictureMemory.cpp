// The shared budget of kept pixels.
#include "render/PictureMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
#if defined(__GLIBC__)
// Pixel buffers are large and come and go with screens and moving pictures. Left to
// itself the allocator raises its mapping threshold to the largest buffer freed so far,
// then serves such buffers from its heap, which keeps the freed space; a fixed threshold
// gives each large buffer a mapping of its own, handed back to the system when freed.
const bool ALLOCATOR_SET = mallopt(M_MMAP_THRESHOLD, int(PictureMemory::OWN_MAPPING_BYTES)) == 1;
#endif
}  // namespace

PictureMemory& PictureMemory::get() {
    static PictureMemory memory;
    return memory;
}

void PictureMemory::setBudgetBytes(size_t bytes) {
    budget_ = bytes;
    roomForDrawn();
}

size_t PictureMemory::roomForDrawn(size_t wanted) {
    // Drawn copies come first: they save work on every frame, a released texture only
    // when the game asks for it again. Released textures left from the screens before
    // would otherwise hold the room the copies of the screen shown need.
    // The pictures of the screen shown come before both: a screen with many pictures
    // leaves less room for copies.
    const size_t taken = drawn_ + getInUseBytes();
    const size_t free = taken >= budget_ ? 0 : budget_ - taken;
    const size_t forReleased = wanted >= free ? 0 : free - wanted;
    const size_t released = trimmer_ ? trimmer_(forReleased) : 0;
    const size_t used = taken + released;
    return used >= budget_ ? 0 : budget_ - used;
}

size_t PictureMemory::excessBytes() {
    const size_t taken = drawn_ + getInUseBytes();
    const size_t released = trimmer_ ? trimmer_(taken >= budget_ ? 0 : budget_ - taken) : 0;
    return taken + released > budget_ ? taken + released - budget_ : 0;
}

}  // namespace engine
