// Drawable pictures on cairo image surfaces, with a cached tinted copy.
#include "engine/Texture2D.h"

#include <cairo.h>

#include <atomic>
#include <cstring>

#include "engine/Image.h"
#include "engine/Log.h"
#include "render/DecodeWorker.h"
#include "render/PictureDecode.h"
#include "render/PixelConvert.h"

namespace engine {

namespace {
// Larger targets are refused rather than risking a failed allocation mid-frame.
constexpr int MAX_SIDE_PIXELS = 16384;

// Versions are unique across all textures, not just within one, so equal versions mean equal
// content. The increment comes first, so the first version given out is 1.
uint64_t nextContentVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Counts the pixel bytes that ensurePixels had to decode on the caller's own thread. The relaxed
// order is enough because the number guards no other data.
std::atomic<uint64_t> decodedOnUseBytes{0};
}  // namespace

uint64_t Texture2D::getDecodedOnUseBytes() {
    return decodedOnUseBytes.load(std::memory_order_relaxed);
}

// Reads only the picture's size here; the pixels wait in decoder_ until ensurePixels or
// decodeAside wants them. The decoder shares the file's bytes with file_, which stays behind for
// dropPixels.
Texture2D* Texture2D::createWithPng(std::vector<uint8_t> bytes) {
    int width = 0, height = 0;
    if (!readPngSize(bytes, &width, &height))
        return nullptr;
    auto* texture = new Texture2D();
    texture->file_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    texture->decoder_ = std::make_unique<PngRowDecoder>(texture->file_);
    texture->width_ = width;
    texture->height_ = height;
    texture->contentVersion_ = nextContentVersion();
    // Equal versions mean the pixels are still what the file gives. canDropPixels relies on this,
    // and markChanged ends it.
    texture->fileVersion_ = texture->contentVersion_;
    texture->autorelease();
    return texture;
}

// Takes over a job that reads and decodes a file, and cancels it when the file turns out not to be
// a picture. The size comes from the file itself, so layout can use it before any pixel is
// collected.
Texture2D* Texture2D::createWithFileJob(std::shared_ptr<DecodeJob> job) {
    if (!job)
        return nullptr;
    const DecodeJob::File file = job->file();
    if (!file.isPicture()) {
        job->cancel();
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->file_ = file.bytes;
    texture->width_ = file.width;
    texture->height_ = file.height;
    // The full cost is counted up front, as getMemoryBytes reports this figure until the job is
    // collected: a 10000 byte file of 100 x 50 pixels counts 10000 + 20000 = 30000.
    texture->jobBytes_ = file.bytes->size() + size_t(file.width) * size_t(file.height) * 4;
    texture->job_ = std::move(job);
    texture->contentVersion_ = nextContentVersion();
    texture->fileVersion_ = texture->contentVersion_;
    texture->autorelease();
    return texture;
}

// The caller's size is taken as given, since the file may not be read yet. If the decoded picture
// differs, adopt replaces it with a transparent one of the promised size. A refused size cancels
// the job.
Texture2D* Texture2D::createWithKnownFile(std::shared_ptr<DecodeJob> job, int width, int height) {
    if (!job || width <= 0 || height <= 0 || width > MAX_SIDE_PIXELS || height > MAX_SIDE_PIXELS) {
        if (job)
            job->cancel();
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    // The file's bytes are not known yet: only the pixels to come are counted.
    texture->jobBytes_ = size_t(width) * size_t(height) * 4;
    texture->job_ = std::move(job);
    texture->contentVersion_ = nextContentVersion();
    texture->fileVersion_ = texture->contentVersion_;
    texture->autorelease();
    return texture;
}

// Brings the pixels in from whichever source is waiting: the job first, else the decoder. It is
// const yet fills members, as the pixels are only a late form of the same content. A texture with
// neither source is left without a surface.
void Texture2D::ensurePixels() const {
    if (surface_)
        return;
    if (job_) {
        // Moving the job out empties job_, so getMemoryBytes goes back to counting real surfaces
        // and canDropPixels may allow a drop.
        std::shared_ptr<DecodeJob> job = std::move(job_);
        cairo_surface_t* surface = job->take();
        // A file read by the job is kept to decode again, when it gave these pixels.
        if (surface && !file_) {
            const DecodeJob::File file = job->file();
            if (file.width == width_ && file.height == height_)
                file_ = file.bytes;
        }
        adopt(surface);
        return;
    }
    if (!decoder_)
        return;
    // Only what is left to decode is added: 100 x 50 pixels with 8000 bytes already done add 20000
    // - 8000 = 12000. This must run before decoder_ is moved away.
    decodedOnUseBytes.fetch_add(size_t(width_) * size_t(height_) * 4 - decoder_->decodedBytes(),
                                std::memory_order_relaxed);
    std::unique_ptr<PngRowDecoder> decoder = std::move(decoder_);
    adopt(decoder->take());
}

// Moves the waiting decoder to the decode threads; ensurePixels collects the result later. Returns
// false when the pixels are there, already on their way, or have no decoder to come from.
bool Texture2D::decodeAside() {
    if (surface_ || !decoder_ || job_)
        return false;
    // Worked out before the submit, because the decoder's held bytes cannot be asked for once it
    // is moved.
    jobBytes_ = decoder_->heldBytes() + size_t(width_) * size_t(height_) * 4;
    job_ = DecodeWorker::get().submit(std::move(decoder_));
    return true;
}

// Puts the texture back in the state createWithPng leaves it in, so the next ensurePixels decodes
// again. A surface pointer obtained earlier must not be used afterwards unless its holder took a
// cairo reference.
bool Texture2D::dropPixels() {
    if (!canDropPixels())
        return false;
    dropTintedCopy();
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // The same file gives the same pixels: the content version, and what was drawn from
    // it, stays valid.
    decoder_ = std::make_unique<PngRowDecoder>(file_);
    return true;
}

bool Texture2D::canDropPixels() const {
    return surface_ && file_ && !job_ && contentVersion_ == fileVersion_;
}

// Takes ownership of the surface, which may be null. One of another size is destroyed, because
// getModulatedSurface loops over width_ by height_ and would read outside it.
void Texture2D::adopt(cairo_surface_t* surface) const {
    if (surface && (cairo_image_surface_get_width(surface) != width_ ||
                    cairo_image_surface_get_height(surface) != height_)) {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    if (!surface) {
        // The file passed its checks but its image data does not decode: shown as nothing
        // (a new surface is cleared), at the size the layout already used.
        log("image: \"%s\" is not a readable PNG; drawn transparent", path_.c_str());
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    }
    surface_ = surface;
}

Texture2D* Texture2D::createEmpty(int widthPixels, int heightPixels) {
    auto* texture = new Texture2D();
    // A failed texture has not been autoreleased yet, so it can be deleted directly.
    if (!texture->initEmpty(widthPixels, heightPixels)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    if (!image || image->isEmpty())
        return nullptr;
    Texture2D* texture = createEmpty(image->getWidth(), image->getHeight());
    if (!texture)
        return nullptr;
    // Written without markChanged: nobody has seen the new texture, so its first version already
    // stands for these pixels.
    pixel::rgbaToSurface(image->getData(), texture->surface_);
    return texture;
}

// Owns the surface from the call on: a refused one is destroyed here, so the caller must not
// destroy it again. With no file behind it, its pixels can't be dropped.
Texture2D* Texture2D::createWithSurface(cairo_surface_t* surface) {
    if (!surface)
        return nullptr;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || width <= 0 ||
        height <= 0 || width > MAX_SIDE_PIXELS || height > MAX_SIDE_PIXELS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->surface_ = surface;
    texture->width_ = width;
    texture->height_ = height;
    texture->contentVersion_ = nextContentVersion();
    texture->autorelease();
    return texture;
}

bool Texture2D::initEmpty(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > MAX_SIDE_PIXELS ||
        heightPixels > MAX_SIDE_PIXELS) {
        return false;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPixels, heightPixels);
    // cairo reports a failed creation through the surface's status, never by returning null.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return false;
    }
    width_ = widthPixels;
    height_ = heightPixels;
    contentVersion_ = nextContentVersion();
    return true;
}

Texture2D::~Texture2D() {
    if (job_)
        job_->cancel();
    dropTintedCopy();
    if (surface_)
        cairo_surface_destroy(surface_);
}

// Clearing tintValid_ matters as much as freeing the copy: otherwise getModulatedSurface would
// return the null tinted_ for the colour it remembers.
void Texture2D::dropTintedCopy() {
    if (tinted_)
        cairo_surface_destroy(tinted_);
    tinted_ = nullptr;
    tintValid_ = false;
}

size_t Texture2D::getMemoryBytes() const {
    // The job comes first because jobBytes_ may already include the file, which would otherwise be
    // counted twice.
    if (job_)
        return jobBytes_;
    if (decoder_)
        return decoder_->heldBytes();
    const size_t file = file_ ? file_->size() : 0;
    auto bytesOf = [](cairo_surface_t* surface) {
        return surface ? size_t(cairo_image_surface_get_stride(surface)) *
                             size_t(cairo_image_surface_get_height(surface))
                       : size_t(0);
    };
    return file + bytesOf(surface_) + bytesOf(tinted_);
}

// Scans the alpha bytes once per content version and stops at the first one below 255; later calls
// return the stored answer.
bool Texture2D::isOpaque() {
    // Pixels still waiting to be decoded are not known to be opaque (nor decoded just to
    // tell): asked again once they are.
    if (!surface_)
        return false;
    if (opaqueVersion_ == contentVersion_)
        return opaque_;
    // Stored before the scan, so every early return below leaves "not opaque" as the answer for
    // this version.
    opaqueVersion_ = contentVersion_;
    opaque_ = false;
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return opaque_;
    cairo_surface_flush(surface_);
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24)
        return opaque_ = true;
    if (cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32)
        return opaque_;
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* base = cairo_image_surface_get_data(surface_);
    if (!base)
        return opaque_;
    for (int row = 0; row < h; ++row) {
        const auto* p = reinterpret_cast<const uint32_t*>(base + size_t(row) * size_t(stride));
        for (int i = 0; i < w; ++i) {
            if ((p[i] >> 24) != 0xFF)
                return opaque_;
        }
    }
    return opaque_ = true;
}

void Texture2D::markChanged() {
    // Must come before the reset: collecting a job can set file_ again, and there has to be a
    // surface to mark.
    ensurePixels();
    // Drawn into: the file no longer gives these pixels.
    file_.reset();
    cairo_surface_mark_dirty(surface_);
    tintValid_ = false;
    // The new version also tells TextureCache that this is no longer the loaded picture, so it
    // won't keep it among the released ones.
    contentVersion_ = nextContentVersion();
}

// The result belongs to the texture. There is one tinted copy, so a call with another colour or
// opacity overwrites the pixels returned before.
cairo_surface_t* Texture2D::getModulatedSurface(const Color3B& color, uint8_t opacity) {
    ensurePixels();
    if (color == Color3B::WHITE && opacity == 255)
        return surface_;
    if (tintValid_ && tintColor_ == color && tintOpacity_ == opacity)
        return tinted_;
    // The copy is reused: particles ask for a new colour on nearly every draw.
    if (!tinted_) {
        tinted_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        if (cairo_surface_status(tinted_) != CAIRO_STATUS_SUCCESS) {
            dropTintedCopy();
            // Without memory for the copy the picture is drawn untinted rather than not at all.
            return surface_;
        }
    }
    cairo_surface_flush(surface_);
    cairo_surface_flush(tinted_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    unsigned char* dst = cairo_image_surface_get_data(tinted_);
    // Factors in 1/65025 units: colour x opacity for the colour channels, opacity for alpha.
    const uint32_t o = opacity;
    const uint32_t r = color.r * o, g = color.g * o, b = color.b * o, a = 255 * o;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        uint32_t* out = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(stride));
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = in[x];
            if (p == 0) {
                out[x] = 0;
                continue;
            }
            // Adding 32512, about half of 65025, rounds to nearest: alpha 255 at opacity 128 gives
            // (255 * 32640 + 32512) / 65025 = 128. The largest sum, 16613887, fits 32 bits. No
            // colour factor exceeds the alpha factor, so the result stays premultiplied.
            const uint32_t pa = ((p >> 24) * a + 32512) / 65025;
            const uint32_t pr = (((p >> 16) & 0xFF) * r + 32512) / 65025;
            const uint32_t pg = (((p >> 8) & 0xFF) * g + 32512) / 65025;
            const uint32_t pb = ((p & 0xFF) * b + 32512) / 65025;
            out[x] = (pa << 24) | (pr << 16) | (pg << 8) | pb;
        }
    }
    cairo_surface_mark_dirty(tinted_);
    tintColor_ = color;
    tintOpacity_ = opacity;
    tintValid_ = true;
    return tinted_;
}

// Copies the untinted pixels into an image that is not autoreleased, so the caller owns it.
Image* Texture2D::newImage() const {
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    pixel::surfaceToRgba(getSurface(), rgba.data());
    auto* image = new Image();
    image->initWithRawData(rgba.data(), rgba.size(), width_, height_);
    return image;
}

}  // namespace engine
