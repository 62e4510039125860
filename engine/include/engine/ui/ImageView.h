// The image-view widget: one picture from a file or a sprite-sheet frame, optionally as a
// nine-slice picture with cap insets, in picture or custom size mode.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace engine::ui {

class ImageView : public Widget {
  public:
    // LOCAL (0): a file path (a sheet frame of exactly that name is taken first);
    // PLIST (1): a sprite-sheet frame name.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };

    static ImageView* create();
    static ImageView* create(const std::string& path, TextureResType type = TextureResType::LOCAL);
    ImageView();
    ~ImageView() override;
    // Anchor (0.5, 0.5); size follows the picture.
    bool init() override;

    void loadTexture(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return textureFile_; }
    TextureResType getTextureResType() const { return textureResType_; }

    // Nine-slice drawing: the insets are the stretchable centre slice (x, y, width, height in
    // the picture's pixels, origin top-left; a zero rect takes the middle third each way).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // The node that draws the picture.
    Node* getVirtualRenderer() const;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    Size getPictureSize() const override;
    void onSizeChanged() override;

  private:
    void rebuildRenderer();

    std::string textureFile_;
    TextureResType textureResType_ = TextureResType::LOCAL;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    RefPtr<Node> renderer_;
    Size pictureSize_;
};

}  // namespace engine::ui
