// Filtered copies of drawn pictures, least recently drawn dropped first.
#include "render/FilteredCopies.h"

#include <cairo.h>

#include <algorithm>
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

FilteredCopies::List::iterator FilteredCopies::lookup(const DrawnImageCache::Key& key) {
    auto range = byHash_.equal_range(hashOf(key));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->key == key)
            return it->second;
    }
    return copies_.end();
}

const FilteredCopies::Copy* FilteredCopies::find(const DrawnImageCache::Key& key) {
    auto it = lookup(key);
    if (it == copies_.end())
        return nullptr;
    it->lastFrame = frame_;
    copies_.splice(copies_.end(), copies_, it);
    return &*it;
}

void FilteredCopies::touch(const DrawnImageCache::Key& key) {
    if (copies_.empty())
        return;
    auto it = lookup(key);
    if (it != copies_.end())
        it->lastFrame = frame_;
}

void FilteredCopies::endFrame(uint64_t keepFrames) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (frame_ - it->lastFrame >= keepFrames)
            drop(it);
        it = next;
    }
    ++frame_;
    // The budget holds at every frame, not only when a copy asks for room: textures let go
    // of give their pixels back, then the copies the screen no longer shows go, oldest
    // first, so the next screen's pictures are not decoded and copied on top of them.
    size_t excess = PictureMemory::get().excessBytes();
    for (auto it = copies_.begin(); it != copies_.end() && excess > 0;) {
        auto next = std::next(it);
        if (it->lastFrame + 1 < frame_) {
            excess -= std::min(excess, it->bytes);
            drop(it);
        }
        it = next;
    }
}

bool FilteredCopies::seenBefore(uint64_t hash) {
    if (seen_.erase(hash) > 0)
        return true;
    if (seenOrder_.size() >= SEEN_KEYS) {
        seen_.erase(seenOrder_.front());
        seenOrder_.pop_front();
    }
    seen_.insert(hash);
    seenOrder_.push_back(hash);
    return false;
}

bool FilteredCopies::admit(const DrawnImageCache::Key& key, size_t bytes) {
    // A hash shared by two keys only costs one copy too many or too few.
    if (!seenBefore(hashOf(key)))
        return false;
    return makeRoom(bytes);
}

bool FilteredCopies::makeRoom(size_t bytes) {
    PictureMemory& memory = PictureMemory::get();
    // Copies on the screen (shown this frame or the last) are not dropped for another: when
    // the screen's pictures need more than the budget, taking turns would resample every
    // one of them on every frame, where keeping those that fit resamples only the rest.
    // The room is asked for once (it counts every texture): each copy dropped adds its own.
    size_t room = memory.roomForDrawn(bytes);
    for (auto it = copies_.begin(); it != copies_.end() && room < bytes;) {
        auto next = std::next(it);
        if (it->lastFrame + 1 < frame_) {
            room += it->bytes;
            drop(it);
        }
        it = next;
    }
    return room >= bytes && memory.roomForDrawn(bytes) >= bytes;
}

bool FilteredCopies::store(const DrawnImageCache::Key& key, cairo_surface_t* pixels, int x, int y) {
    const uint64_t hash = hashOf(key);
    const size_t bytes = size_t(cairo_image_surface_get_stride(pixels)) *
                         size_t(cairo_image_surface_get_height(pixels));
    makeRoom(bytes);
    PictureMemory& memory = PictureMemory::get();
    if (memory.roomForDrawn(bytes) < bytes) {
        cairo_surface_destroy(pixels);
        return false;
    }
    copies_.push_back({key, pixels, x, y, bytes, frame_});
    byHash_.emplace(hash, std::prev(copies_.end()));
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
    seen_.clear();
    seenOrder_.clear();
}

}  // namespace engine
