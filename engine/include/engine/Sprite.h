// A node showing one picture: a file, a region of a texture or a sprite-sheet frame. A
// picture that cannot be found shows a labelled placeholder box instead.
#pragma once

#include <memory>
#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class DrawnImageCache;
class SpriteFrame;

class Sprite : public Node {
  public:
    // Size of the placeholder of a missing picture when no size is given.
    static constexpr float MISSING_PICTURE_SIDE = 64;

    // An empty sprite (draws nothing) to be given a picture later.
    static Sprite* create();
    // `path` is first looked up as a sprite-frame name, then as a picture file through
    // FileUtils. When neither exists the sprite is still created and shows a placeholder
    // of `MISSING_PICTURE_SIDE` square (or the size set later); the file is reported once.
    static Sprite* create(const std::string& path);
    // The same, with the placeholder's size for a missing picture.
    static Sprite* create(const std::string& path, const Size& missingPictureSize);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A region of a texture in its pixels (the whole texture for a zero rect).
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectPixels = Rect::ZERO,
                                     bool rotated = false);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& path, const Size& missingPictureSize);

    // Changes the picture (frame name first, then file, as create does) and resets the
    // content size to the picture's. False when nothing was found (placeholder shown).
    bool setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    // Shows a region of the current texture, in its pixels; content size follows.
    void setTextureRect(const Rect& rectPixels, bool rotated = false);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // The name the current picture was asked for (file path or frame name; "" if none).
    const std::string& getTexturePath() const { return picturePath_; }
    // True while the sprite shows the placeholder of a missing picture.
    bool isPlaceholder() const { return placeholder_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // The picture fills the content size: setting another size stretches it.
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    bool applyPicture(const std::string& path, const Size& missingPictureSize);
    void showPlaceholder(const std::string& path, const Size& size);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    // Placement of a trimmed frame inside its original size: the drawn region's offset
    // from the original centre, and the original size (zero: untrimmed).
    Vec2 frameOffset_;
    Size originalSize_;
    std::string picturePath_;
    bool placeholder_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool flipX_ = false;
    bool flipY_ = false;
    // The picture as last drawn, for frames where nothing about it changes.
    std::unique_ptr<DrawnImageCache> drawCache_;
};

}  // namespace engine
