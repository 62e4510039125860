// Atlas label: one sprite per character, cut from the character-map picture.
#include "engine/ui/TextAtlas.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine::ui {

// Draws a string as a row of equally sized cells cut from one texture, with a start character that
// stands for the first cell. The setters store their values and call rebuild, which drops the old
// sprites, makes new ones, registers them as renderers and then updates the widget's size. The
// size comes from the cell size and the text length, not from the sprites, so it also holds when
// characters are skipped or the texture can't be used.
TextAtlas* TextAtlas::create() {
    return createAutoreleased<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* label = create();
    if (label)
        label->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return label;
}

TextAtlas::TextAtlas() = default;
TextAtlas::~TextAtlas() = default;

bool TextAtlas::init() {
    if (!Widget::init())
        return false;
    setSizeMode(SizeMode::PICTURE);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    text_ = text;
    charMapFile_ = charMapFile;
    // Negative sizes become 0, which makes rebuild create no sprites. It also matters in
    // getPictureSize, where the width is multiplied by an unsigned length and a negative value
    // would wrap to a huge one.
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    // Just the first character counts; an empty string means the map starts at '0'.
    startChar_ = startCharMap.empty() ? '0' : startCharMap[0];
    rebuild();
}

void TextAtlas::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    rebuild();
}

Size TextAtlas::getPictureSize() const {
    // Counts each byte of the text, drawn or not: five characters of width 12 give 60.
    return Size(static_cast<float>(itemWidth_ * text_.size()), static_cast<float>(itemHeight_));
}

void TextAtlas::rebuild() {
    // The base keeps its own references and draws from them, so clearing glyphs_ alone would leave
    // the old sprites on screen.
    for (RefPtr<Node>& glyph : glyphs_)
        removeRenderer(glyph.get());
    glyphs_.clear();
    if (!charMapFile_.empty() && itemWidth_ > 0 && itemHeight_ > 0 && !text_.empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile_);
        // Whole cells only: a texture 125 pixels wide with cells of 12 has 10 columns, and the
        // last 5 pixels are not used.
        int columns = texture ? texture->getPixelsWide() / itemWidth_ : 0;
        int rows = texture ? texture->getPixelsHigh() / itemHeight_ : 0;
        if (columns <= 0 || rows <= 0) {
            // No usable map (already reported when missing): one placeholder box.
            Sprite* box = Sprite::create(charMapFile_, getPictureSize());
            box->setAnchorPoint(Vec2::ZERO);
            glyphs_.emplace_back(box);
        } else {
            for (size_t i = 0; i < text_.size(); ++i) {
                // The unsigned casts keep bytes above 127 from turning negative. With '0' as the
                // start, '7' gives cell 7.
                int cell =
                    static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(startChar_);
                // A character outside the map is skipped but keeps its place, since positions come
                // from i and not from the number of sprites made.
                if (cell < 0 || cell >= columns * rows)
                    continue;
                // Cells run left to right, then down. With 10 columns and cells of 12 by 20, cell
                // 13 is column 3 of row 1, so the cut starts at 36, 20.
                Rect rect(static_cast<float>((cell % columns) * itemWidth_),
                          static_cast<float>((cell / columns) * itemHeight_),
                          static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
                Sprite* glyph = Sprite::createWithTexture(texture, rect);
                glyph->setAnchorPoint(Vec2::ZERO);
                glyph->setPosition(Vec2(static_cast<float>(i * itemWidth_), 0));
                glyphs_.emplace_back(glyph);
            }
        }
    }
    for (RefPtr<Node>& glyph : glyphs_)
        addRenderer(glyph.get());
    updateSizeFromPicture();
}

void TextAtlas::onSizeChanged() {
    // Glyphs keep their cell size; a custom size only changes the touch area and anchor.
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copyKindProperties(const Widget* model) {
    auto* label = dynamic_cast<const TextAtlas*>(model);
    if (!label)
        return;
    setProperty(label->text_, label->charMapFile_, label->itemWidth_, label->itemHeight_,
                std::string(1, label->startChar_));
}

}  // namespace engine::ui
