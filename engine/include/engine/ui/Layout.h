// The panel widget: a sized container with an optional solid background colour or
// background picture, and optional clipping of its children to its rectangle.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

namespace engine::ui {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    Layout();
    ~Layout() override;
    // Anchor (0, 0); custom size.
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    // The fill's own opacity (0 keeps a touchable, invisible blocker).
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }
    // A picture stretched over the panel ("" removes it).
    void setBackGroundImage(const std::string& path);
    const std::string& getBackGroundImageFile() const { return backGroundImageFile_; }

    // Children are drawn, and touched, only inside the panel's rectangle.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    bool isClippingChildren() const override { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    void onSizeChanged() override;

  private:
    void updateBackGroundColor();

    BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundColorOpacity_ = 255;
    std::string backGroundImageFile_;
    RefPtr<LayerColor> colorRenderer_;
    RefPtr<Sprite> imageRenderer_;
    bool clippingEnabled_ = false;
};

}  // namespace engine::ui
