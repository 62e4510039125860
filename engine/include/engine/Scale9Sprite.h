// A nine-slice sprite: the corners of the picture keep their size, the edges stretch one
// way and the centre both ways when the content size changes.
#pragma once

#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class Scale9Sprite : public Node {
  public:
    // `capInsets` (x, y, w, h) in the picture's pixels, origin top-left: the centre slice.
    // A zero rect takes the middle third each way. A missing picture draws the placeholder.
    static Scale9Sprite* create(const std::string& path, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);

    bool init() override;
    // Changes the picture (frame name first, then file); content size becomes its size.
    bool setTexture(const std::string& path);
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const;
    Texture2D* getTexture() const { return picture_ ? picture_->getTexture() : nullptr; }
    const std::string& getTexturePath() const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    // Holds the picture (texture, region, placeholder state); never part of the tree.
    RefPtr<Sprite> picture_;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
