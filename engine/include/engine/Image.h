// A picture in memory as straight (not premultiplied) RGBA bytes, 4 per pixel, rows top
// to bottom: decoded from PNG, read back from a render texture, written back to PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Image : public Ref {
  public:
    // An empty image (0 x 0) to be filled by one of the init calls. Returned with one
    // reference owned by the caller (release it), like every `new...` of the engine.
    Image() = default;

    // Decodes a PNG found through FileUtils. False (and one log line) when the file is
    // missing or not a PNG; the image then stays empty.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG bytes held in memory.
    bool initWithPngData(const std::vector<uint8_t>& bytes);
    // Copies width x height x 4 straight RGBA bytes. False when the sizes disagree.
    bool initWithRawData(const uint8_t* rgba, size_t length, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const uint8_t* getData() const { return data_.data(); }
    size_t getDataLen() const { return data_.size(); }
    const std::vector<uint8_t>& getBytes() const { return data_; }
    bool isEmpty() const { return data_.empty(); }

    // Pixel (x, y), 0-based from the top-left corner. False (and `out` untouched) outside
    // the picture, so a scan that strays past an edge reads nothing.
    bool getPixel(int x, int y, Color4B& out) const;

    // Encodes as PNG and writes it through FileUtils' atomic write; false on failure.
    bool saveToFile(const std::string& fullPath) const;
    // Encodes as PNG into memory; empty on failure.
    std::vector<uint8_t> encodePng() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> data_;
};

}  // namespace engine
