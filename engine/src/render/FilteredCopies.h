// Pictures resampled once into target pixels and kept by the frame renderer while it
// draws only what changed, keyed by everything their pixels depend on (the transform
// included), the least recently drawn dropped first beyond the shared budget. A picture
// that stands still, or whose transform comes round again (a pulse, a looping walk), is
// copied instead of filtered; and the copy does not depend on the clip it is drawn
// through, so a frame drawn in part matches the frame drawn whole. A copy is kept from
// the second draw of its key on: a picture that moves on every frame would otherwise
// fill the budget with copies never drawn again and push out the still ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "render/DrawnImageCache.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class FilteredCopies {
  public:
    struct Copy {
        DrawnImageCache::Key key;
        cairo_surface_t* pixels = nullptr;
        int x = 0;
        int y = 0;
        size_t bytes = 0;
        // The frame that last drew it or showed it.
        uint64_t lastFrame = 0;
    };

    FilteredCopies() = default;
    ~FilteredCopies();
    FilteredCopies(const FilteredCopies&) = delete;
    FilteredCopies& operator=(const FilteredCopies&) = delete;

    // The kept copy for the key (now the most recent), or null.
    const Copy* find(const DrawnImageCache::Key& key);
    // Keys remembered as drawn once (their hashes), the oldest forgotten first.
    static constexpr size_t SEEN_KEYS = 4096;

    // Asked before a copy is made: true when the key was drawn before (else it is
    // remembered) and room for `bytes` was made, the oldest copies off the screen dropped
    // first, so the budget holds with the new copy in it.
    bool admit(const DrawnImageCache::Key& key, size_t bytes);
    // Keeps the pixels (taking the reference) when the budget allows, dropping older
    // copies first; false when the copy is not kept (the caller still draws it once).
    bool store(const DrawnImageCache::Key& key, cairo_surface_t* pixels, int x, int y);
    // Notes that the key's picture is part of the frame being drawn, damaged or not.
    void touch(const DrawnImageCache::Key& key);
    // Ends a frame that changed: copies no frame showed for `keepFrames` frames are
    // dropped (the screen was left, the picture moved on), so the budget holds what is on
    // the screen and what came round lately.
    void endFrame(uint64_t keepFrames);
    void clear();
    size_t getBytes() const { return bytes_; }
    size_t getCount() const { return copies_.size(); }

    static uint64_t hashOf(const DrawnImageCache::Key& key);

  private:
    using List = std::list<Copy>;
    void drop(List::iterator it);
    List::iterator lookup(const DrawnImageCache::Key& key);
    // True when the key was drawn before (and forgets it); else remembers it.
    bool seenBefore(uint64_t hash);
    // Drops copies no longer on the screen, oldest first, until `bytes` fit; false when
    // they do not.
    bool makeRoom(size_t bytes);

    List copies_;  // most recent last
    std::unordered_multimap<uint64_t, List::iterator> byHash_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    std::unordered_set<uint64_t> seen_;
    std::deque<uint64_t> seenOrder_;
};

}  // namespace engine
