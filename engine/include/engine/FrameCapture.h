// Renders the running scene at the director's frame size, as a window would show it: the
// headless screenshot, and the frame the desktop back end presents.
#pragma once

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Image;
class Renderer;
class Scene;

class FrameCapture {
  public:
    // Clears the renderer's target to black and draws the scene through the director's
    // show-all viewport (design points scaled to the target's pixels). A null scene
    // leaves the black frame. With the renderer's damage tracking on, only what changed
    // since its last frame is drawn and renderer.frameChanged() tells whether anything did.
    static void renderScene(Renderer& renderer, Scene* scene);
    // The running scene as an image of the frame size; the caller owns it (release it).
    static Image* newFrameImage(Scene* scene = nullptr);
    // Writes the running scene (or `scene`) as a PNG of the frame size; false on failure.
    static bool saveScreenshot(const std::string& path, Scene* scene = nullptr);
};

}  // namespace engine
