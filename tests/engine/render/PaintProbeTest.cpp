// The paint probe: which nodes paint a point, in the order the frame draws them, and what a
// player sees of a node at its centre.
#include <gtest/gtest.h>

#include <vector>

#include "engine/LayerColor.h"
#include "engine/PaintProbe.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {

class PaintProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = Scene::create();
        harness_.run(scene_);
    }

    // A square of colour with its bottom-left corner at (x, y).
    LayerColor* square(Node* parent, const char* name, float x, float y, float side,
                       uint8_t alpha = 255, int z = 0) {
        LayerColor* layer = LayerColor::create(Color4B(200, 60, 40, alpha), side, side);
        layer->setName(name);
        layer->setPosition(Vec2(x, y));
        parent->addChild(layer, z);
        return layer;
    }

    static std::vector<Node*> painters(Node* root, const Vec2& point) {
        std::vector<Node*> nodes;
        for (const PaintProbe::Paint& paint : PaintProbe::paintsAt(root, point))
            nodes.push_back(paint.node);
        return nodes;
    }

    headless::Harness harness_{Size(320, 240)};
    Scene* scene_ = nullptr;
};

TEST_F(PaintProbeTest, ListsThePaintersOfAPointInDrawingOrderWithTheirAlpha) {
    LayerColor* low = square(scene_, "low", 0, 0, 100);
    LayerColor* high = square(scene_, "high", 50, 50, 100, 100);
    LayerColor* elsewhere = square(scene_, "elsewhere", 200, 0, 50);

    std::vector<PaintProbe::Paint> paints = PaintProbe::paintsAt(scene_, Vec2(75, 75));
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].node, low);
    EXPECT_EQ(paints[0].alpha, 255);
    EXPECT_EQ(paints[1].node, high);
    EXPECT_NEAR(paints[1].alpha, 100, 1);
    EXPECT_EQ(painters(scene_, Vec2(25, 25)), std::vector<Node*>{low});
    EXPECT_EQ(painters(scene_, Vec2(225, 25)), std::vector<Node*>{elsewhere});
    EXPECT_TRUE(painters(scene_, Vec2(150, 200)).empty());
}

TEST_F(PaintProbeTest, FollowsTheZOrderAndTheNegativeZChildrenUnderTheirParent) {
    LayerColor* first = square(scene_, "first", 0, 0, 100);
    LayerColor* second = square(scene_, "second", 0, 0, 100);
    EXPECT_EQ(painters(scene_, Vec2(50, 50)), (std::vector<Node*>{first, second}));

    // Even an unchanged z-order puts the node on top of its equals.
    first->setLocalZOrder(0);
    EXPECT_EQ(painters(scene_, Vec2(50, 50)), (std::vector<Node*>{second, first}));

    LayerColor* under = square(second, "under", 0, 0, 100, 255, -1);
    EXPECT_EQ(painters(scene_, Vec2(50, 50)), (std::vector<Node*>{under, second, first}));
}

TEST_F(PaintProbeTest, ClippingAndHiddenNodesPaintNothingThere) {
    auto* panel = ui::Layout::create();
    panel->setContentSize(Size(50, 50));
    panel->setClippingEnabled(true);
    scene_->addChild(panel);
    LayerColor* clipped = square(panel, "clipped", 0, 0, 100);
    EXPECT_EQ(painters(scene_, Vec2(25, 25)), std::vector<Node*>{clipped});
    EXPECT_TRUE(painters(scene_, Vec2(75, 75)).empty());

    clipped->setVisible(false);
    EXPECT_TRUE(painters(scene_, Vec2(25, 25)).empty());
}

TEST_F(PaintProbeTest, SightTellsDrawnFromCoveredHiddenTransparentAndOffFrame) {
    using Sight = PaintProbe::Sight;
    LayerColor* button = square(scene_, "button", 0, 0, 60);
    // The button's own label over its centre is the button's.
    square(button, "label", 20, 20, 20);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::DRAWN);

    // A faint glow does not hide it; an opaque card does, and is named.
    square(scene_, "glow", 0, 0, 60, 60);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::DRAWN);
    LayerColor* card = square(scene_, "card", 10, 10, 40, 200);
    Sight covered = PaintProbe::sightOf(button);
    EXPECT_EQ(covered.state, Sight::COVERED);
    EXPECT_EQ(covered.cover, card);
    EXPECT_EQ(covered.centre, Vec2(30, 30));

    card->setOpacity(0);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::DRAWN);

    // A node painting nothing at its centre is not covered by what lies under it.
    auto* zone = ui::Layout::create();
    zone->setContentSize(Size(60, 60));
    scene_->addChild(zone);
    EXPECT_EQ(PaintProbe::sightOf(zone).state, Sight::DRAWN);
    zone->setLocalZOrder(-1);
    // The topmost opaque paint over it: the button's label.
    EXPECT_EQ(PaintProbe::sightOf(zone).cover->getName(), "label");
    button->setCascadeOpacityEnabled(true);
    button->setOpacity(0);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::TRANSPARENT);
    // A see-through holder whose child still shows at its centre is seen through the child.
    button->setCascadeOpacityEnabled(false);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::DRAWN);
    button->setOpacity(255);
    scene_->setVisible(false);
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::HIDDEN);
    scene_->setVisible(true);
    button->setPosition(Vec2(400, 0));
    EXPECT_EQ(PaintProbe::sightOf(button).state, Sight::OFF_FRAME);
}

}  // namespace
