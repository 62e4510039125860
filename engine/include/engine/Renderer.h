// The CPU renderer: draws nodes onto a cairo image surface (premultiplied ARGB32). Nodes
// call these primitives from draw(renderer, transform) with their node-to-world transform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_matrix cairo_matrix_t;
typedef union pixman_image pixman_image_t;

namespace engine {

class DrawnImageCache;
class FilteredCopies;
struct DrawCall;
class FrameRecord;
class Image;
class Node;
class PaintProbe;
class Texture2D;

// How one picture region is drawn by Renderer::drawImage.
struct ImageDrawParams {
    // Region of the texture in its pixels (origin top-left). For a rotated region (a sheet
    // frame stored turned 90 degrees clockwise) width and height are those of the picture
    // as shown, so the texels cover height x width from the origin.
    Rect sourcePixels;
    bool rotated = false;
    // Where the region lands in the node's own space (points, y up).
    Rect destination;
    uint8_t opacity = 255;
    // Multiplies every pixel; white leaves the picture as it is.
    Color3B color = Color3B::WHITE;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool flipX = false;
    bool flipY = false;
    // Set by a node that draws one picture per frame: a picture drawn the same way on two
    // frames in a row is kept resampled there and copied from then on.
    DrawnImageCache* cache = nullptr;
};

// Every drawing call takes `transform`, the node-to-world transform of the node drawing
// (world = design points, y up), and shapes in that node's own space. The view transform
// maps world points to target pixels (y down); by default it only flips y, so one point is
// one pixel, as render textures need. Colours are straight RGBA 0..255; callers fold their
// displayed opacity into the alpha they pass.
class Renderer {
  public:
    // Changed frames a filtered copy outlives the last frame that showed it: three
    // seconds at 60 frames a second, longer than a pulse or a looping walk takes to come
    // round again.
    static constexpr uint64_t KEEP_UNSHOWN_COPY_FRAMES = 180;

    // Draws into its own transparent surface of the given size.
    Renderer(int widthPixels, int heightPixels);
    // Draws into an existing image surface (a render texture's, a window's frame).
    explicit Renderer(cairo_surface_t* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    cairo_surface_t* getSurface() const { return surface_; }
    // The cairo context, for drawing code that needs more than the primitives below. Set
    // its matrix with applyTransform() first; leave it as found (cairo_save/restore).
    cairo_t* getContext() const { return cr_; }

    // --- View ----------------------------------------------------------------------------
    void setViewTransform(const AffineTransform& worldToPixels) { view_ = worldToPixels; }
    const AffineTransform& getViewTransform() const { return view_; }
    // One point per pixel, y up, origin at the bottom-left pixel corner.
    void setPixelView();
    // The show-all policy: design points scaled uniformly to fit, centred.
    void setShowAllView(const Size& designSize);
    // Loads view x transform into the cairo context (for getContext() users).
    void applyTransform(const AffineTransform& transform);

    // --- Whole target --------------------------------------------------------------------
    // Sets every pixel (inside the current clip) to the colour, alpha included.
    void clear(const Color4B& color);
    // Draws the node and its subtree with its own transform only (ignoring any parent).
    void drawNode(Node* node);
    // A node's own drawing (Node::visit's step between its children): through the paint
    // probe when one is set, so the probe learns which node painted what.
    void drawOwnContent(Node& node, const AffineTransform& transform);
    void setPaintProbe(PaintProbe* probe) { probe_ = probe; }

    // --- Shapes --------------------------------------------------------------------------
    void fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
                  const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED);
    // Antialiasing off gives hard pixel edges: a pixel is either covered or not, which is
    // what erasing by drawing and pixel counting need.
    void fillPolygon(const AffineTransform& transform, const std::vector<Vec2>& points,
                     const Color4B& color, const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED,
                     bool antialias = true);
    // A circle as a polygon of `segments` sides (0: a smooth circle).
    void fillCircle(const AffineTransform& transform, const Vec2& center, float radius,
                    unsigned segments, const Color4B& color,
                    const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED, bool antialias = true);
    // A line `radius` thick on each side with round ends.
    void drawSegment(const AffineTransform& transform, const Vec2& from, const Vec2& to,
                     float radius, const Color4B& color,
                     const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED);
    // An outline of `width` points (closed joins the last point to the first).
    void strokePolygon(const AffineTransform& transform, const std::vector<Vec2>& points,
                       float width, const Color4B& color, bool closed = true,
                       const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED);

    // --- Pictures ------------------------------------------------------------------------
    void drawImage(const AffineTransform& transform, Texture2D* texture,
                   const ImageDrawParams& params);

    // --- Text ----------------------------------------------------------------------------
    // One line of UTF-8 text with its baseline starting at `baselineLeft` (node space).
    // `fontPath` names a TrueType file found through FileUtils; "" or a missing file uses
    // the system's DejaVu Sans.
    void drawText(const AffineTransform& transform, const std::string& text,
                  const Vec2& baselineLeft, const std::string& fontPath, float fontSize,
                  const Color4B& color, const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED);
    // Text in the default font centred in `box`, shrunk to fit its width; for labels on
    // placeholders and debugging aids.
    void drawTextCentered(const AffineTransform& transform, const std::string& text,
                          const Rect& box, float fontSize, const Color4B& color);

    // --- Placeholders --------------------------------------------------------------------
    // The box a missing picture shows: a fill in a colour derived from `name`, a darker
    // border and the file name written on it. `rect` in node space.
    void drawMissingPicture(const AffineTransform& transform, const Rect& rect,
                            const std::string& name, uint8_t opacity);
    // A stand-in figure for skeletons and armatures without art: a body and head filling
    // `box` (node space), with `label` (e.g. the current animation name) written below.
    void drawPlaceholderFigure(const AffineTransform& transform, const Rect& box,
                               const std::string& label, const Color3B& color, uint8_t opacity);
    // The colour a placeholder for `name` is drawn in (stable for a name).
    static Color3B placeholderColor(const std::string& name);

    // --- Clipping ------------------------------------------------------------------------
    // Restricts drawing to the rectangle (world space) until the matching pop; clips nest
    // (the intersection applies).
    void pushClipRect(const Rect& worldRect);
    // Same with a rectangle in a node's own space.
    void pushClipRect(const AffineTransform& transform, const Rect& rect);
    void popClipRect();
    size_t getClipDepth() const { return clipDepth_; }

    // --- Drawing only what changed -------------------------------------------------------
    // A pixel rectangle of the target (x, y from the top-left).
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Between beginFrame() and endFrame() the drawing calls are gathered, not drawn.
    // endFrame() compares them with the last frame's and redraws only the pixels where
    // they differ (clipped to those), skipping whatever lies under the last opaque fill of
    // the whole target, and in each redrawn box whatever lies under the last opaque fill
    // or upright opaque picture over all of that box; a change wholly under such a call
    // redraws nothing. The target must hold the last frame this way: nothing else may
    // draw into it in between (invalidate() after that, and the next frame is drawn whole).
    // Kept resampled copies (ImageDrawParams::cache) are not used while tracking: they
    // differ from a direct draw by a rounding step, and a frame drawn in part must match
    // the whole frame exactly. Filtered pictures are resampled with one rounding of their
    // own transform instead (the same pixels whatever part is redrawn, within a level or
    // two of a direct draw), large ones in bands of rows on a few worker threads.
    void setDamageTracking(bool enabled);
    // Whether pictures may be drawn from their kept copies (on by default).
    void setKeptCopies(bool enabled) { keptCopies_ = enabled; }
    bool isDamageTracking() const { return damageTracking_; }
    void beginFrame();
    // True when some pixel may have changed since the last frame (always after a frame
    // drawn whole); false when the target holds exactly the last frame.
    bool endFrame();
    bool frameChanged() const { return frameChanged_; }
    // The pixels endFrame() redrew.
    const std::vector<PixelBox>& getDamage() const { return damage_; }
    void invalidate();
    // True while calls are gathered: code that paints through getContext() hands its
    // drawing over with drawCustom() instead.
    bool isRecording() const { return recording_; }
    // Drawing done by `paint` (through getContext()) at the current view. `signature`
    // holds everything its pixels depend on (equal signatures, equal pixels); `deviceBounds`
    // every target pixel it can touch. Runs `paint` at once when not recording.
    // While tracking, `paint` draws onto a layer of its own that is then composited with
    // `layerBlend` (the blend its drawing uses), so its pixels do not depend on the clip.
    void drawCustom(std::vector<uint32_t> signature, const PixelBox& deviceBounds,
                    const BlendFunc& layerBlend, std::function<void()> paint);
    // The target pixels the node-space box can touch under `transform` and the view.
    PixelBox deviceBox(const AffineTransform& transform, const Rect& box, float margin) const;

    // --- Read back -----------------------------------------------------------------------
    // Straight RGBA copy of the target; the caller owns the image (release it).
    Image* newImage();

  private:
    void init(cairo_surface_t* target);
    cairo_matrix_t toDevice(const AffineTransform& transform) const;
    // Draws through the node's kept copy; false when the caller must draw directly.
    bool drawCached(DrawnImageCache& cache, const cairo_matrix_t& device,
                    const cairo_matrix_t& toTexels, Texture2D* texture,
                    const ImageDrawParams& params);
    // Draws through the renderer's filtered copy of the picture (made when missing).
    bool drawFiltered(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                      Texture2D* texture, const ImageDrawParams& params);
    // A picture sampled the same whatever part of it is drawn (see SampledPicture) over
    // the target pixels `box`; with `kept`, also a copy to keep, placed at the target
    // pixel (keptX, keptY). False when it must be drawn another way.
    bool drawSampled(const cairo_matrix_t& device, const cairo_matrix_t& toTexels,
                     Texture2D* texture, const ImageDrawParams& params, const PixelBox& box,
                     cairo_surface_t** kept, int* keptX, int* keptY);
    // Draws a filtered copy that is not kept, made in the reused scratch pixels.
    bool drawOnce(const cairo_matrix_t& device, const cairo_matrix_t& toTexels, Texture2D* texture,
                  const ImageDrawParams& params, int x, int y, int w, int h);
    void paintKept(cairo_surface_t* kept, int x, int y, const BlendFunc& blend);
    void paintLayered(const DrawCall& call);
    void applyBlend(const BlendFunc& blend);
    void setSourceColor(const Color4B& color);

    // Keeps the call for endFrame() when recording; else notes a direct draw and says so.
    bool gathered(DrawCall& call);
    // A draw straight into the target outside a frame: the target no longer holds it.
    void noteDirect() {
        if (!replaying_)
            holdsFrame_ = false;
    }
    void replay(size_t first, const std::vector<PixelBox>& damage);
    // Marks the filtered copies the frame shows and drops those long not shown.
    void keepShownCopies(size_t first);

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    AffineTransform view_;
    size_t clipDepth_ = 0;
    bool damageTracking_ = false;
    bool recording_ = false;
    bool replaying_ = false;
    // Replaying a frame drawn whole, with no clip of damage.
    bool replayingWhole_ = false;
    bool keptCopies_ = true;
    bool frameChanged_ = true;
    bool holdsFrame_ = false;
    std::unique_ptr<FrameRecord> current_;
    std::unique_ptr<FrameRecord> previous_;
    std::unique_ptr<FilteredCopies> filtered_;
    std::vector<PixelBox> damage_;
    std::vector<uint32_t> scratch_;
    // Frames since the scratch pixels were last half used or more.
    uint64_t scratchUnneededFrames_ = 0;
    PaintProbe* probe_ = nullptr;
    // While replaying: the frame's pixels for pixman, the damaged boxes, the call from
    // which each box is drawn and the call being drawn.
    pixman_image_t* frameView_ = nullptr;
    const std::vector<PixelBox>* replayDamage_ = nullptr;
    const std::vector<size_t>* replayCovers_ = nullptr;
    size_t replayIndex_ = 0;
};

}  // namespace engine
