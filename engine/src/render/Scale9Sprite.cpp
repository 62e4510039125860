// Nine-slice drawing: corners at their own size, edges and centre stretched.
#include "engine/Scale9Sprite.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

// Stretches one picture over the node's content size in up to nine pieces. An inner Sprite,
// picture_, made in init() and not drawn itself, resolves the path and holds the texture, its
// region and the placeholder state, so init() has to succeed before the other methods use it.
// Size, opacity, colour and blend come from this node when draw() cuts the region by the cap
// insets.
Scale9Sprite* Scale9Sprite::create(const std::string& path, const Rect& capInsets) {
    Scale9Sprite* sprite = createAutoreleased<Scale9Sprite>();
    if (!sprite)
        return nullptr;
    sprite->setTexture(path);
    sprite->setCapInsets(capInsets);
    return sprite;
}

// A frame name needs no separate lookup: the inner sprite tries sheet frames before files.
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    return create(frameName, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    picture_ = Sprite::create();
    return picture_ != nullptr;
}

// Resets the node to the picture's own size, also when the picture is missing, so a stretched size
// has to be set after this call.
bool Scale9Sprite::setTexture(const std::string& path) {
    const bool found = picture_->setTexture(path);
    setContentSize(picture_->getContentSize());
    return found;
}

Size Scale9Sprite::getOriginalSize() const {
    return picture_->getContentSize();
}

const std::string& Scale9Sprite::getTexturePath() const {
    return picture_->getTexturePath();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // Written as a negated test so that a NaN size is refused too.
    if (!(size.width > 0) || !(size.height > 0))
        return;
    // Comes before the texture test because a placeholder has no texture.
    if (picture_->isPlaceholder()) {
        renderer.drawMissingPicture(transform, Rect(Vec2::ZERO, size), picture_->getTexturePath(),
                                    getDisplayedOpacity());
        return;
    }
    Texture2D* texture = picture_->getTexture();
    if (!texture)
        return;
    const Rect& region = picture_->getTextureRect();
    ImageDrawParams params;
    params.opacity = getDisplayedOpacity();
    params.color = getDisplayedColor();
    params.blend = blend_;
    if (picture_->isTextureRectRotated()) {
        // Slicing a turned sheet frame is not needed by any content: stretch it whole.
        params.sourcePixels = region;
        params.rotated = true;
        params.destination = Rect(Vec2::ZERO, size);
        renderer.drawImage(transform, texture, params);
        return;
    }
    const float w = region.size.width, h = region.size.height;
    Rect insets = capInsets_;
    // Unset insets mean equal thirds: a 90 x 60 region gets its centre at (30, 20), 30 x 20 in
    // size.
    if (!(insets.size.width > 0) && !(insets.size.height > 0) && insets.origin == Vec2::ZERO) {
        insets = Rect(w / 3, h / 3, w / 3, h / 3);
    }
    // Source columns and rows (pixels, top-down), clamped inside the region.
    const float left = std::clamp(insets.origin.x, 0.0f, w);
    // Limited to what the left column leaves, so the three columns add up to w: with w 30, left 20
    // and an inset width of 20, the centre is 10 and the right column 0.
    const float centreW = std::clamp(insets.size.width, 0.0f, w - left);
    const float right = w - left - centreW;
    const float top = std::clamp(insets.origin.y, 0.0f, h);
    const float centreH = std::clamp(insets.size.height, 0.0f, h - top);
    const float bottom = h - top - centreH;
    // Destination sizes: fixed borders, shrunk together when the node is smaller.
    const float kx = left + right > size.width ? size.width / (left + right) : 1;
    // With top and bottom of 20 each and a height of 30, ky is 0.75: both borders become 15 and
    // the centre row 0.
    const float ky = top + bottom > size.height ? size.height / (top + bottom) : 1;
    const float dstCols[3] = {left * kx, std::max(0.0f, size.width - (left + right) * kx),
                              right * kx};
    const float dstRows[3] = {top * ky, std::max(0.0f, size.height - (top + bottom) * ky),
                              bottom * ky};
    const float srcCols[3] = {left, centreW, right};
    const float srcRows[3] = {top, centreH, bottom};
    // Source rows run down from the region's top while node space runs up, so dstTop starts at the
    // full height and falls.
    float srcY = region.origin.y, dstTop = size.height;
    for (int row = 0; row < 3; ++row) {
        float srcX = region.origin.x, dstX = 0;
        for (int col = 0; col < 3; ++col) {
            // An empty slice is skipped, yet the positions below still advance past it.
            if (srcCols[col] > 0 && srcRows[row] > 0 && dstCols[col] > 0 && dstRows[row] > 0) {
                params.sourcePixels = Rect(srcX, srcY, srcCols[col], srcRows[row]);
                params.destination = Rect(dstX, dstTop - dstRows[row], dstCols[col], dstRows[row]);
                renderer.drawImage(transform, texture, params);
            }
            srcX += srcCols[col];
            dstX += dstCols[col];
        }
        srcY += srcRows[row];
        dstTop -= dstRows[row];
    }
}

}  // namespace engine
