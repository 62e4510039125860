// Bitmap-font label: reads the text form of a .fnt file and places one sprite per glyph.
#include "engine/ui/TextBMFont.h"

#include <map>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/StrictContent.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine::ui {

// Parses a font description into glyph metrics and lays out a string as sprites cut from the
// font's page texture. loadFont turns each path into one immutable Font that labels share through
// a cache, and rebuild walks the text with a pen that moves on by each glyph's advance. Changing
// the font or the text rebuilds the whole row and then updates the widget's size. When there is no
// font or no page texture, a plain Label takes the place of the sprites, so either the sprites or
// the fallback are registered as renderers, not both.
struct TextBMFont::Font {
    struct Glyph {
        Rect rect;  // pixels in the page, origin top-left
        float xOffset = 0, yOffset = 0, xAdvance = 0;
    };
    std::string pagePath;
    float lineHeight = 0;
    // Keyed by the id of the char line. rebuild looks up single bytes, so it reaches ids 0 to 255.
    std::map<int, Glyph> glyphs;
};

namespace {

// Reads `key=value` pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> readPairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    while (i < line.size()) {
        size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        size_t keyStart = line.rfind(' ', eq);
        // The key starts after the last space before the equals sign, which also drops the leading
        // word of the line: "char id=65" gives the key "id". The search runs backwards over the
        // whole line, so a space before i belongs to an earlier pair and i is used instead.
        keyStart = keyStart == std::string::npos || keyStart < i ? i : keyStart + 1;
        std::string key = line.substr(keyStart, eq - keyStart);
        size_t valueStart = eq + 1;
        size_t valueEnd;
        // A quoted value runs to the closing quote and may hold spaces, as a file name can.
        // Without a closing quote it takes the rest of the line, and the step past the end then
        // stops the loop.
        if (valueStart < line.size() && line[valueStart] == '"') {
            valueEnd = line.find('"', valueStart + 1);
            if (valueEnd == std::string::npos)
                valueEnd = line.size();
            pairs[key] = line.substr(valueStart + 1, valueEnd - valueStart - 1);
            ++valueEnd;
        } else {
            valueEnd = line.find(' ', valueStart);
            if (valueEnd == std::string::npos)
                valueEnd = line.size();
            pairs[key] = line.substr(valueStart, valueEnd - valueStart);
        }
        i = valueEnd;
    }
    return pairs;
}

float number(const std::map<std::string, std::string>& pairs, const char* key) {
    auto it = pairs.find(key);
    // A missing key counts as 0, and so does a value that does not begin with a number.
    return it == pairs.end() ? 0.f : std::strtof(it->second.c_str(), nullptr);
}

std::shared_ptr<const TextBMFont::Font> loadFont(const std::string& path) {
    // Fonts are read once per process; labels share them.
    static std::map<std::string, std::shared_ptr<const TextBMFont::Font>> cache;
    auto cached = cache.find(path);
    if (cached != cache.end())
        return cached->second;
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    // A file that gives no text is reported and not put in the cache, so a later request for the
    // same path reads it again.
    if (text.empty()) {
        StrictContent::reportMissing("file", path, "");
        return nullptr;
    }
    auto font = std::make_shared<TextBMFont::Font>();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline splits at the line feed only; the carriage return of a Windows line ending would
        // otherwise become part of the last value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto pairs = readPairs(line);
        // The space in these prefixes matters: "char " must not match a line that starts with
        // "chars ".
        if (line.rfind("common ", 0) == 0) {
            font->lineHeight = number(pairs, "lineHeight");
        } else if (line.rfind("page ", 0) == 0 && font->pagePath.empty()) {
            // The page's file name is relative to the font file, so the folder is put in front
            // with its slash: "fonts/a.fnt" gives "fonts/". A path without a slash adds nothing.
            size_t slash = path.find_last_of('/');
            std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
            font->pagePath = folder + pairs["file"];
        } else if (line.rfind("char ", 0) == 0) {
            TextBMFont::Font::Glyph glyph;
            glyph.rect = Rect(number(pairs, "x"), number(pairs, "y"), number(pairs, "width"),
                              number(pairs, "height"));
            glyph.xOffset = number(pairs, "xoffset");
            glyph.yOffset = number(pairs, "yoffset");
            glyph.xAdvance = number(pairs, "xadvance");
            // A repeated id replaces the earlier glyph.
            font->glyphs[static_cast<int>(number(pairs, "id"))] = glyph;
        }
    }
    if (font->glyphs.empty())
        log("TextBMFont: %s holds no glyphs", path.c_str());
    cache[path] = font;
    return font;
}

}  // namespace

TextBMFont* TextBMFont::create() {
    return createAutoreleased<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* label = create();
    if (!label)
        return nullptr;
    // Stored directly, so that setFntFile builds the sprites once with both the text and the font
    // known.
    label->text_ = text;
    label->setFntFile(fontFile);
    return label;
}

TextBMFont::TextBMFont() = default;
TextBMFont::~TextBMFont() = default;

bool TextBMFont::init() {
    if (!Widget::init())
        return false;
    setSizeMode(SizeMode::PICTURE);
    return true;
}

void TextBMFont::setFntFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    // font_ is null for an empty path and for a file that could not be read; rebuild then shows
    // the fallback.
    font_ = fontFile.empty() ? nullptr : loadFont(fontFile);
    rebuild();
}

void TextBMFont::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    rebuild();
}

void TextBMFont::rebuild() {
    for (RefPtr<Node>& glyph : glyphs_)
        removeRenderer(glyph.get());
    glyphs_.clear();
    // Both kinds of renderer are removed first, because the last build may have ended in either
    // branch.
    if (fallback_)
        removeRenderer(fallback_.get());
    fallback_.reset();
    textSize_ = Size::ZERO;
    Texture2D* page = font_ && !font_->pagePath.empty()
                          ? TextureCache::getInstance()->addImage(font_->pagePath)
                          : nullptr;
    if (!page) {
        // No usable font: the text in the default font, so the screen still reads.
        fallback_ = Label::createWithTTF(text_, "", 24);
        fallback_->setAnchorPoint(Vec2::ZERO);
        textSize_ = fallback_->getContentSize();
        addRenderer(fallback_.get());
        updateSizeFromPicture();
        return;
    }
    float pen = 0;
    for (unsigned char c : text_) {
        auto it = font_->glyphs.find(c);
        // A byte without a glyph is left out and the pen stays, so no gap appears.
        if (it == font_->glyphs.end())
            continue;
        const Font::Glyph& glyph = it->second;
        // A glyph without area, such as a space, makes no sprite but still moves the pen below.
        if (glyph.rect.size.width > 0 && glyph.rect.size.height > 0) {
            // Sprites are placed by their bottom left corner, so the offset from the top is turned
            // round: with a line height of 32, an offset of 6 and a glyph height of 20, y is 32 -
            // 6 - 20 = 6.
            Sprite* sprite = Sprite::createWithTexture(page, glyph.rect);
            sprite->setAnchorPoint(Vec2::ZERO);
            // The offsets are measured down from the line's top.
            sprite->setPosition(Vec2(pen + glyph.xOffset,
                                     font_->lineHeight - glyph.yOffset - glyph.rect.size.height));
            glyphs_.emplace_back(sprite);
            addRenderer(sprite);
        }
        pen += glyph.xAdvance;
    }
    // The width is the sum of the advances, not the edge of the last sprite, so trailing spaces
    // count.
    textSize_ = Size(pen, font_->lineHeight);
    updateSizeFromPicture();
}

// A new size neither moves nor scales the glyphs.
void TextBMFont::onSizeChanged() {}

Widget* TextBMFont::createCloneInstance() const {
    return TextBMFont::create();
}

void TextBMFont::copyKindProperties(const Widget* model) {
    auto* label = dynamic_cast<const TextBMFont*>(model);
    if (!label)
        return;
    // Set without setString, since setFntFile rebuilds anyway and one build is enough.
    text_ = label->text_;
    setFntFile(label->fontFile_);
}

}  // namespace engine::ui
