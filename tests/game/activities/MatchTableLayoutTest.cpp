// The contest's table at every supported frame shape: each plate of pancakes sits under the
// eater it feeds, and the player's small figure is drawn over its plate, not hidden behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Characters/RoleArmature.h"
#include "GUI/Game/Forms/MatchGameForm.h"
#include "engine/Director.h"
#include "engine/PaintProbe.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Helper.h"
#include "support/FrameShapes.h"
#include "support/GameFixture.h"

namespace {

using Shape = bdtest::FrameShape;

struct Seat {
    const char* figure;
    const char* plate;
};
const Seat SEATS[] = {{MatchGameForm::FIGURE_RIVAL_1, "Panel_Cake1"},
                      {MatchGameForm::FIGURE_PLAYER, "Panel_Cake2"},
                      {MatchGameForm::FIGURE_RIVAL_2, "Panel_Cake3"}};

// Points of the plate sampled for the drawing order (design points apart).
constexpr float SAMPLE_STEP = 4;

bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Index in `paints` of the topmost paint from `subtree`'s own drawing, or -1.
int topmostOf(const std::vector<engine::PaintProbe::Paint>& paints, const engine::Node* subtree) {
    int found = -1;
    for (size_t i = 0; i < paints.size(); ++i) {
        if (paints[i].alpha >= engine::PaintProbe::OPAQUE_ALPHA &&
            isInside(paints[i].node, subtree))
            found = static_cast<int>(i);
    }
    return found;
}

class MatchTableLayoutTest : public bdtest::GameFixture,
                             public ::testing::WithParamInterface<Shape> {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::GAME_SCENE)
            .onFrame(GetParam().width, GetParam().height)
            .named("match_table");
    }
    MatchGameForm* openContest() {
        // Past the ready and go signals, which pass over the table.
        return openScreen<MatchGameForm>(WINDOW_ID_MATCH_GAME, 7.0);
    }
};

TEST_P(MatchTableLayoutTest, EachPlateSitsUnderItsEaterInsideTheFrame) {
    MatchGameForm* form = openContest();
    ASSERT_NE(form, nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    float lastX = -1.0f;
    for (const Seat& seat : SEATS) {
        engine::Node* figure = engine::ui::Helper::seekNodeByName(form, seat.figure);
        engine::Node* plate = engine::ui::Helper::seekWidgetByName(form, seat.plate);
        ASSERT_NE(figure, nullptr) << seat.figure;
        ASSERT_NE(plate, nullptr) << seat.plate;
        const engine::Rect box = engine::headless::Harness::worldRectOf(plate);
        const engine::Vec2 feet = figure->getParent()->convertToWorldSpace(figure->getPosition());
        // The figure stands on the middle of its plate's width.
        EXPECT_NEAR(feet.x, box.getMidX(), box.size.width * 0.25f)
            << GetParam().name << ": " << seat.figure << " over " << seat.plate;
        EXPECT_GE(box.getMinX(), 0.0f) << GetParam().name << ": " << seat.plate;
        EXPECT_LE(box.getMaxX(), win.width) << GetParam().name << ": " << seat.plate;
        // Left to right: rival, player, rival.
        EXPECT_GT(box.getMidX(), lastX) << GetParam().name << ": " << seat.plate;
        lastX = box.getMidX();
    }
}

TEST_P(MatchTableLayoutTest, PlayerFigureIsDrawnOverItsPlate) {
    MatchGameForm* form = openContest();
    ASSERT_NE(form, nullptr);
    engine::Node* figure = form->getPlayerRole();
    engine::Node* plate = engine::ui::Helper::seekWidgetByName(form, "Panel_Cake2");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(plate, nullptr);
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Rect box = engine::headless::Harness::worldRectOf(plate);
    int shared = 0;
    int figureOver = 0;
    for (float x = box.getMinX(); x <= box.getMaxX(); x += SAMPLE_STEP) {
        for (float y = box.getMinY(); y <= box.getMaxY(); y += SAMPLE_STEP) {
            const auto paints = engine::PaintProbe::paintsAt(scene, engine::Vec2(x, y));
            const int figureAt = topmostOf(paints, figure);
            const int plateAt = topmostOf(paints, plate);
            if (figureAt < 0 || plateAt < 0)
                continue;
            ++shared;
            figureOver += figureAt > plateAt ? 1 : 0;
        }
    }
    // The figure stands in front of its stack, so it overlaps it somewhere...
    ASSERT_GT(shared, 0) << GetParam().name;
    // ...and is drawn after it wherever both paint.
    EXPECT_EQ(figureOver, shared) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchTableLayoutTest, ::testing::ValuesIn(bdtest::FRAME_SHAPES),
                         bdtest::frameShapeName);

}  // namespace
