// TrueType faces through FreeType and cairo-ft, cached per file, with a system fallback.
#include "render/FontLibrary.h"

#include <algorithm>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <cstdint>
#include <cstdio>
#include FT_FREETYPE_H

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Turns font paths into cairo faces and measures text with them. getFace looks in faces_, then
// opens the file through FreeType, and falls back to one shared system face when that fails.
// select puts the face and size into a context; the measuring methods call it on a private
// context, so they leave the caller's drawing state alone. Text is passed through validUtf8 before
// cairo measures it.
const cairo_user_data_key_t FT_FACE_KEY = {};

// Called by cairo when the font face carrying this user data is finally freed, which may be later
// than the library's own release of it.
void releaseFtFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// Path of the system's DejaVu Sans: the Debian location, else what fontconfig offers for
// the name (asked only then: its process-wide configuration is never freed).
std::string systemFallbackPath() {
    static const char* const KNOWN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (FILE* file = std::fopen(KNOWN, "rb")) {
        std::fclose(file);
        return KNOWN;
    }
    // Stays empty when fontconfig offers nothing, and openFile answers an empty path with null.
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    if (!pattern)
        return path;
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern. The
    // match is the closest font installed, so it can be a different family.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to the match, so it is copied before the pattern is destroyed.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
}  // namespace

FontLibrary* FontLibrary::getInstance() {
    static FontLibrary library;
    return &library;
}

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("fonts: FreeType failed to start; text uses cairo's own font");
        library = nullptr;
    }
    freetype_ = library;
    // Measuring needs a context but draws nothing, so one pixel is enough. The context keeps its
    // own reference to the surface.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measureContext_ = cairo_create(surface);
    cairo_surface_destroy(surface);
}

FontLibrary::~FontLibrary() {
    cairo_destroy(measureContext_);
    for (auto& entry : faces_) {
        // Several paths may map to the fallback, which holds a single reference; it is skipped
        // here and released once below.
        if (entry.second != fallback_)
            cairo_font_face_destroy(entry.second);
    }
    if (fallback_)
        cairo_font_face_destroy(fallback_);
    // The FreeType library stays: cairo may still hold faces in its caches at exit.
}

cairo_font_face_t* FontLibrary::openFile(const std::string& fullPath) {
    if (!freetype_ || fullPath.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(freetype_), fullPath.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face must live as long as cairo's face: cairo frees it through this.
    if (cairo_font_face_set_user_data(cairoFace, &FT_FACE_KEY, face, releaseFtFace) !=
        CAIRO_STATUS_SUCCESS) {
        // The release callback was not attached, so the FreeType face must be closed by hand,
        // after the cairo face that uses it.
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    return cairoFace;
}

cairo_font_face_t* FontLibrary::fallbackFace() {
    if (fallback_)
        return fallback_;
    fallback_ = openFile(systemFallbackPath());
    if (!fallback_) {
        log("fonts: DejaVu Sans not found on the system; using cairo's default sans face");
        fallback_ =
            cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
    return fallback_;
}

cairo_font_face_t* FontLibrary::getFace(const std::string& fontPath) {
    if (fontPath.empty())
        return fallbackFace();
    auto found = faces_.find(fontPath);
    if (found != faces_.end())
        return found->second;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontPath);
    cairo_font_face_t* face = openFile(fullPath);
    if (!face) {
        log("fonts: cannot use font \"%s\"; drawing with DejaVu Sans", fontPath.c_str());
        face = fallbackFace();
    }
    // Failures are stored too, as the fallback, so a bad path is opened and logged once. A file
    // that turns up later under that path is not noticed.
    faces_[fontPath] = face;
    return face;
}

void FontLibrary::select(cairo_t* cr, const std::string& fontPath, float fontSize) {
    cairo_set_font_face(cr, getFace(fontPath));
    // Zero, negative and NaN sizes all become 1, since a zero size would give cairo a font matrix
    // it cannot invert.
    cairo_set_font_size(cr, fontSize > 0 ? fontSize : 1);
}

FontLibrary::LineMetrics FontLibrary::metrics(const std::string& fontPath, float fontSize) {
    select(measureContext_, fontPath, fontSize);
    cairo_font_extents_t extents;
    cairo_font_extents(measureContext_, &extents);
    LineMetrics m;
    m.ascent = float(extents.ascent);
    m.descent = float(extents.descent);
    // This is the font's recommended distance between baselines, which need not equal ascent plus
    // descent.
    m.lineHeight = float(extents.height);
    return m;
}

float FontLibrary::textWidth(const std::string& fontPath, float fontSize, const std::string& text) {
    if (text.empty())
        return 0;
    select(measureContext_, fontPath, fontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(measureContext_, validUtf8(text).c_str(), &extents);
    // The advance, not the ink width, so trailing spaces count.
    return float(extents.x_advance);
}

Rect FontLibrary::textBox(const std::string& fontPath, float fontSize, const std::string& text) {
    if (text.empty())
        return Rect();
    select(measureContext_, fontPath, fontSize);
    cairo_text_extents_t e;
    cairo_text_extents(measureContext_, validUtf8(text).c_str(), &e);
    // Spans both ink and advance: with bearing -1, width 10 and advance 8 the box runs from -1 to
    // 9.
    const double minX = std::min(0.0, e.x_bearing);
    const double maxX = std::max(e.x_advance, e.x_bearing + e.width);
    // Glyph space is y down; the box is y up.
    const double minY = -(e.y_bearing + e.height), maxY = -e.y_bearing;
    // The box is stretched to touch the baseline. Ink with y_bearing -9 and height 4 lies between
    // 5 and 9 above it, and gives y 0 and height 9.
    return Rect(float(minX), float(std::min(0.0, minY)), float(maxX - minX),
                float(std::max(0.0, maxY) - std::min(0.0, minY)));
}

std::string FontLibrary::validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        bool valid = length > 0 && i + length <= text.size();
        uint32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are rejected too.
        static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // minimum is the smallest code that needs each length, so C0 80 fails as 0 < 0x80. A plain
        // zero byte is refused as well, because callers pass c_str() and the text would end there.
        if (valid && (code < minimum[length] || code > 0x10FFFF ||
                      (code >= 0xD800 && code <= 0xDFFF) || code == 0)) {
            valid = false;
        }
        if (valid) {
            out.append(text, i, length);
            i += length;
        } else {
            out.push_back('?');
            ++i;
        }
    }
    return out;
}

}  // namespace engine
