// The bitmap-font label widget: text drawn with the glyphs of a bitmap font file (.fnt, the
// text form: "char id=.. x=.. y=.. width=.. height=.. xoffset=.. yoffset=.. xadvance=..").
// A missing font file is reported and the text drawn with the default TrueType font.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class TextBMFont : public Widget {
  public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);
    TextBMFont();
    ~TextBMFont() override;
    bool init() override;

    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return fontFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return text_.size(); }

    struct Font;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override { return textSize_; }
    void onSizeChanged() override;

  private:
    void rebuild();

    std::string fontFile_;
    std::string text_;
    std::shared_ptr<const Font> font_;
    std::vector<RefPtr<Node>> glyphs_;
    RefPtr<Label> fallback_;
    Size textSize_;
};

}  // namespace engine::ui
