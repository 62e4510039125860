// Loading bar: the picture stretched to the bar, drawn only up to the percent.
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& path, float percent) {
    LoadingBar* bar = create();
    if (!bar)
        return nullptr;
    bar->loadTexture(path);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() = default;
LoadingBar::~LoadingBar() = default;

bool LoadingBar::init() {
    if (!Widget::init())
        return false;
    setSizeMode(SizeMode::PICTURE);
    return true;
}

void LoadingBar::loadTexture(const std::string& path) {
    textureFile_ = path;
    if (renderer_)
        removeRenderer(renderer_.get());
    renderer_.reset();
    pictureSize_ = Size::ZERO;
    if (!path.empty()) {
        renderer_ = Sprite::create(path);
        renderer_->setAnchorPoint(Vec2::ZERO);
        renderer_->setPosition(Vec2::ZERO);
        pictureSize_ = renderer_->getContentSize();
        addRenderer(renderer_.get());
    }
    updateSizeFromPicture();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::onSizeChanged() {
    if (renderer_)
        renderer_->setContentSize(getContentSize());
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    float filled = size.width * percent_ / 100;
    float x = direction_ == Direction::LEFT ? 0 : size.width - filled;
    renderer.pushClipRect(transform, Rect(x, 0, filled, size.height));
    Widget::draw(renderer, transform);
    renderer.popClipRect();
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copyKindProperties(const Widget* model) {
    auto* bar = dynamic_cast<const LoadingBar*>(model);
    if (!bar)
        return;
    direction_ = bar->direction_;
    percent_ = bar->percent_;
    loadTexture(bar->textureFile_);
}

}  // namespace engine::ui
