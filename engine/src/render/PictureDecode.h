// Picture files decoded straight into the premultiplied surfaces textures draw from:
// whole at once, or a few rows a frame ahead of their use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Texture2D;

// Decodes PNG bytes into a new premultiplied ARGB32 surface the caller owns; null when
// the bytes are no readable PNG.
cairo_surface_t* decodePngSurface(std::vector<uint8_t> bytes);

// Checks what a PNG can be checked for without decompressing it: the signature, a sound
// header within the size textures accept, every chunk whole with its checksum right, and
// image data up to the end chunk. Gives the header's size; false for bytes that fail.
bool readPngSize(const std::vector<uint8_t>& bytes, int* width, int* height);

// A picture file found through FileUtils, read and checked into a texture (autoreleased)
// that decodes its pixels when they are first needed; null, with one log line, when it
// cannot be read or is no readable PNG.
Texture2D* loadPictureFile(const std::string& path);

// One PNG decoded row by row, so that the work can be spread over frames.
class PngRowDecoder {
  public:
    explicit PngRowDecoder(std::vector<uint8_t> bytes);
    // Bytes shared with whoever keeps the file to decode it again.
    explicit PngRowDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes);
    ~PngRowDecoder();
    PngRowDecoder(const PngRowDecoder&) = delete;
    PngRowDecoder& operator=(const PngRowDecoder&) = delete;

    // Decodes rows until about `pixelBytes` of pixels are done (one row at least) or the
    // picture is; the pixel bytes decoded.
    size_t advance(size_t pixelBytes);
    // The picture's pixel bytes as its header gives them, before it is decoded (0 for
    // bytes that are no PNG).
    size_t pixelBytes() const;
    // Pixel bytes decoded so far.
    size_t decodedBytes() const { return size_t(nextRow_) * size_t(width_) * 4; }
    // Memory held: the file's bytes until done (shared ones counted in full), and the
    // pixels decoded into.
    size_t heldBytes() const;
    // Finished, or failed.
    bool isDone() const { return failed_ || (surface_ && nextRow_ >= height_); }
    // Finishes the picture and gives its surface away; null when the bytes do not decode.
    cairo_surface_t* take();

  private:
    struct Png;
    bool start();
    bool decodeWhole();
    bool readRows(int count);
    // The file's bytes (none once done).
    const std::vector<uint8_t>& file() const;

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    size_t offset_ = 0;
    std::unique_ptr<Png> png_;
    cairo_surface_t* surface_ = nullptr;
    std::vector<uint8_t> row_;
    int width_ = 0;
    int height_ = 0;
    int nextRow_ = 0;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace engine
