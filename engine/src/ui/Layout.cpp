// Panel widget: background colour or picture, clipping of the children.
#include "engine/ui/Layout.h"

#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

Layout::Layout() = default;
Layout::~Layout() = default;

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    backGroundColorType_ = type;
    updateBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& color) {
    backGroundColor_ = color;
    updateBackGroundColor();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    backGroundColorOpacity_ = opacity;
    updateBackGroundColor();
}

void Layout::updateBackGroundColor() {
    if (backGroundColorType_ == BackGroundColorType::NONE) {
        if (colorRenderer_)
            removeRenderer(colorRenderer_.get());
        colorRenderer_.reset();
        return;
    }
    const Size& size = getContentSize();
    if (!colorRenderer_) {
        colorRenderer_ = LayerColor::create(Color4B(255, 255, 255, 255), size.width, size.height);
        // Below the background picture, which is added after it.
        if (imageRenderer_)
            removeRenderer(imageRenderer_.get());
        addRenderer(colorRenderer_.get());
        if (imageRenderer_)
            addRenderer(imageRenderer_.get());
    }
    colorRenderer_->setContentSize(size);
    colorRenderer_->setColor(backGroundColor_);
    colorRenderer_->setOpacity(backGroundColorOpacity_);
    syncRendererColors();
}

void Layout::setBackGroundImage(const std::string& path) {
    backGroundImageFile_ = path;
    if (imageRenderer_)
        removeRenderer(imageRenderer_.get());
    imageRenderer_.reset();
    if (path.empty())
        return;
    imageRenderer_ = Sprite::create(path);
    imageRenderer_->setAnchorPoint(Vec2::ZERO);
    imageRenderer_->setPosition(Vec2::ZERO);
    imageRenderer_->setContentSize(getContentSize());
    addRenderer(imageRenderer_.get());
}

void Layout::onSizeChanged() {
    if (colorRenderer_)
        colorRenderer_->setContentSize(getContentSize());
    if (imageRenderer_)
        imageRenderer_->setContentSize(getContentSize());
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    const Size& size = getContentSize();
    renderer.pushClipRect(world, Rect(0, 0, size.width, size.height));
    Widget::visit(renderer, parentTransform);
    renderer.popClipRect();
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copyKindProperties(const Widget* model) {
    auto* layout = dynamic_cast<const Layout*>(model);
    if (!layout)
        return;
    setClippingEnabled(layout->clippingEnabled_);
    backGroundColor_ = layout->backGroundColor_;
    backGroundColorOpacity_ = layout->backGroundColorOpacity_;
    setBackGroundColorType(layout->backGroundColorType_);
    setBackGroundImage(layout->backGroundImageFile_);
}

}  // namespace engine::ui
