// The loading bar widget: a picture shown from its start edge up to the percent (0..100).
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget {
  public:
    // LEFT fills from the left edge, RIGHT from the right edge.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& path, float percent = 0);
    LoadingBar();
    ~LoadingBar() override;
    // Anchor (0.5, 0.5); size follows the picture.
    bool init() override;

    void loadTexture(const std::string& path);
    const std::string& getTextureFile() const { return textureFile_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override { return pictureSize_; }
    void onSizeChanged() override;

  private:
    std::string textureFile_;
    RefPtr<Sprite> renderer_;
    Size pictureSize_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
