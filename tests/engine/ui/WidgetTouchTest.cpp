// Widget touches through the harness: swallowing, cancel on a lift outside, hit tests that
// ignore opacity but respect invisible, disabled and clipping ancestors.
#include "engine/ui/Widget.h"

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::Widget;
using Type = engine::ui::Widget::TouchEventType;

namespace {

// Puts one layout into a running scene for each test, touches fixed points through the harness and
// compares the event types the widgets report. A test first calls listen, which ties a widget
// found by name to its own list in events_, then sends the touches and reads the returned list.
// Lists grow through a test, so a later touch is judged either after a clear or together with the
// earlier entries.
class WidgetTouchTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Needs the scene that the base set-up creates. A null root is a fatal failure, after
        // which GoogleTest skips the test body, so the tests use root_ unchecked.
        root_ = load("touch.csb");
        ASSERT_NE(root_, nullptr);
    }

    // Listens to a widget and keeps the types it received.
    std::vector<Type>& listen(const std::string& name) {
        Widget* widget = Helper::seekWidgetByName(root_, name);
        EXPECT_NE(widget, nullptr) << name;
        // The listener keeps this reference. A std::map does not move its entries when others are
        // inserted, so listening to more widgets leaves it valid. A name that is not found fails
        // the test but still gives an empty list to read.
        std::vector<Type>& events = events_[name];
        if (widget) {
            widget->addTouchEventListener(
                [&events](engine::Ref*, Type type) { events.push_back(type); });
        }
        return events;
    }

    Vec2 centreOf(const std::string& name) {
        engine::Rect rect = harness_->worldRect(name);
        return Vec2(rect.getMidX(), rect.getMidY());
    }

    engine::Node* root_ = nullptr;
    std::map<std::string, std::vector<Type>> events_;
};

TEST_F(WidgetTouchTest, WidgetUnderASwallowingPanelGetsNothing) {
    std::vector<Type>& under = listen("Btn_Under");
    std::vector<Type>& cover = listen("Panel_Cover");
    harness_->tap(Vec2(220, 220));
    EXPECT_TRUE(under.empty());
    EXPECT_EQ(cover, (std::vector<Type>{Type::BEGAN, Type::ENDED}));

    // Letting touches through reaches the button below as well.
    Helper::seekWidgetByName(root_, "Panel_Cover")->setSwallowTouches(false);
    harness_->tap(Vec2(220, 220));
    // The first tap added nothing here, so this pair comes from the second tap alone.
    EXPECT_EQ(under, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(WidgetTouchTest, DragLeavingAButtonEndsAsCancelledWithoutClick) {
    std::vector<Type>& events = listen("Btn_Drag");
    auto* button = static_cast<engine::ui::Button*>(Helper::seekWidgetByName(root_, "Btn_Drag"));
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });
    EXPECT_EQ(button->getTag(), 7);

    harness_->drag(Vec2(650, 530), Vec2(900, 530), 5);
    // Fatal, because events[1] below needs the entry; how many moves the drag reports is left
    // open.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), Type::BEGAN);
    EXPECT_EQ(events[1], Type::MOVED);
    EXPECT_EQ(events.back(), Type::CANCELED);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isHighlighted());
    // The positions of the touch are kept for swipe rules.
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(650, 530));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(900, 530));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(900, 530));

    // Sliding back inside before the lift is an ended touch and a click.
    events.clear();
    harness_->press(Vec2(650, 530));
    EXPECT_TRUE(button->isHighlighted());
    // Leaving the button drops the highlight but not the touch: this move and the next each add a
    // MOVED.
    harness_->move(Vec2(800, 530));
    EXPECT_FALSE(button->isHighlighted());
    harness_->move(Vec2(660, 520));
    harness_->release(Vec2(660, 520));
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}));
    // The count was not cleared with the list; it was still 0 after the cancelled drag.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, HitTestIgnoresOpacityButRespectsAncestors) {
    struct Case {
        const char* name;
        Vec2 point;
        bool hits;
    };
    const Case cases[] = {
        {"Img_Transparent", Vec2(850, 150), true},  // opacity 0 still takes touches
        {"Img_InHidden", Vec2(600, 100), false},    // its parent is invisible
        {"Img_InDisabled", Vec2(100, 500), false},  // its parent is disabled
        {"Img_Clipped", Vec2(960, 450), true},      // inside the clipping panel
        {"Img_Clipped", Vec2(1020, 450), false},    // on the image, outside the clip
    };
    for (const Case& c : cases) {
        std::vector<Type>& events = listen(c.name);
        // Img_Clipped comes up twice with the same list, so the events of the hit at x 960 must go
        // before the miss at x 1020 is judged.
        events.clear();
        harness_->tap(c.point);
        EXPECT_EQ(!events.empty(), c.hits) << c.name << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(WidgetTouchTest, TouchDisabledOrDisabledWidgetsTakeNothing) {
    std::vector<Type>& cover = listen("Panel_Cover");
    std::vector<Type>& under = listen("Btn_Under");
    Widget* panel = Helper::seekWidgetByName(root_, "Panel_Cover");
    panel->setTouchEnabled(false);
    harness_->tap(Vec2(220, 220));
    EXPECT_TRUE(cover.empty());
    EXPECT_EQ(under.size(), 2u) << "the button below gets the touch now";
    Widget* button = Helper::seekWidgetByName(root_, "Btn_Under");
    button->setEnabled(false);
    harness_->tap(Vec2(220, 220));
    // Still the BEGAN and ENDED of the first tap.
    EXPECT_EQ(under.size(), 2u);
}

TEST_F(WidgetTouchTest, MissingWidgetLogsOneStrictLineAndGivesNull) {
    engine::LogCapture logs;
    EXPECT_EQ(Helper::seekWidgetByName(root_, "Btn_Nowhere"), nullptr);
    // The base set-up reset this count before touch.csb was loaded, so 1 also shows that loading
    // reported nothing missing.
    EXPECT_EQ(engine::StrictContent::missingCount(), 1u);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("Btn_Nowhere"), std::string::npos);
    EXPECT_NE(logs.lines()[0].find("touch.csb"), std::string::npos);
    // Found names are not reported.
    EXPECT_NE(Helper::seekWidgetByName(root_, "Btn_Drag"), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 1u);
}

}  // namespace
