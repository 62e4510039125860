// Render textures: a texture with its own renderer (one point per texel, y up), PNG save
// with a completion reported on the next frame.
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TaskQueue.h"
#include "render/PixelConvert.h"

namespace engine {

namespace {
// Written as !(value > 0) so that NaN gives 0 too. The added half makes the callers' truncating
// cast round: 0.5 becomes 127.5 + 0.5 = 128.
float unitToByte(float value) {
    if (!(value > 0))
        return 0;
    return value >= 1 ? 255 : value * 255 + 0.5f;
}
}  // namespace

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints,
                                     Texture2D::PixelFormat format, unsigned depthStencilFormat) {
    auto* texture = new RenderTexture();
    if (!texture->init(widthPoints, heightPoints, format)) {
        log("render texture: cannot create %d x %d", widthPoints, heightPoints);
        // Deleted directly, since the texture has not been handed to autorelease yet.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() = default;

// The texture comes first because the renderer draws straight into its surface. The renderer takes
// its own reference to that surface.
bool RenderTexture::init(int widthPoints, int heightPoints, Texture2D::PixelFormat format) {
    if (!Node::init())
        return false;
    texture_ = Texture2D::createEmpty(widthPoints, heightPoints);
    if (!texture_)
        return false;
    texture_->setPixelFormat(format);
    renderer_ = std::make_unique<Renderer>(texture_->getSurface());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(widthPoints), float(heightPoints)));
    return true;
}

void RenderTexture::begin() {
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

// Drawing goes to the surface without passing through the texture, which therefore has to be told
// that its pixels changed.
void RenderTexture::end() {
    drawing_ = false;
    texture_->markChanged();
}

// Draws the node at once, with an identity transform; no begin() is checked for.
void RenderTexture::visitNode(Node* node) {
    renderer_->drawNode(node);
    texture_->markChanged();
}

// Replaces every pixel, alpha included, rather than blending over what was there, and takes effect
// at once.
void RenderTexture::clear(float r, float g, float b, float a) {
    renderer_->clear(Color4B(uint8_t(unitToByte(r)), uint8_t(unitToByte(g)), uint8_t(unitToByte(b)),
                             uint8_t(unitToByte(a))));
    texture_->markChanged();
}

Image* RenderTexture::newImage() const {
    return texture_->newImage();
}

// Encodes and writes before returning, so the result is known at once; the callback gets the same
// result later through the task queue, on failure too. A path not starting with '/' is taken under
// the writable path.
bool RenderTexture::saveToFile(const std::string& path, const SaveCallback& callback) {
    std::string fullPath = path;
    if (!path.empty() && path[0] != '/')
        fullPath = FileUtils::getInstance()->getWritablePath() + path;
    bool written = false;
    if (path.empty()) {
        log("render texture: no file to save to");
    } else {
        std::vector<uint8_t> png = pixel::encodeSurfacePng(texture_->getSurface());
        // An empty encoding means it failed, and then no file is written.
        written = !png.empty() && FileUtils::getInstance()->writeDataToFile(png, fullPath);
        if (!written)
            log("render texture: could not save \"%s\"", fullPath.c_str());
    }
    if (callback) {
        // Kept alive until the report, so a caller may drop it right after asking.
        RefPtr<RenderTexture> self(this);
        // Everything is captured by value, because the locals and the caller's callback reference
        // may be gone when the task runs.
        Director::getInstance()->getTaskQueue()->post(
            [self, callback, written, fullPath]() { callback(written, fullPath); });
    }
    return written;
}

// Stretches the whole texture over the node's content size, with the opacity and colour the node
// is displayed with.
void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform) {
    ImageDrawParams params;
    params.sourcePixels = Rect(Vec2::ZERO, texture_->getContentSize());
    params.destination = Rect(Vec2::ZERO, getContentSize());
    params.opacity = getDisplayedOpacity();
    params.color = getDisplayedColor();
    params.blend = blend_;
    renderer.drawImage(transform, texture_.get(), params);
}

}  // namespace engine
