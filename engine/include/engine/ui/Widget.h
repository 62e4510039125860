// Base of every editor-layout widget: touch handling with hit testing, the four touch
// events and click, enabled and bright flags, size modes (custom or the picture's) and deep
// cloning. Widgets draw through internal renderer nodes that are not children.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

class Widget : public Node {
  public:
    // Values as the game compares them: began 0, moved 1, ended 2, cancelled 3.
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3, CANCELLED = 3 };
    // PICTURE: the content size is the picture's (reset at every picture load); CUSTOM: the
    // widget keeps the size it was given and stretches its picture to it.
    enum class SizeMode { CUSTOM, PICTURE };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // --- Touch -----------------------------------------------------------------------------
    // When on, the widget owns a scene-graph touch listener (swallowing by default).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // A widget inside a scroll view also feeds the view's drag scrolling (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // A disabled widget (or one under a disabled widget) takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The dimmed look (a button shows its disabled picture).
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed look while a claimed finger is on the widget.
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    // Called after ended, when the finger lifts inside the widget.
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // World points of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // The world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping ancestor (scroll views, clipping panels) contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The whole test of a touch began: touch-enabled, enabled, visible and running with every
    // ancestor visible and every widget ancestor enabled, inside the rectangle and inside
    // every clipping ancestor. Opacity does not matter.
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // Called by a scroll view that starts dragging: the touch no longer counts as a press,
    // its lift will be reported as cancelled.
    void cancelPressForScroll();

    // --- Size ------------------------------------------------------------------------------
    void setSizeMode(SizeMode mode);
    SizeMode getSizeMode() const { return sizeMode_; }
    // ignore = true means the picture's size (PICTURE mode).
    void ignoreContentAdaptWithSize(bool ignore) {
        setSizeMode(ignore ? SizeMode::PICTURE : SizeMode::CUSTOM);
    }
    bool isIgnoreContentAdaptWithSize() const { return sizeMode_ == SizeMode::PICTURE; }
    // Stores the custom size; it becomes the content size in CUSTOM mode only.
    void setContentSize(const Size& size) override;
    const Size& getCustomSize() const { return customSize_; }

    // --- Cloning ---------------------------------------------------------------------------
    // Deep copy of the widget and its widget children with all their properties; listeners
    // and non-widget children are not copied. Autoreleased.
    Widget* clone() const;

    // The layout file the widget was loaded from ("" when made in code).
    const std::string& getLayoutFile() const { return layoutFile_; }
    void setLayoutFile(const std::string& file) { layoutFile_ = file; }

    // Widgets that clip their children (panels with clipping, scroll views) answer true.
    virtual bool isClippingChildren() const { return false; }

    // --- Node ------------------------------------------------------------------------------
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    // The kind's own empty instance, autoreleased, for clone().
    virtual Widget* createCloneInstance() const;
    // Copies the kind's own data (pictures, text, percent ...) from a widget of the same kind.
    virtual void copyKindProperties(const Widget* model) {}
    virtual void copyClonedWidgetChildren(const Widget* model);
    // Adds a clone of each widget among the children, keeping their z-order and tag.
    void addClonesOf(const std::vector<Node*>& children);
    void copyProperties(const Widget* model);

    // The size PICTURE mode takes; widgets without a picture answer their custom size.
    virtual Size getPictureSize() const { return customSize_; }
    // Subclasses call this after loading a picture or changing text.
    void updateSizeFromPicture();
    // The content size changed: lay the renderers out again.
    virtual void onSizeChanged() {}
    // Enabled, bright or highlighted changed: show the matching look.
    virtual void onPressStateChanged() {}

    // Internal renderer nodes, drawn in order at the widget's own drawing step (after the
    // negative-z children). They get the widget's displayed opacity and colour.
    void addRenderer(Node* renderer);
    void removeRenderer(Node* renderer);
    void syncRendererColors();
    void syncRendererOpacity();
    void syncRendererColor();

    // Touch handlers of the widget's listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Hands the touch to the nearest scroll view ancestor.
    void propagateToScrollParent(TouchEventType type, Touch* touch);
    void sendTouchEvent(TouchEventType type);

  private:
    void applyContentSize(const Size& size);

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressCancelledByScroll_ = false;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;

    SizeMode sizeMode_ = SizeMode::CUSTOM;
    Size customSize_;
    std::string layoutFile_;
    std::vector<RefPtr<Node>> renderers_;
};

}  // namespace engine::ui
