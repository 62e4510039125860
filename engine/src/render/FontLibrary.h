// TrueType faces for cairo, opened once per file through FreeType, with DejaVu Sans from
// the system (found with fontconfig) as the fallback for a missing or damaged font.
#pragma once

#include <map>
#include <string>

#include "engine/Geometry.h"

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo cairo_t;

namespace engine {

class FontLibrary {
  public:
    struct LineMetrics {
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };

    static FontLibrary* getInstance();

    // The face for a font file found through FileUtils; "" or a file that cannot be used
    // gives the fallback face (one log line per such file). Never null while the system
    // has any font at all.
    cairo_font_face_t* getFace(const std::string& fontPath);
    // Loads face and size into the context.
    void select(cairo_t* cr, const std::string& fontPath, float fontSize);

    LineMetrics metrics(const std::string& fontPath, float fontSize);
    float textWidth(const std::string& fontPath, float fontSize, const std::string& text);
    // The box (x right, y up from the baseline's start, in points) the glyphs' ink and
    // advance span.
    Rect textBox(const std::string& fontPath, float fontSize, const std::string& text);

    // The text with every byte that is not part of valid UTF-8 replaced by '?': cairo
    // refuses invalid text and would stop drawing altogether.
    static std::string validUtf8(const std::string& text);

  private:
    FontLibrary();
    ~FontLibrary();
    cairo_font_face_t* fallbackFace();
    cairo_font_face_t* openFile(const std::string& fullPath);

    void* freetype_ = nullptr;  // FT_Library
    cairo_t* measureContext_ = nullptr;
    std::map<std::string, cairo_font_face_t*> faces_;
    cairo_font_face_t* fallback_ = nullptr;
};

}  // namespace engine
