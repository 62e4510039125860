// Sprites: picture lookup (sheet frame, then file), trimmed-frame placement, placeholders.
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "render/DrawnImageCache.h"

namespace engine {

// Resolves a picture name to a texture and a pixel rectangle, then draws that rectangle scaled to
// the node's content size. Names go through applyPicture() or setSpriteFrame(), which end in a
// texture or in showPlaceholder(). These leave the texture, rectangle, trim data and placeholder
// flag that draw() later reads. Changing the picture also sets the content size, so a custom size
// has to be applied afterwards.
Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& path) {
    return create(path, Size(MISSING_PICTURE_SIDE, MISSING_PICTURE_SIDE));
}

// A missing picture still gives a sprite, showing a placeholder of missingPictureSize; null means
// only that the node could not be made.
Sprite* Sprite::create(const std::string& path, const Size& missingPictureSize) {
    Sprite* sprite = create();
    if (sprite)
        sprite->initWithFile(path, missingPictureSize);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    if (sprite)
        sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite)
        sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectPixels, bool rotated) {
    Sprite* sprite = create();
    if (!sprite)
        return nullptr;
    // Selects the whole texture first; the rectangle has to follow, or this call would overwrite
    // it. An empty rectangle keeps the whole texture.
    sprite->setTexture(texture);
    if (texture && rectPixels.size.width > 0 && rectPixels.size.height > 0) {
        sprite->setTextureRect(rectPixels, rotated);
    }
    return sprite;
}

Sprite::Sprite() : drawCache_(std::make_unique<DrawnImageCache>()) {}

// Defined here, where DrawnImageCache is included, because unique_ptr needs the complete type to
// delete it.
Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& path, const Size& missingPictureSize) {
    return applyPicture(path, missingPictureSize);
}

// True only when a real texture was found. Sheet frames win over files of the same name.
bool Sprite::applyPicture(const std::string& path, const Size& missingPictureSize) {
    // An empty path clears the picture instead of showing a placeholder: the zero size makes
    // draw() return early.
    if (path.empty()) {
        texture_.reset();
        placeholder_ = false;
        picturePath_.clear();
        setContentSize(Size::ZERO);
        return false;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(path)) {
        setSpriteFrame(frame);
        // setSpriteFrame() has just stored the sheet's texture path; the requested name replaces
        // it. The frame may exist while its texture does not, hence the placeholder test in the
        // result.
        picturePath_ = path;
        return !placeholder_;
    }
    if (Texture2D* texture = TextureCache::getInstance()->addImage(path)) {
        setTexture(texture);
        picturePath_ = path;
        return true;
    }
    showPlaceholder(path, missingPictureSize);
    return false;
}

// rect_ and rotated_ keep their old values, which is harmless as draw() returns before reading
// them. A size without positive width and height becomes the default square.
void Sprite::showPlaceholder(const std::string& path, const Size& size) {
    texture_.reset();
    placeholder_ = true;
    picturePath_ = path;
    frameOffset_ = Vec2::ZERO;
    originalSize_ = Size::ZERO;
    setContentSize(size.width > 0 && size.height > 0
                       ? size
                       : Size(MISSING_PICTURE_SIDE, MISSING_PICTURE_SIDE));
}

bool Sprite::setTexture(const std::string& path) {
    return applyPicture(path, Size(MISSING_PICTURE_SIDE, MISSING_PICTURE_SIDE));
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    placeholder_ = false;
    // Trim data of an earlier frame has to go here for the null case, which does not reach
    // setTextureRect().
    frameOffset_ = Vec2::ZERO;
    originalSize_ = Size::ZERO;
    picturePath_ = texture ? texture->getPath() : std::string();
    if (texture) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    } else {
        rect_ = Rect::ZERO;
        setContentSize(Size::ZERO);
    }
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
        picturePath_ = frameName;
        return !placeholder_;
    }
    // Not a frame: the name may still be a picture file (pictures are named both ways).
    return applyPicture(frameName, Size(MISSING_PICTURE_SIDE, MISSING_PICTURE_SIDE));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    const Size original = frame->getOriginalSize().width > 0 && frame->getOriginalSize().height > 0
                              ? frame->getOriginalSize()
                              : frame->getRect().size;
    Texture2D* texture = TextureCache::getInstance()->addImage(frame->getTexturePath());
    if (!texture) {
        // Uses the frame's untrimmed size, so a layout keeps its measures when the texture is
        // missing.
        showPlaceholder(frame->getTexturePath(), original);
        return;
    }
    texture_ = texture;
    placeholder_ = false;
    picturePath_ = frame->getTexturePath();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    originalSize_ = original;
    setContentSize(original);
}

// Drops any frame trimming, so the rectangle fills the node. The content size takes the
// rectangle's size unswapped even when rotated, so it is given as the upright picture measures.
void Sprite::setTextureRect(const Rect& rectPixels, bool rotated) {
    rect_ = rectPixels;
    rotated_ = rotated;
    frameOffset_ = Vec2::ZERO;
    originalSize_ = Size::ZERO;
    setContentSize(rectPixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    if (!(size.width > 0) || !(size.height > 0))
        return;
    if (placeholder_) {
        renderer.drawMissingPicture(transform, Rect(Vec2::ZERO, size), picturePath_,
                                    getDisplayedOpacity());
        return;
    }
    if (!texture_)
        return;
    ImageDrawParams params;
    params.sourcePixels = rect_;
    params.rotated = rotated_;
    params.destination = Rect(Vec2::ZERO, size);
    if (originalSize_.width > 0 && originalSize_.height > 0) {
        // A trimmed frame sits inside its original size, shifted by its offset; the whole
        // scales with the content size.
        const float kx = size.width / originalSize_.width;
        const float ky = size.height / originalSize_.height;
        const float x = (originalSize_.width - rect_.size.width) / 2 + frameOffset_.x;
        const float y = (originalSize_.height - rect_.size.height) / 2 + frameOffset_.y;
        // For an original of 100 x 80, a rectangle of 60 x 40 and offset (10, 5), x is 20 + 10 =
        // 30 and y is 20 + 5 = 25. At a content size of 200 x 80, kx is 2 and ky 1, giving a
        // destination at (60, 25) of 120 x 40.
        params.destination = Rect(x * kx, y * ky, rect_.size.width * kx, rect_.size.height * ky);
    }
    // Mirrors the placement as well as the pixels, since a trimmed frame may sit off centre: in a
    // width of 200, a destination from 60 to 180 moves to start at 20.
    if (flipX_)
        params.destination.origin.x = size.width - params.destination.getMaxX();
    if (flipY_)
        params.destination.origin.y = size.height - params.destination.getMaxY();
    params.flipX = flipX_;
    params.flipY = flipY_;
    params.opacity = getDisplayedOpacity();
    params.color = getDisplayedColor();
    params.blend = blend_;
    // The cache belongs to this sprite and is lent to the renderer as a plain pointer.
    params.cache = drawCache_.get();
    renderer.drawImage(transform, texture_.get(), params);
}

}  // namespace engine
