// A layer filled with one colour: its colour is the node colour, its alpha the node
// opacity, so fades and tints act on it like on any node.
#pragma once

#include "engine/BlendFunc.h"
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Window-sized and transparent.
    static LayerColor* create();
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
