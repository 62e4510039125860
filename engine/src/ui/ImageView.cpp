// Image view: a picture renderer (plain or nine-slice) sized by the widget's size mode.
#include "engine/ui/ImageView.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& path, TextureResType type) {
    ImageView* view = create();
    if (view)
        view->loadTexture(path, type);
    return view;
}

ImageView::ImageView() = default;
ImageView::~ImageView() = default;

bool ImageView::init() {
    if (!Widget::init())
        return false;
    setSizeMode(SizeMode::PICTURE);
    return true;
}

void ImageView::loadTexture(const std::string& path, TextureResType type) {
    textureFile_ = path;
    textureResType_ = type;
    rebuildRenderer();
}

void ImageView::rebuildRenderer() {
    if (renderer_)
        removeRenderer(renderer_.get());
    renderer_.reset();
    pictureSize_ = Size::ZERO;
    if (textureFile_.empty()) {
        updateSizeFromPicture();
        return;
    }
    Node* renderer = nullptr;
    if (scale9Enabled_) {
        Scale9Sprite* nineSlice =
            textureResType_ == TextureResType::PLIST
                ? Scale9Sprite::createWithSpriteFrameName(textureFile_, capInsets_)
                : Scale9Sprite::create(textureFile_, capInsets_);
        if (nineSlice)
            pictureSize_ = nineSlice->getOriginalSize();
        renderer = nineSlice;
    } else {
        Sprite* sprite = Sprite::create();
        if (textureResType_ == TextureResType::PLIST) {
            sprite->setSpriteFrame(textureFile_);
        } else {
            sprite->setTexture(textureFile_);
        }
        pictureSize_ = sprite->getContentSize();
        renderer = sprite;
    }
    if (renderer) {
        renderer->setAnchorPoint(Vec2::ZERO);
        renderer->setPosition(Vec2::ZERO);
        renderer_ = renderer;
        addRenderer(renderer);
    }
    updateSizeFromPicture();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled)
        return;
    scale9Enabled_ = enabled;
    rebuildRenderer();
}

void ImageView::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    if (scale9Enabled_)
        rebuildRenderer();
}

Node* ImageView::getVirtualRenderer() const {
    return renderer_.get();
}

Size ImageView::getPictureSize() const {
    return pictureSize_;
}

void ImageView::onSizeChanged() {
    if (renderer_)
        renderer_->setContentSize(getContentSize());
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copyKindProperties(const Widget* model) {
    auto* view = dynamic_cast<const ImageView*>(model);
    if (!view)
        return;
    scale9Enabled_ = view->scale9Enabled_;
    capInsets_ = view->capInsets_;
    loadTexture(view->textureFile_, view->textureResType_);
}

}  // namespace engine::ui
