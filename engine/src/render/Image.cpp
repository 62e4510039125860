// Straight RGBA pictures: PNG decoding and encoding through cairo, bounds-checked access.
#include "engine/Image.h"

#include <cairo.h>

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "render/PictureDecode.h"
#include "render/PixelConvert.h"

namespace engine {

// Keeps a picture as tightly packed rows of four-byte pixels, so data_ holds width_ * height_ * 4
// bytes. Both the PNG and the raw loader set all three together, and getPixel() and encodePng()
// rely on that rule. File loading passes the bytes it read to the PNG loader, and saving writes
// what encodePng() returns. A load that fails returns before touching the picture already held.
bool Image::initWithPngData(const std::vector<uint8_t>& bytes) {
    cairo_surface_t* surface = decodePngSurface(bytes);
    if (!surface)
        return false;
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    data_.assign(size_t(width_) * size_t(height_) * 4, 0);
    pixel::surfaceToRgba(surface, data_.data());
    cairo_surface_destroy(surface);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("image: cannot read \"%s\"", path.c_str());
        return false;
    }
    if (!initWithPngData(bytes)) {
        log("image: \"%s\" is not a readable PNG", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, size_t length, int width, int height) {
    // The sign checks come before the casts, which would turn a negative side into a huge size_t.
    // A 2 x 3 picture must bring exactly 24 bytes.
    if (!rgba || width <= 0 || height <= 0 || length != size_t(width) * size_t(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    data_.assign(rgba, rgba + length);
    return true;
}

bool Image::getPixel(int x, int y, Color4B& out) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    // With width_ 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = data_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    out = Color4B(p[0], p[1], p[2], p[3]);
    return true;
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (data_.empty())
        return out;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // cairo reports failure through an error surface, not null, so the destroy below runs either
    // way and out stays empty.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        pixel::rgbaToSurface(data_.data(), surface);
        out = pixel::encodeSurfacePng(surface);
    }
    cairo_surface_destroy(surface);
    return out;
}

bool Image::saveToFile(const std::string& fullPath) const {
    std::vector<uint8_t> png = encodePng();
    if (png.empty()) {
        log("image: nothing to save to \"%s\"", fullPath.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png, fullPath);
}

}  // namespace engine
