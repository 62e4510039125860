// The shared budget of kept pixels.
#include "render/PictureMemory.h"

namespace engine {

PictureMemory& PictureMemory::get() {
    static PictureMemory memory;
    return memory;
}

void PictureMemory::setBudgetBytes(size_t bytes) {
    budget_ = bytes;
    roomForDrawn();
}

size_t PictureMemory::roomForDrawn() {
    // Drawn copies come first: they save work on every frame, a released texture only
    // when the game asks for it again.
    const size_t forReleased = drawn_ >= budget_ ? 0 : budget_ - drawn_;
    const size_t released = trimmer_ ? trimmer_(forReleased) : 0;
    const size_t used = drawn_ + released;
    return used >= budget_ ? 0 : budget_ - used;
}

}  // namespace engine
