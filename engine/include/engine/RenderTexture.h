// An off-screen picture to draw nodes into: one point is one texel, content persists until
// cleared, it reads back as RGBA, saves to PNG, and shows itself as a node.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class Image;

class RenderTexture : public Node {
  public:
    // (success, full path written). Called on the frame after the save.
    using SaveCallback = std::function<void(bool success, const std::string& fullPath)>;

    // Width and height in points (= texels). Null when the size is not positive or too
    // large; every format is kept as 32-bit RGBA; depth and stencil are not used.
    static RenderTexture* create(int widthPoints, int heightPoints,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 unsigned depthStencilFormat = 0);
    ~RenderTexture() override;
    bool init(int widthPoints, int heightPoints, Texture2D::PixelFormat format);
    using Node::init;

    // begin/end bracket drawing; visitNode draws a node and its subtree with the node's
    // own transform (its parent's is ignored; the node need not be in any scene).
    void begin();
    // Clears to the colour (components 0..1) and begins.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    void visitNode(Node* node);
    // Sets every texel to the colour (components 0..1), alpha included.
    void clear(float r, float g, float b, float a);
    // The renderer drawing into the texture, for code that draws directly.
    Renderer& getRenderer() { return *renderer_; }

    Texture2D* getTexture() const { return texture_.get(); }
    // Straight RGBA read-back, rows top to bottom; the caller owns the image (release it).
    Image* newImage() const;

    // Writes a PNG now and reports on the next frame. A relative path goes under
    // FileUtils' writable path. An empty path or a failed write reports false, never
    // success. Returns whether the file was written.
    bool saveToFile(const std::string& path, const SaveCallback& callback);

    // How the texture is drawn when the render texture is shown as a node.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    RefPtr<Texture2D> texture_;
    std::unique_ptr<Renderer> renderer_;
    bool drawing_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
