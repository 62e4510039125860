// The atlas label widget: digits and signs cut from a character-map picture, each cell
// itemWidth x itemHeight, the cells in character order from startChar, row by row.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
  public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap);
    TextAtlas();
    ~TextAtlas() override;
    // Anchor (0.5, 0.5); the size follows the text.
    bool init() override;

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startCharMap);
    // Characters outside the map leave an empty cell.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return text_.size(); }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override;
    void onSizeChanged() override;

  private:
    void rebuild();

    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = '0';
    std::vector<RefPtr<Node>> glyphs_;
};

}  // namespace engine::ui
