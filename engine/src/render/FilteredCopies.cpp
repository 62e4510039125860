// Filtered copies of drawn pictures, least recently drawn dropped first.
#include "render/FilteredCopies.h"

#include <cairo.h>

#include <cstring>

#include "render/PictureMemory.h"

namespace engine {

uint64_t FilteredCopies::hashOf(const DrawnImageCache::Key& key) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    mix(key.matrix, sizeof key.matrix);
    mix(&key.contentVersion, sizeof key.contentVersion);
    mix(&key.destination, sizeof key.destination);
    mix(&key.sourcePixels, sizeof key.sourcePixels);
    mix(&key.opacity, sizeof key.opacity);
    mix(&key.color, sizeof key.color);
    return hash;
}

FilteredCopies::~FilteredCopies() {
    clear();
}

const FilteredCopies::Copy* FilteredCopies::find(const DrawnImageCache::Key& key) {
    auto range = byHash_.equal_range(hashOf(key));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->key == key) {
            copies_.splice(copies_.end(), copies_, it->second);
            return &*it->second;
        }
    }
    return nullptr;
}

bool FilteredCopies::store(const DrawnImageCache::Key& key, cairo_surface_t* pixels, int x, int y) {
    const size_t bytes = size_t(cairo_image_surface_get_stride(pixels)) *
                         size_t(cairo_image_surface_get_height(pixels));
    PictureMemory& memory = PictureMemory::get();
    while (memory.roomForDrawn() < bytes && !copies_.empty())
        drop(copies_.begin());
    if (memory.roomForDrawn() < bytes) {
        cairo_surface_destroy(pixels);
        return false;
    }
    copies_.push_back({key, pixels, x, y, bytes});
    byHash_.emplace(hashOf(key), std::prev(copies_.end()));
    bytes_ += bytes;
    memory.addDrawn(bytes);
    return true;
}

void FilteredCopies::drop(List::iterator it) {
    auto range = byHash_.equal_range(hashOf(it->key));
    for (auto h = range.first; h != range.second; ++h) {
        if (h->second == it) {
            byHash_.erase(h);
            break;
        }
    }
    bytes_ -= it->bytes;
    PictureMemory::get().removeDrawn(it->bytes);
    cairo_surface_destroy(it->pixels);
    copies_.erase(it);
}

void FilteredCopies::clear() {
    while (!copies_.empty())
        drop(copies_.begin());
}

}  // namespace engine
