// The drawing calls of one frame, gathered so that the next frame can be compared with
// it call by call and only the pixels touched by calls that differ are drawn again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace engine {

class Texture2D;

struct DrawCall {
    enum class Kind : uint8_t {
        CLEAR,
        FILL_RECT,
        FILL_POLYGON,
        FILL_CIRCLE,
        SEGMENT,
        STROKE,
        IMAGE,
        TEXT,
        CUSTOM,
        PUSH_CLIP,
        POP_CLIP,
    };
    Kind kind = Kind::CLEAR;
    AffineTransform view;
    AffineTransform transform;
    Rect rect;
    std::vector<Vec2> points;
    Vec2 from, to;
    // Radius, line width or font size.
    float size = 0;
    unsigned segments = 0;
    Color4B color;
    BlendFunc blend;
    // Antialias (fills) or closed (outlines).
    bool flag = false;
    // Pictures: the texture is only used while its own frame is drawn; the version and the
    // sampling mode say what its pixels were.
    Texture2D* texture = nullptr;
    uint64_t contentVersion = 0;
    bool nearest = false;
    // Pictures: every pixel of the destination is drawn fully opaque.
    bool opaque = false;
    ImageDrawParams params;
    std::string text;
    std::string fontPath;
    std::vector<uint32_t> signature;
    std::function<void()> paint;
    BlendFunc layerBlend;
    // The clip in force (an index into the record's clip states; 0: none).
    size_t clip = 0;
    // Target pixels the call can touch, within its clip; w == 0 touches none.
    Renderer::PixelBox bounds;
    // Target pixels the call sets whatever was under them (every such pixel wholly inside an
    // opaque fill or opaque upright picture drawn outside any clip); w == 0 for none.
    Renderer::PixelBox solid;
    uint64_t hash = 0;

    bool isDraw() const { return kind != Kind::PUSH_CLIP && kind != Kind::POP_CLIP; }
};

class FrameRecord {
  public:
    struct ClipEntry {
        AffineTransform view;
        AffineTransform transform;
        Rect rect;
    };
    struct ClipState {
        size_t parent = 0;
        std::vector<ClipEntry> entries;
        Renderer::PixelBox box;
    };

    FrameRecord(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Adds a call under the current clip; its bounds are cut to the clip.
    void add(DrawCall call);
    void pushClip(const ClipEntry& entry, const Renderer::PixelBox& box);
    void popClip();

    // Index of the first call the frame's pixels depend on: the last opaque fill or
    // upright opaque picture of the whole target outside any clip; npos when nothing
    // covers the target.
    size_t firstLive() const;
    // Pixels where this frame may differ from `before` (both from their first live call).
    // A changed call wholly under a later opaque call of its own frame adds none.
    std::vector<Renderer::PixelBox> damageSince(const FrameRecord& before) const;
    // For each box, the index of the last call from `first` on that sets every pixel of
    // it (calls before it cannot show there); `first` when none does.
    std::vector<size_t> coversOf(const std::vector<Renderer::PixelBox>& boxes, size_t first) const;

    std::vector<DrawCall>& calls() { return calls_; }
    const std::vector<DrawCall>& calls() const { return calls_; }
    // Drops what only drawing needed (the painting closures).
    void retire();

    static constexpr size_t npos = size_t(-1);

  private:
    bool same(const DrawCall& mine, const FrameRecord& other, const DrawCall& theirs) const;
    bool coversTarget(const DrawCall& call) const;
    Renderer::PixelBox solidBox(const DrawCall& call) const;

    int width_;
    int height_;
    std::vector<DrawCall> calls_;
    std::vector<ClipState> clips_;
    size_t clip_ = 0;
};

// Joins overlapping boxes; many small ones become their bounding box.
std::vector<Renderer::PixelBox> mergeBoxes(std::vector<Renderer::PixelBox> boxes, int width,
                                           int height);
bool boxesIntersect(const Renderer::PixelBox& a, const Renderer::PixelBox& b);
// Target pixels (of width x height) wholly inside `rect` mapped by the device matrix
// {xx, yx, xy, yy, x0, y0}; w == 0 when the matrix turns the rectangle or none is inside.
Renderer::PixelBox pixelsInside(const double (&device)[6], const Rect& rect, int width, int height);
// True when `outer` holds every pixel of `inner` (an empty inner is held by none).
bool boxContains(const Renderer::PixelBox& outer, const Renderer::PixelBox& inner);

}  // namespace engine
