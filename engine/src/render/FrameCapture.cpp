// Whole frames of the running scene, for screenshots and the desktop window.
#include "engine/FrameCapture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "render/PixelConvert.h"

namespace engine {

namespace {
// The scene (the running one for null) drawn whole at the director's frame size.
std::unique_ptr<Renderer> drawnFrame(Scene* scene) {
    Director* director = Director::getInstance();
    if (!scene)
        scene = director->getRunningScene();
    const Size frame = director->getFrameSize();
    auto renderer = std::make_unique<Renderer>(std::max(1, int(std::lround(frame.width))),
                                               std::max(1, int(std::lround(frame.height))));
    FrameCapture::renderScene(*renderer, scene);
    return renderer;
}
}  // namespace

void FrameCapture::renderScene(Renderer& renderer, Scene* scene) {
    Director* director = Director::getInstance();
    TextureCache::getInstance()->setDrawsFrames(true);
    const bool tracked = renderer.isDamageTracking();
    if (tracked)
        renderer.beginFrame();
    renderer.clear(Color4B(0, 0, 0, 255));
    // Design points to target pixels: the director's viewport (y up) scaled to the target,
    // which may be larger or smaller than the frame.
    const Size frame = director->getFrameSize();
    const float fx = frame.width > 0 ? renderer.getWidth() / frame.width : 1;
    const float fy = frame.height > 0 ? renderer.getHeight() / frame.height : 1;
    const Rect viewport = director->getViewport();
    const float scale = director->getContentScale();
    AffineTransform view;
    view.a = scale * fx;
    view.d = -scale * fy;
    view.tx = viewport.origin.x * fx;
    view.ty = renderer.getHeight() - viewport.origin.y * fy;
    renderer.setViewTransform(view);
    if (scene)
        scene->visit(renderer, AffineTransform());
    renderer.setPixelView();
    if (tracked)
        renderer.endFrame();
}

Image* FrameCapture::newFrameImage(Scene* scene) {
    return drawnFrame(scene)->newImage();
}

bool FrameCapture::saveScreenshot(const std::string& path, Scene* scene) {
    // Encoded straight from the frame: no straight-RGBA copy of a whole frame beside it.
    // The encoder unpremultiplies as the image would, so the file is the same.
    const std::vector<uint8_t> png = pixel::encodeSurfacePng(drawnFrame(scene)->getSurface());
    const bool saved = !png.empty() && FileUtils::getInstance()->writeDataToFile(png, path);
    if (!saved)
        log("screenshot: could not write \"%s\"", path.c_str());
    return saved;
}

}  // namespace engine
