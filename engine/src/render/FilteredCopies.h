// Pictures resampled once into target pixels and kept by the frame renderer while it
// draws only what changed, keyed by everything their pixels depend on (the transform
// included), the least recently drawn dropped first beyond the shared budget. A picture
// that stands still, or whose transform comes round again (a pulse, a looping walk), is
// copied instead of filtered; and the copy does not depend on the clip it is drawn
// through, so a frame drawn in part matches the frame drawn whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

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
    };

    FilteredCopies() = default;
    ~FilteredCopies();
    FilteredCopies(const FilteredCopies&) = delete;
    FilteredCopies& operator=(const FilteredCopies&) = delete;

    // The kept copy for the key (now the most recent), or null.
    const Copy* find(const DrawnImageCache::Key& key);
    // Keeps the pixels (taking the reference) when the budget allows, dropping older
    // copies first; false when the copy is not kept (the caller still draws it once).
    bool store(const DrawnImageCache::Key& key, cairo_surface_t* pixels, int x, int y);
    void clear();
    size_t getBytes() const { return bytes_; }
    size_t getCount() const { return copies_.size(); }

    static uint64_t hashOf(const DrawnImageCache::Key& key);

  private:
    using List = std::list<Copy>;
    void drop(List::iterator it);

    List copies_;  // most recent last
    std::unordered_multimap<uint64_t, List::iterator> byHash_;
    size_t bytes_ = 0;
};

}  // namespace engine
