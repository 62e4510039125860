// Resampled pictures kept per drawing node, keyed by everything that shapes their pixels.
#include "render/DrawnImageCache.h"

#include <cairo.h>

#include "render/PictureMemory.h"

namespace engine {

// Holds at most one resampled surface together with the key it was made for. find hands it out
// only on an exact key match, noteMiss frees it and reports whether the same key missed twice
// running, and store takes ownership of a new one. While a surface is held its bytes are counted
// in PictureMemory, so each path that drops it subtracts them before destroying it.
bool DrawnImageCache::Key::operator==(const Key& other) const {
    for (int i = 0; i < 6; ++i) {
        // Compared exactly, without tolerance: a shift of 0.01 pixel is already another key, and a
        // NaN entry matches nothing.
        if (matrix[i] != other.matrix[i])
            return false;
    }
    return texture == other.texture && contentVersion == other.contentVersion &&
           sourcePixels == other.sourcePixels && destination == other.destination &&
           color == other.color && opacity == other.opacity && rotated == other.rotated &&
           flipX == other.flipX && flipY == other.flipY && nearest == other.nearest &&
           targetWidth == other.targetWidth && targetHeight == other.targetHeight;
}

DrawnImageCache::~DrawnImageCache() {
    clear();
}

cairo_surface_t* DrawnImageCache::find(const Key& key) const {
    return pixels_ && key_ == key ? pixels_ : nullptr;
}

namespace {
size_t bytesOf(cairo_surface_t* pixels) {
    return pixels ? size_t(cairo_image_surface_get_stride(pixels)) *
                        size_t(cairo_image_surface_get_height(pixels))
                  : 0;
}
}  // namespace

bool DrawnImageCache::noteMiss(const Key& key) {
    // Pixels for another key are stale: the picture moved or changed.
    if (pixels_) {
        PictureMemory::get().removeDrawn(bytesOf(pixels_));
        cairo_surface_destroy(pixels_);
        pixels_ = nullptr;
    }
    // Read before lastMiss_ is overwritten; misses on A, A, B return false, true, false.
    const bool repeated = lastMissValid_ && lastMiss_ == key;
    lastMiss_ = key;
    lastMissValid_ = true;
    return repeated;
}

bool DrawnImageCache::store(const Key& key, cairo_surface_t* pixels, int x, int y) {
    PictureMemory& memory = PictureMemory::get();
    // The old surface goes first, so its bytes are free again when the room is measured.
    if (pixels_) {
        memory.removeDrawn(bytesOf(pixels_));
        cairo_surface_destroy(pixels_);
        pixels_ = nullptr;
    }
    // Beyond the shared budget the picture is filtered every time instead.
    if (memory.roomForDrawn() < bytesOf(pixels)) {
        cairo_surface_destroy(pixels);
        // Forgetting the miss makes the next noteMiss return false, so pixels that did not fit are
        // not reported as repeated on every draw.
        lastMissValid_ = false;
        return false;
    }
    memory.addDrawn(bytesOf(pixels));
    pixels_ = pixels;
    key_ = key;
    x_ = x;
    y_ = y;
    lastMissValid_ = false;
    return true;
}

void DrawnImageCache::clear() {
    if (pixels_) {
        PictureMemory::get().removeDrawn(bytesOf(pixels_));
        cairo_surface_destroy(pixels_);
    }
    pixels_ = nullptr;
    lastMissValid_ = false;
}

}  // namespace engine
