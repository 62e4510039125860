// One byte budget for picture memory: the textures in use, textures the game let go of
// (kept by the texture cache for reuse), textures nobody but the cache holds (their pixels
// given back, the file kept) and resampled copies of drawn pictures. Each side reports what
// it holds; whoever adds more first asks the other to give back, and the budget holds again
// at the end of every drawn frame.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class PictureMemory {
  public:
    // Holds the textures of a station or the match with the hall under it and the still
    // pictures they show at 2160x1080 beside them: copies are kept only for pictures drawn
    // the same way twice and go soon after they leave the screen. At 22 MB the stations'
    // backgrounds lose their copies and their slowest frames take up to three times as long.
    static constexpr size_t DEFAULT_BUDGET_BYTES = 28u * 1024u * 1024u;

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
    // Bytes held beyond the budget once the texture cache has given back what it can (the
    // textures in use and the copies on the screen are not given back by it).
    size_t excessBytes();
    // Set by the texture cache: drops released textures (then idle textures' pixels) down
    // to `bytes`; returns what it still holds.
    void setReleasedTrimmer(std::function<size_t(size_t)> trimmer) {
        trimmer_ = std::move(trimmer);
    }
    // Set by the texture cache: the bytes of the textures in use (held by more than the
    // cache), which the budget holds before any copy or released texture.
    void setInUseCounter(std::function<size_t()> counter) { inUse_ = std::move(counter); }
    size_t getInUseBytes() const { return inUse_ ? inUse_() : 0; }

  private:
    size_t budget_ = DEFAULT_BUDGET_BYTES;
    size_t drawn_ = 0;
    std::function<size_t(size_t)> trimmer_;
    std::function<size_t()> inUse_;
};

}  // namespace engine
