// Colour layers: a filled rectangle of the node's displayed colour and opacity.
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace engine {

// Stores a layer's colour as the node's colour and opacity, and its area as the content size.
// init() splits the given colour into those two, and the size changers replace one or both sides.
// draw() reads the displayed values at each call, so later changes to them show without further
// steps here.
LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // The colour is set first; if that fails, the size is left alone.
    if (!init(color))
        return false;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    // A transparent fill changes nothing unless it replaces what is there.
    if (opacity == 0 && blend_ != BlendFunc::DISABLE)
        return;
    const Color3B& color = getDisplayedColor();
    // The rectangle starts at the node's own origin; the transform alone places it on the target.
    renderer.fillRect(transform, Rect(Vec2::ZERO, getContentSize()),
                      Color4B(color.r, color.g, color.b, opacity), blend_);
}

}  // namespace engine
