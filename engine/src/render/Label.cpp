// Labels: line breaking and wrapping with the font's measures, aligned drawing.
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "render/FontLibrary.h"

namespace engine {

namespace {
// Splits a text into lines that fit a width and draws them as one aligned block. relayout()
// derives the lines, their widths, the font measures and the content size from text, font and
// dimensions, so a setter that changes one of those must call it. Alignment, shadow and outline
// are read only while drawing. draw() lays shadow, outline and text over each other, each as a
// pass of drawLines() over the stored lines.
bool isFontFile(const std::string& name) {
    // size() - 4 is unsigned: for a shorter name it would wrap around and substr() would throw.
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Byte length of the UTF-8 character starting at text[i] (1 for stray bytes).
size_t charLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so three bytes.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    // A character cut off by the end of the text must not carry the caller past it.
    return std::min(length, text.size() - i);
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    // Starts with one paragraph, so an empty text still gives one empty line, and "a\n" gives "a"
    // and an empty one.
    std::vector<std::string> paragraphs(1);
    for (char ch : text) {
        if (ch == '\n') {
            paragraphs.emplace_back();
        } else if (ch != '\r') {
            paragraphs.back().push_back(ch);
        }
    }
    return paragraphs;
}

Color4B modulate(const Color4B& color, const Color3B& tint, uint8_t opacity) {
    // 255 leaves a channel as it is; otherwise the result is rounded down, as 200 * 128 / 255 =
    // 100.
    return Color4B(uint8_t(color.r * tint.r / 255), uint8_t(color.g * tint.g / 255),
                   uint8_t(color.b * tint.b / 255), uint8_t(color.a * opacity / 255));
}
}  // namespace

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = create();
    if (!label)
        return nullptr;
    label->fontPath_ = fontPath;
    // A size that is zero, negative or NaN becomes 12, where setFontSize() would keep the old
    // size.
    label->fontSize_ = fontSize > 0 ? fontSize : 12;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->text_ = text;
    // The fields are set directly so that the text is measured once here, not once per setter.
    label->relayout();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithTTF(text, isFontFile(fontName) ? fontName : std::string(), fontSize,
                         dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setFontPath(const std::string& fontPath) {
    fontPath_ = fontPath;
    relayout();
}

void Label::setFontSize(float fontSize) {
    // Written as a negation so that NaN is refused too.
    if (!(fontSize > 0))
        return;
    fontSize_ = fontSize;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // 0 means no limit on that side: relayout() then does not wrap, or takes the height from the
    // text.
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // No relayout: line breaks and widths do not depend on alignment, which drawLines() applies.
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // 0 makes draw() skip the outline, so a negative size turns it off.
    outlineSize_ = std::max(0, outlineSize);
}

void Label::disableEffects() {
    shadow_ = false;
    outlineSize_ = 0;
}

void Label::relayout() {
    FontLibrary* fonts = FontLibrary::getInstance();
    const FontLibrary::LineMetrics metrics = fonts->metrics(fontPath_, fontSize_);
    ascent_ = metrics.ascent;
    lineHeight_ = metrics.lineHeight;
    lines_.clear();
    const float maxWidth = dimensions_.width;
    for (const std::string& paragraph : splitParagraphs(text_)) {
        // Blank paragraphs are kept as lines too, so they take up their height.
        if (maxWidth <= 0 || fonts->textWidth(fontPath_, fontSize_, paragraph) <= maxWidth) {
            lines_.push_back(paragraph);
            continue;
        }
        // Greedy wrapping: break after the last space that fits, else between characters.
        std::string rest = paragraph;
        while (!rest.empty()) {
            // Both are byte offsets into rest: the text before end has been accepted for this
            // line, and lastSpace is the latest space within it.
            size_t end = 0, lastSpace = std::string::npos;
            while (end < rest.size()) {
                const size_t next = end + charLength(rest, end);
                // The first character is accepted even when wider than maxWidth; otherwise end
                // would stay 0 and rest would never shrink.
                if (end > 0 &&
                    fonts->textWidth(fontPath_, fontSize_, rest.substr(0, next)) > maxWidth) {
                    break;
                }
                if (rest[end] == ' ')
                    lastSpace = end;
                end = next;
            }
            // With room for 11 characters, "hello big world" stops at end 11 with lastSpace 9: the
            // line is "hello big", the space is dropped and "world" remains. A space at offset 0
            // is not used, as it would give an empty line.
            if (end < rest.size() && lastSpace != std::string::npos && lastSpace > 0) {
                lines_.push_back(rest.substr(0, lastSpace));
                rest = rest.substr(lastSpace + 1);
            } else {
                lines_.push_back(rest.substr(0, end));
                rest = rest.substr(end);
            }
        }
    }
    // Kept in step with lines_, since drawLines() indexes both with the same i.
    lineWidths_.clear();
    float widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(fonts->textWidth(fontPath_, fontSize_, line));
        widest = std::max(widest, lineWidths_.back());
    }
    // An empty text has one line in lines_ but takes no height.
    const float textHeight = text_.empty() ? 0 : lineHeight_ * float(lines_.size());
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : std::ceil(widest),
                        dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight)));
}

void Label::drawLines(Renderer& renderer, const AffineTransform& transform, const Vec2& shift,
                      const Color4B& color) {
    const Size& size = getContentSize();
    const float blockHeight = lineHeight_ * float(lines_.size());
    // y grows upwards, so top is the block's upper edge and lines step down from it. With height
    // 100 and two lines of 20, top is 100, 70 when centred or 40 at the bottom; with ascent 15 the
    // centred baselines are 55 and 35.
    float top = size.height;
    if (vAlign_ == TextVAlignment::CENTER)
        top = (size.height + blockHeight) / 2;
    if (vAlign_ == TextVAlignment::BOTTOM)
        top = blockHeight;
    for (size_t i = 0; i < lines_.size(); ++i) {
        float x = 0;
        if (hAlign_ == TextHAlignment::CENTER)
            x = (size.width - lineWidths_[i]) / 2;
        if (hAlign_ == TextHAlignment::RIGHT)
            x = size.width - lineWidths_[i];
        const float baseline = top - ascent_ - lineHeight_ * float(i);
        renderer.drawText(transform, lines_[i], Vec2(x, baseline) + shift, fontPath_, fontSize_,
                          color);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (text_.empty())
        return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    const Color3B& tint = getDisplayedColor();
    if (shadow_) {
        // White in place of the tint keeps the shadow's own colour; it only fades with the label.
        drawLines(renderer, transform, Vec2(shadowOffset_.width, shadowOffset_.height),
                  modulate(shadowColor_, Color3B::WHITE, opacity));
    }
    if (outlineSize_ > 0) {
        // The outline as the text stamped around a ring of the outline's size.
        const Color4B outline = modulate(outlineColor_, tint, opacity);
        const float r = float(outlineSize_);
        for (int k = 0; k < 8; ++k) {
            // Steps of an eighth of a turn: size 2 gives shifts (2, 0), (1.41, 1.41), (0, 2) and
            // so on. Each is a full pass over the lines.
            const float angle = float(k) * 0.785398163f;
            drawLines(renderer, transform, Vec2(r * std::cos(angle), r * std::sin(angle)), outline);
        }
    }
    // Drawn last so that the text lies over its shadow and outline.
    drawLines(renderer, transform, Vec2::ZERO, modulate(textColor_, tint, opacity));
}

}  // namespace engine
