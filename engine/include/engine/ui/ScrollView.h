// The scroll view widget: a clipping panel whose inner container is dragged by the finger
// (also through its child widgets), jumped or scrolled to a percent, with edge bounce and
// scroll events.
#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Codes as the game compares them.
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    // How far (points) a finger moves before a press on a child becomes a drag.
    static constexpr float DRAG_THRESHOLD_POINTS = 10;
    // Length of the spring back after a drag past an end.
    static constexpr float BOUNCE_SECONDS = 0.3f;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    // Vertical, clipping, touch enabled, bounce off.
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    // The game switches the bar off; no bar is drawn either way.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    // The container holding the children; its size is at least the view's.
    Layout* getInnerContainer() const { return inner_.get(); }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // Instant moves (no events). Horizontal: 0 = left end, 100 = right end; vertical:
    // 0 = top end, 100 = bottom end.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Moves over `seconds` (eased out when `attenuated`), reporting scrolling and ends.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }

    // Scrolling (4) whenever a drag or scroll moves the container; an end code (0-3) when
    // it arrives at an end; a bounce code (5-8) when it has sprung back to an end after
    // being dragged past it.
    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // Children go into the inner container.
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Node::addChild;

    // Called by child widgets with their touches (Widget::setPropagateTouchEvents).
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void onEnter() override;
    void update(float dt) override;

  protected:
    Widget* createCloneInstance() const override;
    void copyKindProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Resizes the container to `size` (at least the view) keeping its top edge in place.
    void resizeInnerContainer(const Size& size);
    Vec2 minInnerPosition() const;
    Vec2 maxInnerPosition() const;

  private:
    void handlePress(const Vec2& worldPoint);
    void handleMove(const Vec2& worldPoint, Widget* sender);
    void handleRelease();
    // Moves the container, reporting scrolling and newly reached ends.
    void moveInnerTo(const Vec2& position);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated, bool bounce);
    Vec2 clampToBounds(const Vec2& position) const;
    Vec2 percentPosition(float horizontalPercent, float verticalPercent) const;
    void sendEvent(EventType type);

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    ScrollCallback scrollCallback_;

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPoint_;  // view space
    Vec2 pressInnerPosition_;

    bool autoScrolling_ = false;
    bool autoScrollIsBounce_ = false;
    bool autoScrollAttenuated_ = false;
    Vec2 autoScrollFrom_, autoScrollTo_;
    float autoScrollSeconds_ = 0;
    float autoScrollElapsed_ = 0;

    // Ends the container sits at, so an end is reported once per arrival.
    bool atTop_ = false, atBottom_ = false, atLeft_ = false, atRight_ = false;
};

}  // namespace engine::ui
