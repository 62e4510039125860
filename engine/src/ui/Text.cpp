// Text widget: a label renderer, sized by the text or by the text area.
#include "engine/ui/Text.h"

namespace engine::ui {

// Shows a string through one Label that is registered as a renderer of the widget, and keeps the
// widget's size and the label's dimensions in step. In picture mode the label has zero dimensions
// and the widget takes the size the label measures; in custom mode the widget's size is handed
// down to the label as its text area. Setters that change the measure write to the label first and
// then call updateSizeFromPicture, which comes back through onSizeChanged. Outline and shadow
// settings are also kept in the widget, because cloning reads them from there.
Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (!widget)
        return nullptr;
    // The font goes straight to the label, so the text is measured once, by setString, with the
    // final font.
    widget->label_->setFontPath(fontName);
    widget->label_->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

Text::Text() = default;
Text::~Text() = default;

bool Text::init() {
    if (!Widget::init())
        return false;
    label_ = Label::create();
    label_->setAnchorPoint(Vec2::ZERO);
    label_->setPosition(Vec2::ZERO);
    label_->setTextColor(Color4B(255, 255, 255, 255));
    addRenderer(label_.get());
    // Must follow the creation of label_: setSizeMode asks getPictureSize at once, and that reads
    // the label.
    setSizeMode(SizeMode::PICTURE);
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    updateSizeFromPicture();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& fontName) {
    label_->setFontPath(fontName);
    updateSizeFromPicture();
}

const std::string& Text::getFontName() const {
    return label_->getFontPath();
}

void Text::setFontSize(float fontSize) {
    label_->setFontSize(fontSize);
    updateSizeFromPicture();
}

float Text::getFontSize() const {
    return label_->getFontSize();
}

void Text::setTextColor(const Color4B& color) {
    label_->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return label_->getTextColor();
}

void Text::setTextAreaSize(const Size& size) {
    // With the mode switched first, setContentSize applies the given size instead of the measured
    // one, and onSizeChanged passes it to the label.
    setSizeMode(SizeMode::CUSTOM);
    setContentSize(size);
}

Size Text::getTextAreaSize() const {
    return label_->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const {
    return label_->getVerticalAlignment();
}

void Text::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    outlineSize_ = outlineSize;
    label_->enableOutline(color, outlineSize);
}

void Text::enableShadow(const Color4B& color, const Size& offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    label_->enableShadow(color, offset);
}

void Text::disableEffect() {
    // copyKindProperties tests these two values, so without the reset a clone would get the
    // removed effects back. The stored colours may stay, as they are not read while both are off.
    outlineSize_ = 0;
    shadow_ = false;
    label_->disableEffects();
}

Size Text::getAutoRenderSize() const {
    if (getSizeMode() == SizeMode::PICTURE)
        return label_->getContentSize();
    // Measured without the area: a throw-away label with the same text and font.
    Label* probe =
        Label::createWithTTF(label_->getString(), label_->getFontPath(), label_->getFontSize());
    return probe ? probe->getContentSize() : Size::ZERO;
}

Size Text::getPictureSize() const {
    // In picture mode the label grows with its text.
    return label_->getDimensions() == Size::ZERO ? label_->getContentSize() : getAutoRenderSize();
}

void Text::onSizeChanged() {
    if (getSizeMode() == SizeMode::CUSTOM) {
        label_->setDimensions(getContentSize().width, getContentSize().height);
    } else if (label_->getDimensions() != Size::ZERO) {
        // On a return to picture mode the size just applied was still measured with the old area.
        // Dropping the area lets the label measure freely, and the node then takes that new size.
        label_->setDimensions(0, 0);
        // The node's own size only: Widget::setContentSize would mark a custom size.
        Node::setContentSize(label_->getContentSize());  // NOLINT(bugprone-parent-virtual-call)
    }
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copyKindProperties(const Widget* model) {
    auto* text = dynamic_cast<const Text*>(model);
    if (!text)
        return;
    // Written to the label directly to avoid a new measure per value; the setString at the end
    // measures once with all of them in place.
    label_->setFontPath(text->getFontName());
    label_->setFontSize(text->getFontSize());
    label_->setTextColor(text->getTextColor());
    label_->setAlignment(text->getTextHorizontalAlignment(), text->getTextVerticalAlignment());
    if (text->outlineSize_ > 0)
        enableOutline(text->outlineColor_, text->outlineSize_);
    if (text->shadow_)
        enableShadow(text->shadowColor_, text->shadowOffset_);
    setString(text->getString());
}

}  // namespace engine::ui
