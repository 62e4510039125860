// The press-and-hold arrows of the stations' lists, held through touches: the list moves
// along its axis while an arrow is held, stops at its ends, and the arrow it moved towards
// hides there while the other one shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUI/Game/Forms/ListArrows.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using engine::Vec2;
using engine::ui::Widget;
using Axis = ListArrows::Axis;

namespace {

constexpr float VIEW_POINTS = 100;
constexpr float ITEM_POINTS = 60;
constexpr int ITEM_COUNT = 5;
// Long enough for the whole overflow (200 points at 4 points a frame).
constexpr double HOLD_SECONDS = 1.5;

class ListArrowsTest : public ::testing::TestWithParam<Axis> {
  protected:
    void SetUp() override {
        // The arrows' button sound is looked up in the content pack's sound table.
        engine::FileUtils::getInstance()->addSearchPath(std::string(BD_SOURCE_DIR) + "/res", true);
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(960, 640));
        engine::Scene* scene = engine::Scene::create();
        harness_->run(scene);

        list_ = engine::ui::ListView::create();
        list_->setDirection(vertical() ? engine::ui::ScrollView::Direction::VERTICAL
                                       : engine::ui::ScrollView::Direction::HORIZONTAL);
        list_->setContentSize(engine::Size(VIEW_POINTS, VIEW_POINTS));
        list_->setPosition(Vec2(400, 300));
        for (int i = 0; i < ITEM_COUNT; ++i) {
            auto* item = engine::ui::Layout::create();
            item->setContentSize(engine::Size(ITEM_POINTS, ITEM_POINTS));
            list_->pushBackCustomItem(item);
        }
        list_->doLayout();
        scene->addChild(list_);

        // Wired as a station wires its two arrows: the start one steps back, the end one on.
        float towardsEnd = vertical() ? -ListArrows::STEP_POINTS : ListArrows::STEP_POINTS;
        startArrow_ = makeArrow(scene, Vec2(100, 100), -towardsEnd);
        endArrow_ = makeArrow(scene, Vec2(700, 100), towardsEnd);
        harness_->step();
    }

    bool vertical() const { return GetParam() == Axis::VERTICAL; }

    Widget* makeArrow(engine::Scene* scene, const Vec2& at, float stepPoints) {
        auto* arrow = engine::ui::Layout::create();
        arrow->setContentSize(engine::Size(80, 80));
        arrow->setPosition(at);
        arrow->setTouchEnabled(true);
        arrow->addTouchEventListener(
            [this, scene, stepPoints](engine::Ref*, Widget::TouchEventType type) {
                ListArrows::holdToScroll(scene, type, "scroll", [this, stepPoints](float) {
                    ListArrows::step(list_, GetParam(), stepPoints, startArrow_, endArrow_);
                });
            });
        scene->addChild(arrow);
        return arrow;
    }

    void hold(Widget* arrow, double seconds) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(arrow);
        Vec2 center(rect.getMidX(), rect.getMidY());
        harness_->press(center);
        harness_->advance(seconds);
        harness_->release(center);
        harness_->step();
    }

    // How far the list has moved from its start, in points along its axis.
    float travelled() const {
        const Vec2& at = list_->getInnerContainerPosition();
        float startY = VIEW_POINTS - ITEM_COUNT * ITEM_POINTS;
        return vertical() ? at.y - startY : -at.x;
    }

    std::unique_ptr<engine::headless::Harness> harness_;
    engine::ui::ListView* list_ = nullptr;
    Widget* startArrow_ = nullptr;
    Widget* endArrow_ = nullptr;
};

}  // namespace

TEST_P(ListArrowsTest, HoldingAnArrowRunsTheListToItsEndAndSwapsTheArrows) {
    const float overflow = ITEM_COUNT * ITEM_POINTS - VIEW_POINTS;
    ASSERT_FLOAT_EQ(travelled(), 0);

    // A short hold moves the list part of the way; both arrows stay.
    hold(endArrow_, 0.2);
    EXPECT_GT(travelled(), 0);
    EXPECT_LT(travelled(), overflow);
    EXPECT_TRUE(startArrow_->isVisible());
    EXPECT_TRUE(endArrow_->isVisible());

    hold(endArrow_, HOLD_SECONDS);
    EXPECT_FLOAT_EQ(travelled(), overflow);
    EXPECT_FALSE(endArrow_->isVisible());
    EXPECT_TRUE(startArrow_->isVisible());

    // Released, the list stays where it was left.
    harness_->advance(0.5);
    EXPECT_FLOAT_EQ(travelled(), overflow);

    hold(startArrow_, HOLD_SECONDS);
    EXPECT_FLOAT_EQ(travelled(), 0);
    EXPECT_FALSE(startArrow_->isVisible());
    EXPECT_TRUE(endArrow_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothAxes, ListArrowsTest,
                         ::testing::Values(Axis::HORIZONTAL, Axis::VERTICAL),
                         [](const ::testing::TestParamInfo<Axis>& info) {
                             return info.param == Axis::VERTICAL ? "Vertical" : "Horizontal";
                         });
