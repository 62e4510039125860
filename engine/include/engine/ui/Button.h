// The button widget: normal, pressed and disabled pictures, a title text, and the pressed
// look while a finger holds it; a dimmed (not bright) or disabled button shows its
// disabled picture.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Button : public Widget {
  public:
    // LOCAL (0): file paths (a sheet frame of exactly that name first); PLIST (1): frame names.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    Button();
    ~Button() override;
    // Anchor (0.5, 0.5); size follows the normal picture.
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return files_[0]; }
    const std::string& getPressedFile() const { return files_[1]; }
    const std::string& getDisabledFile() const { return files_[2]; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // Pressing scales the pictures (not the touch area) by 1 + zoom scale.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return title_.get(); }

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override { return pictureSizes_[0]; }
    void onSizeChanged() override;
    void onPressStateChanged() override;

  private:
    void loadPicture(int state, const std::string& path, TextureResType type);
    void rebuildRenderers();

    // Normal, pressed, disabled.
    std::string files_[3];
    TextureResType types_[3] = {TextureResType::LOCAL, TextureResType::LOCAL,
                                TextureResType::LOCAL};
    RefPtr<Node> pictures_[3];
    Size pictureSizes_[3];
    RefPtr<Label> title_;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace engine::ui
