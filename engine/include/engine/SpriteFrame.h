// One picture of a sprite sheet: where it lies in the sheet's texture and how it was
// trimmed, so a sprite can show it at its original size.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // `rect` in texture pixels (for a rotated frame: the size before rotation, as the
    // picture is shown); `offset` of the trimmed centre from the original centre;
    // `originalSize` the untrimmed picture's size.
    static SpriteFrame* create(const std::string& texturePath, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    // A frame covering a whole picture file.
    static SpriteFrame* create(const std::string& texturePath, const Rect& rect);

    bool init(const std::string& texturePath, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    const std::string& getTexturePath() const { return texturePath_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // The sheet property list this frame came from ("" for frames made in code).
    const std::string& getSheetPath() const { return sheetPath_; }
    void setSheetPath(const std::string& path) { sheetPath_ = path; }

  private:
    SpriteFrame() = default;

    std::string texturePath_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string sheetPath_;
};

}  // namespace engine
