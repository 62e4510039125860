// Straight RGBA pictures: PNG decoding and encoding through cairo, bounds-checked access.
#include "engine/Image.h"

#include <cairo.h>

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "render/PixelConvert.h"

namespace engine {

namespace {
struct ReadCursor {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

cairo_status_t readFromVector(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->offset + length > cursor->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

bool Image::initWithPngData(const std::vector<uint8_t>& bytes) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0)
        return false;
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromVector, &cursor);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_surface_flush(surface);
        width_ = cairo_image_surface_get_width(surface);
        height_ = cairo_image_surface_get_height(surface);
        data_.assign(size_t(width_) * size_t(height_) * 4, 0);
        pixel::surfaceToRgba(surface, data_.data());
    }
    cairo_surface_destroy(surface);
    return ok;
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
    const uint8_t* p = data_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    out = Color4B(p[0], p[1], p[2], p[3]);
    return true;
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (data_.empty())
        return out;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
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
