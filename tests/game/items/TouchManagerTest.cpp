// The touch manager under the virtual clock: click timing, double clicks, presses,
// strokes, taps beside the owner, and touches left to the widgets below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Input/CTouchManager.h"
#include "Input/SampleGestures.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Layout.h"
#include "support/GameFixture.h"

using engine::Vec2;

namespace {

struct Report {
    std::string type;  // "click" or "gesture"
    int kind;
    Vec2 location;
};

class TouchManagerTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(960, 640)
            .named("touch")
            .withOwnSearchPaths();
    }
    void SetUp() override {
        bdtest::GameFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        // A swallowing widget under the owner, like a station's button.
        below_ = engine::ui::Layout::create();
        below_->setContentSize(engine::Size(960, 640));
        below_->setTouchEnabled(true);
        below_->addTouchEventListener(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                belowEvents_.push_back(static_cast<int>(type));
            });
        scene->addChild(below_);
        owner_ = engine::Node::create();
        owner_->setContentSize(engine::Size(100, 100));
        owner_->setPosition(Vec2(400, 300));
        scene->addChild(owner_);
        manager_ = CTouchManager::create(
            owner_,
            [this](int kind, const Vec2& location) {
                reports_.push_back({"click", kind, location});
            },
            [this](int kind) {
                reports_.push_back({"gesture", kind, Vec2()});
            });
        ASSERT_NE(manager_, nullptr);
        owner_->addChild(manager_);
        manager_->addTouchCallback();
        harness_->run(scene);
    }

    engine::Director* director() const { return engine::Director::getInstance(); }
    // The finger goes down now (delivered at the next frame).
    void press(const Vec2& point) { harness_->press(point); }
    void move(const Vec2& point) { harness_->move(point); }
    // The finger lifts exactly `seconds` after the last delivered input.
    void releaseAfter(double seconds, const Vec2& point) {
        director()->queueTouchEnded(0, point);
        harness_->step(static_cast<float>(seconds));
    }
    void tap(const Vec2& point) {
        press(point);
        releaseAfter(0.05, point);
    }
    void strokeDown(const Vec2& from, float length, double seconds) {
        press(from);
        for (int i = 1; i <= 10; ++i) {
            director()->queueTouchMoved(0, from + Vec2(0, -length * i / 10.0f));
            harness_->step(static_cast<float>(seconds / 11));
        }
        releaseAfter(seconds / 11, from + Vec2(0, -length));
    }

    engine::ui::Layout* below_ = nullptr;
    engine::Node* owner_ = nullptr;
    CTouchManager* manager_ = nullptr;
    std::vector<Report> reports_;
    std::vector<int> belowEvents_;
    const Vec2 inside_{450, 350};
    const Vec2 outside_{100, 100};
};

TEST_F(TouchManagerTest, TwoQuickTapsGiveOneDoubleClickAndNoClick) {
    tap(inside_);
    harness_->advance(0.05);
    tap(inside_);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].type, "click");
    EXPECT_EQ(reports_[0].kind, 1);
    harness_->advance(1.0);
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(manager_->isClickPending());
}

TEST_F(TouchManagerTest, OneTapGivesAClickTwoTenthsOfASecondAfterLifting) {
    tap(inside_);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(manager_->isClickPending());
    harness_->advance(0.18);
    EXPECT_TRUE(reports_.empty());
    harness_->advance(0.03);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].type, "click");
    EXPECT_EQ(reports_[0].kind, 0);
    // View coordinates: y from the top of the 640-point window.
    EXPECT_EQ(reports_[0].location, Vec2(450, 640 - 350));
    harness_->advance(1.0);
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(TouchManagerTest, AStillPressOf200MillisecondsIsAClickAtOnceAnd199IsATap) {
    struct Case {
        double seconds;
        bool clickAtOnce;
    } cases[] = {{0.199, false}, {0.200, true}, {0.5, true}};
    for (const Case& c : cases) {
        reports_.clear();
        press(inside_);
        releaseAfter(c.seconds, inside_);
        EXPECT_EQ(reports_.size(), c.clickAtOnce ? 1u : 0u) << c.seconds;
        harness_->advance(0.3);
        // A tap still clicks, after its wait.
        ASSERT_EQ(reports_.size(), 1u) << c.seconds;
        EXPECT_EQ(reports_[0].kind, 0);
    }
}

TEST_F(TouchManagerTest, StrokesAreReportedWhenTheFingerLifts) {
    strokeDown(Vec2(500, 500), 300, 0.4);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].type, "gesture");
    EXPECT_EQ(reports_[0].kind, 2);
    EXPECT_TRUE(manager_->getStrokePoints().empty());
}

TEST_F(TouchManagerTest, AWeakStrokeIsReportedAsUnknown) {
    // A "W" matches no template well.
    const Vec2 zigzag[] = {{100, 540}, {150, 340}, {200, 490}, {250, 340}, {300, 540}};
    FingerRecognizer::Path2D view;
    for (const Vec2& p : zigzag) {
        view.emplace_back(p.x, 640 - p.y);
    }
    ASSERT_LE(manager_->getRecognizer().recognize(view).score, 0.5);

    harness_->logs().clear();
    press(zigzag[0]);
    for (const Vec2& p : zigzag) {
        move(p);
    }
    releaseAfter(0.25, zigzag[4]);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].type, "gesture");
    EXPECT_EQ(reports_[0].kind, 34);
    EXPECT_TRUE(harness_->logs().containsFragment("gesture score = "));
}

TEST_F(TouchManagerTest, AStrokeDuringAPendingClickIsReportedAtOnceAndTheClickStillComes) {
    press(inside_);
    // The tap ends and the stroke starts in the same frame.
    director()->queueTouchEnded(0, inside_);
    director()->queueTouchBegan(0, Vec2(500, 500));
    harness_->step(0.02f);
    ASSERT_TRUE(manager_->isClickPending());
    for (int i = 1; i <= 8; ++i) {
        director()->queueTouchMoved(0, Vec2(500, 500 - 30.0f * i));
        harness_->step(0.02f);
    }
    EXPECT_TRUE(reports_.empty());
    // Lifts in the frame the click's wait runs out: the stroke comes first.
    releaseAfter(0.045, Vec2(500, 240));
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].type, "gesture");
    EXPECT_EQ(reports_[0].kind, 2);
    EXPECT_EQ(reports_[1].type, "click");
    EXPECT_EQ(reports_[1].kind, 0);
    EXPECT_EQ(reports_[1].location, Vec2(500, 640 - 240));
}

TEST_F(TouchManagerTest, AClickFiringWhileAStrokeIsDrawnLeavesTheStrokeWhole) {
    tap(inside_);
    // A circle drawn slowly: the pending click fires half-way through it.
    FingerRecognizer::Path2D circle = FingerRecognizer::SampleGestures::getGestureCircle();
    auto toDesign = [](const FingerRecognizer::Point2D& p) {
        return Vec2(static_cast<float>(p.x) * 2, 640 - static_cast<float>(p.y) * 2);
    };
    press(toDesign(circle[0]));
    for (const auto& point : circle) {
        move(toDesign(point));
    }
    releaseAfter(0.02, toDesign(circle.back()));
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].type, "click");
    EXPECT_EQ(reports_[1].type, "gesture");
    EXPECT_EQ(reports_[1].kind, 14);
}

TEST_F(TouchManagerTest, TouchesAreNeverSwallowed) {
    tap(inside_);
    harness_->advance(0.3);
    EXPECT_EQ(reports_.size(), 1u);
    // The widget below saw the whole touch: began, then ended.
    EXPECT_EQ(belowEvents_, (std::vector<int>{0, 2}));
}

TEST_F(TouchManagerTest, AShortTapBesideTheOwnerReportsNothing) {
    // After a stroke the last input kind is a line: a tap elsewhere must not repeat it.
    strokeDown(Vec2(500, 500), 300, 0.4);
    ASSERT_EQ(reports_.size(), 1u);
    tap(outside_);
    harness_->advance(0.5);
    EXPECT_EQ(reports_.size(), 1u);

    // Nor does it disturb a click waiting for its second tap.
    reports_.clear();
    tap(inside_);
    tap(outside_);
    harness_->advance(0.3);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].kind, 0);
}

TEST_F(TouchManagerTest, DurationsComeFromTheMonotonicClock) {
    // The wall clock jumps by a day during a short tap: it stays a tap.
    press(inside_);
    engine::Clock::setWallSeconds(engine::Clock::wallSeconds() + 86400);
    releaseAfter(0.05, inside_);
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(manager_->isClickPending());
    harness_->advance(0.3);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].kind, 0);

    // And back by a day during a long press: it stays a press.
    reports_.clear();
    press(inside_);
    engine::Clock::setWallSeconds(engine::Clock::wallSeconds() - 86400);
    releaseAfter(0.3, inside_);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].kind, 0);
}

TEST_F(TouchManagerTest, ListeningStartsOnceAndStopsQuietly) {
    manager_->addTouchCallback();
    tap(inside_);
    harness_->advance(0.3);
    EXPECT_EQ(reports_.size(), 1u);

    manager_->removeTouchCallback();
    EXPECT_FALSE(manager_->isListening());
    manager_->removeTouchCallback();
    tap(inside_);
    harness_->advance(0.3);
    EXPECT_EQ(reports_.size(), 1u);

    manager_->addTouchCallback();
    tap(inside_);
    harness_->advance(0.3);
    EXPECT_EQ(reports_.size(), 2u);
}

TEST_F(TouchManagerTest, ACancelledTouchReportsNothingAndDropsTheWaitingClick) {
    tap(inside_);
    press(inside_);
    harness_->cancel();
    harness_->advance(0.5);
    EXPECT_TRUE(reports_.empty());
    EXPECT_FALSE(manager_->isClickPending());
    EXPECT_FALSE(manager_->getEffectHolder()->isVisible());
    EXPECT_EQ(manager_->getEffectHolder()->getChildrenCount(), 0u);
}

}  // namespace
