// PNG decoding into drawing surfaces, row by row through libpng. The pixels are the ones
// cairo's own PNG reader gives (the same expansions, the same premultiplication), written
// into the texture's ARGB32 format directly.
#include "render/PictureDecode.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Larger pictures are refused, as textures refuse them.
constexpr int MAX_SIDE_PIXELS = 16384;

// Divides alpha times color by 255, rounded to nearest, without a division. Both arguments must be
// 0 to 255. Alpha 128 with color 200 gives 25600 + 128 = 25728, then (25728 + 100) >> 8 = 100.
inline uint32_t multiplyAlpha(uint32_t alpha, uint32_t color) {
    const uint32_t temp = alpha * color + 0x80;
    return (temp + (temp >> 8)) >> 8;
}

// libpng's error handler must not return, so this jumps to the setjmp set last, in start() or
// readRows(), which then returns false.
void failRead(png_structp png, png_const_charp) {
    longjmp(png_jmpbuf(png), 1);
}

// Handing libpng a handler of our own keeps its default one from printing warnings to stderr.
void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

// Owns libpng's two structures, so each early return in start() frees them through png_.
struct PngRowDecoder::Png {
    png_structp read = nullptr;
    png_infop info = nullptr;
    // Whether the fourth byte of a decoded pixel is real alpha; if not, it is filler and
    // readRows() takes the pixel as opaque.
    bool alpha = false;
    ~Png() {
        if (read)
            png_destroy_read_struct(&read, info ? &info : nullptr, nullptr);
    }
};

PngRowDecoder::PngRowDecoder(std::vector<uint8_t> bytes)
    : PngRowDecoder(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}

PngRowDecoder::PngRowDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes)
    : bytes_(std::move(bytes)) {}

// Gives an empty vector once bytes_ has been released, so callers can ask for size() without a
// null check.
const std::vector<uint8_t>& PngRowDecoder::file() const {
    static const std::vector<uint8_t> none;
    return bytes_ ? *bytes_ : none;
}

// The surface is still here only if take() did not give it away, as after a failure or an
// unfinished decode.
PngRowDecoder::~PngRowDecoder() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

// Sets up the reader and the surface, once: started_ is set first, and advance() turns a false
// result into failed_. Rows are left to readRows(), except for interlaced pictures, which are
// complete on return.
bool PngRowDecoder::start() {
    started_ = true;
    if (file().size() < 8 || png_sig_cmp(file().data(), 0, 8) != 0)
        return false;
    png_ = std::make_unique<Png>();
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failRead, ignoreWarning);
    if (!png)
        return false;
    // Stored before anything else can fail, so that png_ destroys it on every later return.
    png_->read = png;
    png_->info = png_create_info_struct(png);
    if (!png_->info)
        return false;
    // libpng pulls its input through this callback. offset_ never passes the file's size, so the
    // subtraction cannot wrap, and a request beyond the end becomes a libpng error instead of a
    // read past the buffer.
    png_set_read_fn(png, this, [](png_structp read, png_bytep data, png_size_t length) {
        auto* self = static_cast<PngRowDecoder*>(png_get_io_ptr(read));
        const std::vector<uint8_t>& file = self->file();
        if (length > file.size() - self->offset_)
            png_error(read, "truncated");
        std::memcpy(data, file.data() + self->offset_, length);
        self->offset_ += length;
    });
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    // Errors in the libpng calls below land here. The locals they may have changed are not read on
    // this path, where their values would be indeterminate.
    if (setjmp(png_jmpbuf(png)))
        return false;
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's own checksum already catches a damaged picture; the second checksum
    // over the decompressed bytes costs a tenth of the decode and catches nothing more.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, png_->info);
    png_get_IHDR(png, png_->info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    // With both sides at most 16384, the pixels take at most 16384 x 16384 x 4 = 2^30 bytes, and
    // the sides fit an int.
    if (width == 0 || height == 0 || width > MAX_SIDE_PIXELS || height > MAX_SIDE_PIXELS)
        return false;
    if (interlace != PNG_INTERLACE_NONE)
        return decodeWhole();
    // The transformations from here to the filler bring every colour kind and depth to four bytes
    // a pixel: red, green, blue, then alpha or filler.
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    // Scales small gray samples to the full range: a 1-bit sample of 1 becomes 255, where
    // unpacking alone would leave it 1.
    if (colour == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, png_->info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Adds a byte only to pixels without alpha; RGBA rows already have four.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the last transformation: the colour type, depth and row size asked for below
    // then describe the converted rows, not the file's.
    png_read_update_info(png, png_->info);
    png_->alpha = png_get_color_type(png, png_->info) == PNG_COLOR_TYPE_RGB_ALPHA;
    // readRows() steps four bytes a pixel through a row_ of width * 4 bytes, so any other layout
    // would overrun it.
    if (png_get_bit_depth(png, png_->info) != 8 || png_get_rowbytes(png, png_->info) != width * 4)
        return false;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return false;
    width_ = int(width);
    height_ = int(height);
    row_.resize(size_t(width) * 4);
    return true;
}

// Interlaced pictures come in passes over the whole picture: decoded at once by cairo.
bool PngRowDecoder::decodeWhole() {
    // cairo starts again from the signature with a reader of its own, so ours is dropped and the
    // offset rewound.
    png_.reset();
    offset_ = 0;
    surface_ = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* self = static_cast<PngRowDecoder*>(closure);
            const std::vector<uint8_t>& file = self->file();
            if (length > file.size() - self->offset_)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, file.data() + self->offset_, length);
            self->offset_ += length;
            return CAIRO_STATUS_SUCCESS;
        },
        this);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return false;
    // Copied: the reader keeps the file's bytes on its surface, and a surface holding them
    // must never be drawn into (textures are); the copy is ARGB32 whatever was read.
    {
        cairo_surface_t* argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface_),
                                       cairo_image_surface_get_height(surface_));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface_, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(argb);
        cairo_surface_destroy(surface_);
        surface_ = argb;
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            return false;
    }
    width_ = cairo_image_surface_get_width(surface_);
    // Counting all rows as done makes advance() skip readRows(), which would need the reader
    // dropped above.
    height_ = nextRow_ = cairo_image_surface_get_height(surface_);
    return true;
}

// Decodes up to `count` further rows, premultiplying each into the surface. Needs a successful
// start() that left the reader in place.
bool PngRowDecoder::readRows(int count) {
    png_structp png = png_->read;
    unsigned char* base = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The jump target must be set anew on each call, since start() has returned and its stack
    // frame is gone. After an error nextRow_ still counts just the rows finished.
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int done = 0; done < count && nextRow_ < height_; ++done, ++nextRow_) {
        png_read_row(png, row_.data(), nullptr);
        // Rows are placed by cairo's stride, which may be wider than width * 4.
        auto* out = reinterpret_cast<uint32_t*>(base + size_t(nextRow_) * size_t(stride));
        const uint8_t* in = row_.data();
        for (int x = 0; x < width_; ++x, in += 4) {
            const uint32_t alpha = png_->alpha ? in[3] : 0xff;
            if (alpha == 0) {
                // Colour under full transparency is dropped, as premultiplied pixels require.
                out[x] = 0;
            } else if (alpha == 0xff) {
                out[x] = 0xff000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
            } else {
                out[x] = (alpha << 24) | (multiplyAlpha(alpha, in[0]) << 16) |
                         (multiplyAlpha(alpha, in[1]) << 8) | multiplyAlpha(alpha, in[2]);
            }
        }
    }
    return true;
}

size_t PngRowDecoder::advance(size_t pixelBytes) {
    if (isDone())
        return 0;
    // A failed start makes isDone() true, which also ends the loop in take().
    if (!started_ && !start()) {
        failed_ = true;
        return 0;
    }
    const int before = nextRow_;
    const size_t rowBytes = size_t(width_) * 4;
    // At least one row, so each call makes progress, and at most the height, so the cast to int
    // fits. For a picture 100 wide a row is 400 bytes: a request of 1000 gives 2 rows, one of 100
    // gives 1.
    const int rows =
        int(std::min<size_t>(size_t(height_), std::max<size_t>(1, pixelBytes / rowBytes)));
    if (nextRow_ < height_ && !readRows(rows))
        failed_ = true;
    if (!failed_ && nextRow_ >= height_) {
        // The rows were written behind cairo's back; it has to be told before the surface is drawn
        // from. The reader and the file's bytes are no longer needed then.
        cairo_surface_mark_dirty(surface_);
        png_.reset();
        bytes_.reset();
    }
    return size_t(nextRow_ - before) * size_t(width_) * 4;
}

size_t PngRowDecoder::pixelBytes() const {
    if (surface_)
        return size_t(width_) * size_t(height_) * 4;
    // The header's width and height follow the signature and the header's length and name.
    const std::vector<uint8_t>& bytes = file();
    // 24 bytes reach to the end of the height: 8 of signature, 4 of length, 4 of name, then 4 each
    // for width at 16 and height at 20.
    if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return 0;
    auto word = [&](size_t at) {
        return size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 |
               size_t(bytes[at + 3]);
    };
    // Each side is clamped before multiplying, so a nonsense header yields 1 GiB at most.
    return std::min<size_t>(word(16), MAX_SIDE_PIXELS) *
           std::min<size_t>(word(20), MAX_SIDE_PIXELS) * 4;
}

size_t PngRowDecoder::heldBytes() const {
    const size_t pixels = surface_ ? size_t(cairo_image_surface_get_stride(surface_)) *
                                         size_t(cairo_image_surface_get_height(surface_))
                                   : 0;
    return file().size() + pixels;
}

// Call it once per decoder, since isDone() looks at surface_, which is cleared here so that the
// destructor leaves the caller's surface alone.
cairo_surface_t* PngRowDecoder::take() {
    // 2^30 bytes is the largest picture start() accepts, so one call covers all rows.
    while (!isDone())
        advance(size_t(1) << 30);
    if (failed_)
        return nullptr;
    cairo_surface_t* surface = surface_;
    surface_ = nullptr;
    return surface;
}

cairo_surface_t* decodePngSurface(std::vector<uint8_t> bytes) {
    return PngRowDecoder(std::move(bytes)).take();
}

// Walks the chunks from offset 8, each being length, type, body and checksum. The size is written
// as soon as the header passes, so a later failure can return false with both outputs already set.
bool readPngSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    auto word = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
               uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
    };
    // The decoder reads no further than the last image data: what follows it is not looked
    // at, as a whole decode would not.
    bool header = false;
    // Image data bytes seen so far; empty IDAT chunks add nothing.
    size_t data = 0;
    for (size_t at = 8;;) {
        // A file that stops right after its image data passes, even without an end chunk.
        if (at == bytes.size() && data > 0)
            return true;
        // 12 bytes are a chunk's length, type and checksum without a body. `at` never exceeds the
        // size, so the subtraction cannot wrap.
        if (bytes.size() - at < 12)
            return false;
        const uint32_t length = word(at);
        // Compared by subtraction, so a huge length cannot overflow a sum. With 100 bytes and `at`
        // 33, lengths above 55 are refused.
        if (length > bytes.size() - at - 12)
            return false;
        const uint8_t* type = bytes.data() + at + 4;
        const uint8_t* body = type + 4;
        const bool imageData = std::memcmp(type, "IDAT", 4) == 0;
        if (data > 0 && !imageData)
            return true;
        // A damaged ancillary chunk is skipped by the decoder; a damaged critical one fails.
        const bool critical = (type[0] & 0x20) == 0;
        // The checksum covers the type and the body, hence length + 4, and is stored right behind
        // the body.
        if (critical &&
            crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4)) != word(at + 8 + length))
            return false;
        if (!header) {
            // The header comes first, 13 bytes: size, depth, colour kind, interlacing.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            const uint32_t w = word(at + 8), h = word(at + 12);
            const int depth = body[8], colour = body[9];
            // Depth must be a power of two up to 16. Palettes stop at 8 bits, while RGB and the
            // kinds with alpha need at least 8. Compression and filter method must be 0,
            // interlacing 0 or 1.
            if (w == 0 || h == 0 || w > uint32_t(MAX_SIDE_PIXELS) ||
                h > uint32_t(MAX_SIDE_PIXELS) || depth == 0 || (depth & (depth - 1)) != 0 ||
                depth > 16 || colour > 6 || colour == 1 || colour == 5 ||
                (colour == 3 && depth > 8) || ((colour & 2) && colour != 3 && depth < 8) ||
                (colour == 4 && depth < 8) || body[10] != 0 || body[11] != 0 || body[12] > 1)
                return false;
            *width = int(w);
            *height = int(h);
            header = true;
        } else if (imageData) {
            data += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // Reached only while no image data has been counted, so the picture ended without any.
            return false;
        }
        at += 12 + size_t(length);
    }
}

Texture2D* loadPictureFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        log("image: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPng(std::move(bytes));
    if (!texture) {
        log("image: \"%s\" is not a readable PNG", path.c_str());
        return nullptr;
    }
    texture->setPath(path);
    return texture;
}

}  // namespace engine
