// The last picture a node drew, resampled once into target pixels, so a picture that
// stays put is copied on later frames instead of being filtered again.
#pragma once

#include <cstdint>

#include "engine/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture2D;

class DrawnImageCache {
  public:
    // Everything the resampled pixels depend on; equal keys give equal pixels.
    struct Key {
        double matrix[6] = {0, 0, 0, 0, 0, 0};
        const Texture2D* texture = nullptr;
        uint64_t contentVersion = 0;
        Rect sourcePixels;
        Rect destination;
        Color3B color;
        uint8_t opacity = 0;
        bool rotated = false;
        bool flipX = false;
        bool flipY = false;
        bool nearest = false;
        int targetWidth = 0;
        int targetHeight = 0;

        bool operator==(const Key& other) const;
    };

    DrawnImageCache() = default;
    ~DrawnImageCache();
    DrawnImageCache(const DrawnImageCache&) = delete;
    DrawnImageCache& operator=(const DrawnImageCache&) = delete;

    // The kept pixels when they were drawn for `key`, else null.
    cairo_surface_t* find(const Key& key) const;
    // Notes a draw that missed; true when the previous draw had the same key, i.e. the
    // picture is standing still and worth keeping. Drops pixels kept for another key.
    bool noteMiss(const Key& key);
    // Keeps `pixels` (taking the reference) placed at the target pixel (x, y); false (the
    // pixels freed) when the shared budget of kept pixels has no room for them.
    bool store(const Key& key, cairo_surface_t* pixels, int x, int y);
    int getX() const { return x_; }
    int getY() const { return y_; }
    void clear();

  private:
    Key key_;
    Key lastMiss_;
    bool lastMissValid_ = false;
    cairo_surface_t* pixels_ = nullptr;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace engine
