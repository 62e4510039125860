// A text node drawn with a TrueType font (a file from the content pack, or the system's
// DejaVu Sans): one or more lines, optional wrapping box, alignment, colour, shadow and
// outline.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
  public:
    static Label* create();
    // `fontPath` is found through FileUtils; a missing or unreadable font falls back to
    // DejaVu Sans (logged once). A zero dimension grows with the text; a non-zero width
    // wraps lines at spaces (or between characters for text without spaces).
    static Label* createWithTTF(const std::string& text, const std::string& fontPath,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The system font: `fontName` is used when it names a font file, else DejaVu Sans.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontPath(const std::string& fontPath);
    const std::string& getFontPath() const { return fontPath_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    // Straight RGBA; multiplied by the node's displayed colour and opacity when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlign_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void enableShadow(const Color4B& color, const Size& offset);
    void enableOutline(const Color4B& color, int outlineSize);
    void disableEffects();

    // The lines as laid out (after wrapping).
    const std::vector<std::string>& getLines() const { return lines_; }
    int getStringNumLines() const { return int(lines_.size()); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    void relayout();
    void drawLines(Renderer& renderer, const AffineTransform& transform, const Vec2& shift,
                   const Color4B& color);

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 12;
    Color4B textColor_;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int outlineSize_ = 0;
    Color4B outlineColor_;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float ascent_ = 0;
    float lineHeight_ = 0;
};

}  // namespace engine
