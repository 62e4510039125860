// List views: item layout, percent jumps, scroll events at the ends (drag, timed scroll,
// bounce), drags through item widgets, item insertion and removal.
#include "engine/ui/ListView.h"

#include "UiTestSupport.h"
#include "engine/ui/Helper.h"

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::ListView;
using engine::ui::Widget;
using Event = engine::ui::ScrollView::EventType;

namespace {

// Drives a horizontal and a vertical list from list.csb with direct calls and simulated touches,
// and checks where the inner container ends up and which scroll events were sent. SetUp() finds
// both lists and gives each a listener that appends to that list's event vector; the tests move
// touches or time through harness_ and then read position and events. Scrolling moves the
// container against the view: x runs from 0 at the left end to -300 at the right, y from -120 at
// the top to 0 at the bottom.
class ListViewTest : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        root_ = load("list.csb");
        // A failed ASSERT in SetUp() keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(root_, nullptr);
        horizontal_ = dynamic_cast<ListView*>(Helper::seekWidgetByName(root_, "ListView_List"));
        vertical_ = dynamic_cast<ListView*>(Helper::seekWidgetByName(root_, "ListView_Vertical"));
        ASSERT_NE(horizontal_, nullptr);
        ASSERT_NE(vertical_, nullptr);
        for (ListView* list : {horizontal_, vertical_}) {
            // list is captured by value because the loop variable changes; the listeners also hold
            // a pointer to this fixture to reach the event vectors.
            list->addEventListener([this, list](engine::Ref* sender, Event type) {
                EXPECT_EQ(sender, list);
                (list == horizontal_ ? horizontalEvents_ : verticalEvents_).push_back(type);
            });
        }
    }

    static int count(const std::vector<Event>& events, Event type) {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    engine::Node* root_ = nullptr;
    ListView* horizontal_ = nullptr;
    ListView* vertical_ = nullptr;
    // Events in order of arrival since SetUp() or the last clear(), so back() is the latest one.
    std::vector<Event> horizontalEvents_, verticalEvents_;
};

TEST_F(ListViewTest, ItemsAreLaidOutInOrderAndPercentJumpsFollowTheConventions) {
    ASSERT_EQ(horizontal_->getItems().size(), 6u);
    EXPECT_EQ(horizontal_->getInnerContainerSize(), engine::Size(600, 100));
    for (int i = 0; i < 6; ++i) {
        Widget* item = horizontal_->getItem(i);
        EXPECT_EQ(item->getName(), "Panel_Item" + std::to_string(i + 1));
        EXPECT_EQ(item->getPosition(), Vec2(100.f * i, 0));
        EXPECT_EQ(horizontal_->getIndex(item), i);
    }
    // Horizontal: 0 = left end, 100 = right end.
    horizontal_->jumpToPercentHorizontal(50);
    // The travel is inner width minus view width, 600 - 300 = 300, and 50 percent of it moves the
    // container 150 to the left.
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, -150);
    horizontal_->jumpToPercentHorizontal(100);
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, -300);

    // Vertical, 3 rows of 100 with gaps of 10 from the top, centred across: 320 high.
    EXPECT_EQ(vertical_->getInnerContainerSize(), engine::Size(100, 320));
    // y points up, so the top end is view height minus inner height: 200 - 320 = -120.
    EXPECT_FLOAT_EQ(vertical_->getInnerContainerPosition().y, -120) << "starts at the top";
    // Rows are placed from the top down: 320 - 100 = 220, then 110, then 0. The 10 across centres
    // a row of 80 in the width of 100.
    EXPECT_EQ(vertical_->getItem(0)->getPosition(), Vec2(10, 220));
    EXPECT_EQ(vertical_->getItem(2)->getPosition(), Vec2(10, 0));
    vertical_->jumpToPercentVertical(100);
    EXPECT_FLOAT_EQ(vertical_->getInnerContainerPosition().y, 0);
    vertical_->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(vertical_->getInnerContainerPosition().y, -120);
    // Jumps are silent: the game sets its arrows itself after them.
    EXPECT_TRUE(horizontalEvents_.empty());
    EXPECT_TRUE(verticalEvents_.empty());
}

TEST_F(ListViewTest, DragOnAnItemScrollsToTheRightEndAndReportsItOnce) {
    Widget* item = horizontal_->getItem(2);
    std::vector<Widget::TouchEventType> itemEvents;
    int clicks = 0;
    item->addTouchEventListener(
        [&](engine::Ref*, Widget::TouchEventType type) { itemEvents.push_back(type); });
    item->addClickEventListener([&](engine::Ref*) { ++clicks; });

    // The drag is 350 long but only 300 can be scrolled, so the container has to stop at -300
    // while the touch goes on. The end event must still come once, not again for further moves at
    // the end.
    harness_->drag(Vec2(380, 150), Vec2(30, 150), 10);
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, -300);
    ASSERT_FALSE(horizontalEvents_.empty());
    EXPECT_EQ(horizontalEvents_.back(), Event::SCROLL_TO_RIGHT);
    EXPECT_EQ(count(horizontalEvents_, Event::SCROLL_TO_RIGHT), 1);
    EXPECT_EQ(count(horizontalEvents_, Event::SCROLL_TO_LEFT), 0);
    EXPECT_GT(count(horizontalEvents_, Event::SCROLLING), 0);
    // The drag took the press away from the item: no click.
    ASSERT_FALSE(itemEvents.empty());
    EXPECT_EQ(itemEvents.front(), Widget::TouchEventType::BEGAN);
    EXPECT_EQ(itemEvents.back(), Widget::TouchEventType::CANCELED);
    EXPECT_EQ(clicks, 0);

    // And back to the left end.
    horizontalEvents_.clear();
    // The vector was emptied first, so the SCROLL_TO_RIGHT count of 0 covers this drag alone.
    harness_->drag(Vec2(120, 150), Vec2(470, 150), 10);
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, 0);
    EXPECT_EQ(horizontalEvents_.back(), Event::SCROLL_TO_LEFT);
    EXPECT_EQ(count(horizontalEvents_, Event::SCROLL_TO_RIGHT), 0);
}

TEST_F(ListViewTest, ATapOnAnItemStillClicks) {
    Widget* item = horizontal_->getItem(1);
    int clicks = 0;
    item->addClickEventListener([&](engine::Ref*) { ++clicks; });
    harness_->press(Vec2(250, 150));
    // A move of 4 across and 2 up is too small to count as a drag: the item keeps its click and
    // the list does not scroll.
    harness_->move(Vec2(254, 152));
    harness_->release(Vec2(254, 152));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, 0);
}

TEST_F(ListViewTest, DragPastTheTopBouncesBackAndReportsTheBounce) {
    harness_->drag(Vec2(650, 280), Vec2(650, 130), 6);
    // The list starts at its top end, so pulling down takes the container below -120 and opens a
    // gap above the first row.
    EXPECT_LT(vertical_->getInnerContainerPosition().y, -120) << "pulled past the top end";
    EXPECT_EQ(count(verticalEvents_, Event::SCROLL_TO_TOP), 1);
    // The way back runs over time after the release, so time has to pass before the position is
    // restored and BOUNCE_TOP arrives.
    harness_->advance(0.5);
    EXPECT_FLOAT_EQ(vertical_->getInnerContainerPosition().y, -120);
    ASSERT_FALSE(verticalEvents_.empty());
    EXPECT_EQ(verticalEvents_.back(), Event::BOUNCE_TOP);
    EXPECT_EQ(count(verticalEvents_, Event::BOUNCE_TOP), 1);
    EXPECT_EQ(count(verticalEvents_, Event::BOUNCE_BOTTOM), 0);
}

TEST_F(ListViewTest, TimedScrollArrivesAtTheEndAfterItsTime) {
    horizontal_->scrollToPercentHorizontal(100, 0.5f, false);
    harness_->advance(0.25);
    // Half the time is over, but only a position between the ends is asked for, so the test does
    // not fix the speed curve.
    float halfway = horizontal_->getInnerContainerPosition().x;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -300);
    EXPECT_EQ(count(horizontalEvents_, Event::SCROLL_TO_RIGHT), 0);
    // 0.25 + 0.3 = 0.55 goes past the scroll time of 0.5, so the result does not hang on the exact
    // last frame.
    harness_->advance(0.3);
    EXPECT_FLOAT_EQ(horizontal_->getInnerContainerPosition().x, -300);
    EXPECT_EQ(horizontalEvents_.back(), Event::SCROLL_TO_RIGHT);
}

TEST_F(ListViewTest, ItemsInsertedRemovedOrTakenOutKeepTheLayout) {
    Widget* first = horizontal_->getItem(0);
    Widget* copy = first->clone();
    // The copy needs a name of its own so that the lookup below finds it and not the item it was
    // cloned from.
    copy->setName("Panel_Copy");
    horizontal_->insertCustomItem(copy, 1);
    EXPECT_EQ(horizontal_->getIndex(copy), 1);
    EXPECT_EQ(copy->getPosition(), Vec2(100, 0));
    EXPECT_EQ(horizontal_->getInnerContainerSize().width, 700);
    EXPECT_EQ(Helper::seekWidgetByName(root_, "Panel_Copy"), copy);

    horizontal_->removeItem(0);
    EXPECT_EQ(horizontal_->getItem(0), copy);
    // Removal closes the gap: the copy moves from index 1 at x 100 to index 0 at x 0.
    EXPECT_EQ(copy->getPosition(), Vec2(0, 0));

    // Taken out by the node itself (the mini-game list does this with its template row).
    engine::RefPtr<Widget> row(horizontal_->getItem(1));
    // row holds a reference, so the widget outlives its removal and can be pushed back. The list
    // has to notice a removal made through the node: 6 + 1 - 1 - 1 leaves 5 items, and getIndex()
    // gives -1.
    row->removeFromParentAndCleanup(false);
    EXPECT_EQ(horizontal_->getItems().size(), 5u);
    EXPECT_EQ(horizontal_->getIndex(row.get()), -1);
    horizontal_->pushBackCustomItem(row.get());
    EXPECT_EQ(horizontal_->getIndex(row.get()), 5);

    horizontal_->removeAllItems();
    EXPECT_TRUE(horizontal_->getItems().empty());
    // With no items the inner container falls back to the view size, not to zero.
    EXPECT_EQ(horizontal_->getInnerContainerSize(), engine::Size(300, 100));
}

}  // namespace
