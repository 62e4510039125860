// One picture of a sprite sheet.
#include "engine/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& texturePath, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    SpriteFrame* frame = new SpriteFrame();
    frame->init(texturePath, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& texturePath, const Rect& rect) {
    return create(texturePath, rect, false, Vec2::ZERO, rect.size);
}

bool SpriteFrame::init(const std::string& texturePath, const Rect& rect, bool rotated,
                       const Vec2& offset, const Size& originalSize) {
    texturePath_ = texturePath;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // Untrimmed frames often leave the source size out: the frame is then its own original.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

}  // namespace engine
