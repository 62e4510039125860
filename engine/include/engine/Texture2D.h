// A picture ready to draw: premultiplied ARGB pixels on a cairo image surface, with its
// sampling mode and a cache of tinted copies for coloured sprites. A picture file's pixels
// are decoded when first needed: a run that never draws only ever needs its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class DecodeJob;
class Image;
class PngRowDecoder;

class Texture2D : public Ref {
  public:
    // Pixel formats as numbered by the content and the game (RGBA8888 = 2). Every format
    // is stored as 32-bit premultiplied ARGB; the code is remembered for callers.
    enum class PixelFormat : int {
        AUTO = 0,
        BGRA8888 = 1,
        RGBA8888 = 2,
        RGB888 = 3,
        RGB565 = 4,
        A8 = 5,
        I8 = 6,
        AI88 = 7,
        RGBA4444 = 8,
        RGB5A1 = 9,
    };

    // A transparent texture of the given pixel size; null when the size is not positive
    // or too large to allocate.
    static Texture2D* createEmpty(int widthPixels, int heightPixels);
    // A texture holding the image's pixels; null for an empty image.
    static Texture2D* createWithImage(const Image* image);
    // Takes over a premultiplied ARGB32 image surface (a decoded picture file); null, with
    // the surface destroyed, when there is none or it is too large.
    static Texture2D* createWithSurface(cairo_surface_t* surface);
    // A picture file's PNG bytes, checked as far as they can be without decompressing
    // them and decoded on the first use of the pixels; null when the check fails. Should
    // the pixels still not decode, one line is logged and the picture is transparent.
    static Texture2D* createWithPng(std::vector<uint8_t> bytes);
    // A picture file read and checked by a decode job (waiting for it, or reading it now
    // when no thread has started), whose pixels the job goes on decoding; null when the
    // file cannot be read or fails the check.
    static Texture2D* createWithFileJob(std::shared_ptr<DecodeJob> job);
    // A picture file of a size known from an earlier read of it, read, checked and decoded
    // by the job. Should the file no longer give that size or no longer decode by its
    // first use, one line is logged and the picture is transparent.
    static Texture2D* createWithKnownFile(std::shared_ptr<DecodeJob> job, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    PixelFormat getPixelFormat() const { return format_; }
    void setPixelFormat(PixelFormat format) { format_ = format; }

    // Nearest-pixel sampling (crisp when scaled) or bilinear (the default).
    void setAliasTexParameters() { nearest_ = true; }
    void setAntiAliasTexParameters() { nearest_ = false; }
    bool isNearestFiltering() const { return nearest_; }

    // The pixels themselves (decoded now if they were not yet). Code that draws into them
    // calls markChanged() afterwards.
    cairo_surface_t* getSurface() const {
        ensurePixels();
        return surface_;
    }
    // False while a picture file's pixels wait to be decoded (or to be taken from the
    // decode threads at their first use).
    bool hasPixels() const { return surface_ != nullptr; }
    // Hands the waiting pixels to the decode threads; their first use takes them from
    // there (waiting if a thread is decoding them then). False when nothing waits or the
    // threads have them already.
    bool decodeAside();
    // True while the decode threads have the pixels.
    bool isDecodingAside() const { return job_ != nullptr; }
    // Frees the pixels of a picture file nobody drew into, keeping the file's bytes to
    // decode them again when next used (the same pixels, the same content version). False
    // when they cannot be given back: no file, drawn into, or not decoded.
    bool dropPixels();
    bool canDropPixels() const;
    // Pixel bytes decoded when first asked for (not ahead), every texture together.
    static uint64_t getDecodedOnUseBytes();
    void markChanged();
    // Changes with every markChanged(), and no two textures share a value: what drawn
    // copies of the pixels are checked against.
    uint64_t getContentVersion() const { return contentVersion_; }
    // True when no pixel is see-through (worked out once per content version).
    bool isOpaque();
    // The pixels multiplied by a colour and an opacity (premultiplied, so every channel
    // scales by the opacity), kept for the last pair asked; the pixels themselves for white
    // at full opacity. Drawing with it needs no extra mask pass.
    cairo_surface_t* getModulatedSurface(const Color3B& color, uint8_t opacity);
    cairo_surface_t* getTintedSurface(const Color3B& color) {
        return getModulatedSurface(color, 255);
    }

    // Frees the tinted copy (rebuilt when next asked for).
    void dropTintedCopy();
    // Bytes held: the pixels and the tinted copy, and the picture file's bytes kept to
    // decode them again.
    size_t getMemoryBytes() const;

    // Straight RGBA copy of the pixels; the caller owns the returned image (release it).
    Image* newImage() const;

  private:
    Texture2D() = default;
    bool initEmpty(int widthPixels, int heightPixels);
    void ensurePixels() const;
    void adopt(cairo_surface_t* surface) const;

    mutable cairo_surface_t* surface_ = nullptr;
    mutable std::unique_ptr<PngRowDecoder> decoder_;
    mutable std::shared_ptr<DecodeJob> job_;
    // What the texture counts as held while the threads have its pixels: the file's bytes
    // and the pixels to come, however far they got (the pixels alone when the file is read there).
    size_t jobBytes_ = 0;
    // A picture file's bytes, kept while the pixels are the file's (fileVersion_).
    mutable std::shared_ptr<const std::vector<uint8_t>> file_;
    uint64_t fileVersion_ = 0;
    cairo_surface_t* tinted_ = nullptr;
    Color3B tintColor_;
    uint8_t tintOpacity_ = 255;
    bool tintValid_ = false;
    uint64_t contentVersion_ = 0;
    uint64_t opaqueVersion_ = 0;
    bool opaque_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool nearest_ = false;
};

}  // namespace engine
