// Button: one renderer per state picture plus the title, switched by the press state.
#include "engine/ui/Button.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace engine::ui {

namespace {

// Draws a button from up to three state pictures and a title, all added to the widget as
// renderers. loadPicture() records the path and type of a state and creates its node;
// rebuildRenderers() must follow, as it attaches the nodes and refreshes size and visibility.
// onPressStateChanged() then picks the picture to show and the zoom. These constants index files_,
// types_, pictures_ and pictureSizes_ alike.
constexpr int STATE_NORMAL = 0;
constexpr int STATE_PRESSED = 1;
constexpr int STATE_DISABLED = 2;

}  // namespace

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* button = create();
    if (button)
        button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
    if (!Widget::init())
        return false;
    // Has to exist before rebuildRenderers() below, which uses title_ without a null check.
    title_ = Label::create();
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    title_->setTextColor(Color4B(255, 255, 255, 255));
    title_->setFontSize(24);
    setSizeMode(SizeMode::PICTURE);
    setTouchEnabled(true);
    rebuildRenderers();
    return true;
}

// Loads all three states first, so the renderers are rebuilt once instead of three times.
void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadPicture(STATE_NORMAL, normal, type);
    loadPicture(STATE_PRESSED, pressed, type);
    loadPicture(STATE_DISABLED, disabled, type);
    rebuildRenderers();
}

void Button::loadTextureNormal(const std::string& path, TextureResType type) {
    loadPicture(STATE_NORMAL, path, type);
    rebuildRenderers();
}

void Button::loadTexturePressed(const std::string& path, TextureResType type) {
    loadPicture(STATE_PRESSED, path, type);
    rebuildRenderers();
}

void Button::loadTextureDisabled(const std::string& path, TextureResType type) {
    loadPicture(STATE_DISABLED, path, type);
    rebuildRenderers();
}

// Path and type are stored even when no picture results, so the state can be loaded again after a
// nine-slice change. Those reloads pass files_[state] itself as `path`, so files_[state] must not
// be cleared before `path` has been read. An empty path leaves the state without a picture and
// with a zero size.
void Button::loadPicture(int state, const std::string& path, TextureResType type) {
    files_[state] = path;
    types_[state] = type;
    pictures_[state].reset();
    pictureSizes_[state] = Size::ZERO;
    if (path.empty())
        return;
    Node* picture = nullptr;
    if (scale9Enabled_) {
        Scale9Sprite* nineSlice = type == TextureResType::PLIST
                                      ? Scale9Sprite::createWithSpriteFrameName(path, capInsets_)
                                      : Scale9Sprite::create(path, capInsets_);
        // The nine-slice factories may return null; the state then stays empty, just as with an
        // empty path.
        if (nineSlice)
            pictureSizes_[state] = nineSlice->getOriginalSize();
        picture = nineSlice;
    } else {
        Sprite* sprite = Sprite::create();
        if (type == TextureResType::PLIST) {
            sprite->setSpriteFrame(path);
        } else {
            sprite->setTexture(path);
        }
        pictureSizes_[state] = sprite->getContentSize();
        picture = sprite;
    }
    if (!picture)
        return;
    // Centred, so that the pressed zoom grows from the middle.
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    pictures_[state] = picture;
}

void Button::rebuildRenderers() {
    for (RefPtr<Node>& picture : pictures_) {
        if (picture)
            removeRenderer(picture.get());
    }
    removeRenderer(title_.get());
    for (RefPtr<Node>& picture : pictures_) {
        if (picture)
            addRenderer(picture.get());
    }
    // Added after the pictures, so the title stays last in the renderer order.
    addRenderer(title_.get());
    updateSizeFromPicture();
    // Newly created pictures have neither their visibility nor their zoom set yet.
    onPressStateChanged();
}

// A plain sprite and a nine-slice are different node kinds, so every state is created again from
// its stored path and type.
void Button::setScale9Enabled(bool enabled) {
    if (scale9Enabled_ == enabled)
        return;
    scale9Enabled_ = enabled;
    for (int state = 0; state < 3; ++state)
        loadPicture(state, files_[state], types_[state]);
    rebuildRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    // The insets are only stored while nine-slice is off; setScale9Enabled() picks them up through
    // loadPicture().
    if (!scale9Enabled_)
        return;
    for (int state = 0; state < 3; ++state)
        loadPicture(state, files_[state], types_[state]);
    rebuildRenderers();
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    onPressStateChanged();
}

// Pictures are stretched to the full button and centred, matching their middle anchor; the title
// is only centred and keeps its own size.
void Button::onSizeChanged() {
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    for (RefPtr<Node>& picture : pictures_) {
        if (!picture)
            continue;
        picture->setContentSize(size);
        picture->setPosition(centre);
    }
    title_->setPosition(centre);
}

// Disabled or not bright takes precedence over pressed. A state without a picture falls back to
// the normal one, so a pressed button with only a normal picture still shows that.
void Button::onPressStateChanged() {
    int shown = STATE_NORMAL;
    if (!isEnabled() || !isBright()) {
        if (pictures_[STATE_DISABLED])
            shown = STATE_DISABLED;
    } else if (isHighlighted() && pictures_[STATE_PRESSED]) {
        shown = STATE_PRESSED;
    }
    // With zoomScale_ at 0.1, a pressed button is drawn at 1.1. The title gets the same factor, so
    // it grows along with the picture.
    float zoom = pressedActionEnabled_ && isHighlighted() && isEnabled() ? 1 + zoomScale_ : 1;
    for (int state = 0; state < 3; ++state) {
        if (!pictures_[state])
            continue;
        pictures_[state]->setVisible(state == shown);
        pictures_[state]->setScale(zoom);
    }
    title_->setScale(zoom);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
}
const std::string& Button::getTitleText() const {
    return title_->getString();
}
void Button::setTitleFontName(const std::string& fontName) {
    title_->setFontPath(fontName);
}
const std::string& Button::getTitleFontName() const {
    return title_->getFontPath();
}
void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
}
float Button::getTitleFontSize() const {
    return title_->getFontSize();
}

void Button::setTitleColor(const Color3B& color) {
    // Color3B has no alpha, so the title's current alpha is kept.
    title_->setTextColor(Color4B(color.r, color.g, color.b, title_->getTextColor().a));
}

Color3B Button::getTitleColor() const {
    const Color4B& color = title_->getTextColor();
    return Color3B(color.r, color.g, color.b);
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

// Does nothing for a model that is not a Button. The nine-slice flag and insets are copied before
// the loop because loadPicture() reads them to decide which kind of node to create.
void Button::copyKindProperties(const Widget* model) {
    auto* button = dynamic_cast<const Button*>(model);
    if (!button)
        return;
    scale9Enabled_ = button->scale9Enabled_;
    capInsets_ = button->capInsets_;
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
    for (int state = 0; state < 3; ++state) {
        loadPicture(state, button->files_[state], button->types_[state]);
    }
    setTitleFontName(button->getTitleFontName());
    setTitleFontSize(button->getTitleFontSize());
    // Copied directly as Color4B, since setTitleColor() would not carry over the model's alpha.
    title_->setTextColor(button->title_->getTextColor());
    setTitleText(button->getTitleText());
    rebuildRenderers();
}

}  // namespace engine::ui
