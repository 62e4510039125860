// The text widget: a TrueType text (font file of the content pack) with colour, size,
// optional text area with alignment, outline and shadow.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text();
    ~Text() override;
    // Anchor (0.5, 0.5); the size follows the text until a text area is set.
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const;
    void setFontSize(float fontSize);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    // A fixed box for the text (custom size mode): lines wrap and align inside it.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void enableOutline(const Color4B& color, int outlineSize);
    void enableShadow(const Color4B& color, const Size& offset);
    void disableEffect();
    // The size the text takes on its own.
    Size getAutoRenderSize() const;
    Label* getVirtualRenderer() const { return label_.get(); }

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override;
    void onSizeChanged() override;

  private:
    RefPtr<Label> label_;
    int outlineSize_ = 0;
    Color4B outlineColor_;
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
};

}  // namespace engine::ui
