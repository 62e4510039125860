// One byte budget for the pixels kept only to save work: textures the game let go of
// (kept by the texture cache for reuse), textures nobody but the cache holds (their pixels
// given back, the file kept) and resampled copies of drawn pictures. Each side reports what
// it holds; whoever adds more first asks the other to give back.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class PictureMemory {
  public:
    // Holds the still pictures a busy station shows at 2160x1080: copies are kept only
    // for pictures drawn the same way twice and go soon after they leave the screen.
    // Below about 16 MB such stills are filtered again each time they are damaged.
    static constexpr size_t DEFAULT_BUDGET_BYTES = 24u * 1024u * 1024u;

    // Pixel buffers from this size on get memory of their own from the system, given
    // back when they are freed.
    static constexpr size_t OWN_MAPPING_BYTES = 64u * 1024u;

    static PictureMemory& get();

    size_t getBudgetBytes() const { return budget_; }
    void setBudgetBytes(size_t bytes);
    // Bytes of drawn copies held by every renderer and node.
    size_t getDrawnBytes() const { return drawn_; }
    void addDrawn(size_t bytes) { drawn_ += bytes; }
    void removeDrawn(size_t bytes) { drawn_ = bytes > drawn_ ? 0 : drawn_ - bytes; }
    // Bytes of the budget left for drawn copies once the texture cache has given back
    // what it can, released textures dropped to leave room for `wanted` more.
    size_t roomForDrawn(size_t wanted = 0);
    // Set by the texture cache: drops released textures (then idle textures' pixels) down
    // to `bytes`; returns what it still holds.
    void setReleasedTrimmer(std::function<size_t(size_t)> trimmer) {
        trimmer_ = std::move(trimmer);
    }

  private:
    size_t budget_ = DEFAULT_BUDGET_BYTES;
    size_t drawn_ = 0;
    std::function<size_t(size_t)> trimmer_;
};

}  // namespace engine
