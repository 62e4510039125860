// The runner's kind questions keep answers per class: they must give what dynamic_cast
// gives for every class and every asked kind, in any order of asking, and find the first
// node of a kind in draw order.
#include "SceneQuery.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace {

class SceneQueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = engine::Scene::create();
        harness_.run(scene_);
    }

    engine::headless::Harness harness_;
    engine::Scene* scene_ = nullptr;
};

template <typename T>
void expectSameAsCast(const std::vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes) {
        EXPECT_EQ(SceneQuery::as<T>(node), dynamic_cast<T*>(node))
            << SceneQuery::kindOf(node) << " as " << typeid(T).name();
    }
}

TEST_F(SceneQueryTest, KindAnswersMatchDynamicCastInAnyOrder) {
    // Subclasses next to their bases, and a list view, which is a layout and a widget.
    std::vector<engine::Node*> nodes = {
        engine::Node::create(),          engine::ui::Layout::create(),
        engine::ui::ImageView::create(), engine::ui::ListView::create(),
        engine::ui::Button::create(),    engine::Sprite::create(),
        engine::ui::Widget::create(),    scene_,
    };
    for (engine::Node* node : nodes) {
        if (node != scene_)
            scene_->addChild(node);
    }
    // Forwards, backwards and twice: each kind's answers are kept apart from the others'.
    for (int round = 0; round < 2; ++round) {
        expectSameAsCast<engine::ui::Widget>(nodes);
        expectSameAsCast<engine::ui::Layout>(nodes);
        expectSameAsCast<engine::ui::ListView>(nodes);
        expectSameAsCast<engine::Scene>(nodes);
        std::vector<engine::Node*> reversed(nodes.rbegin(), nodes.rend());
        expectSameAsCast<engine::ui::Layout>(reversed);
        expectSameAsCast<engine::ui::Widget>(reversed);
        expectSameAsCast<engine::Sprite>(reversed);
    }
    EXPECT_EQ(SceneQuery::as<engine::ui::Widget>(nullptr), nullptr);
}

TEST_F(SceneQueryTest, FindOfTypeGivesTheFirstInDrawOrder) {
    auto* front = engine::ui::Layout::create();
    auto* back = engine::ui::Layout::create();
    auto* inner = engine::ui::ListView::create();
    scene_->addChild(front, 2);
    scene_->addChild(back, 1);
    back->addChild(inner);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Layout>(scene_), back);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::ListView>(scene_), inner);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Button>(scene_), nullptr);
    // Within one frame's walk the answers stay the same.
    SceneQuery::DrawOrderCache walkOnce;
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::ListView>(scene_), inner);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Layout>(front), front);
}

}  // namespace

// A search by type asks each class once: the first node of a kind is the first in draw
// order among all classes that are of that kind, whichever class is asked first, and a
// later frame's tree is searched anew.
TEST_F(SceneQueryTest, FindOfTypeWeighsEveryClassOfTheKindByDrawOrder) {
    // Draw order: sprite, image, list, layout, button.
    auto* sprite = engine::Sprite::create();
    auto* image = engine::ui::ImageView::create();
    auto* list = engine::ui::ListView::create();
    auto* layout = engine::ui::Layout::create();
    auto* button = engine::ui::Button::create();
    int z = 0;
    for (engine::Node* node : std::vector<engine::Node*>{button, layout, list, image, sprite})
        scene_->addChild(node, --z);
    auto expectFirsts = [&] {
        EXPECT_EQ(SceneQuery::findOfType<engine::ui::Widget>(scene_), image);
        EXPECT_EQ(SceneQuery::findOfType<engine::ui::Layout>(scene_), list);
        EXPECT_EQ(SceneQuery::findOfType<engine::ui::Button>(scene_), button);
        EXPECT_EQ(SceneQuery::findOfType<engine::Sprite>(scene_), sprite);
        EXPECT_EQ(SceneQuery::findOfType<engine::ui::ListView>(layout), nullptr);
    };
    expectFirsts();
    SceneQuery::DrawOrderCache walkOnce;
    expectFirsts();
    // The next frame: a layout drawn before the list, and a second button before the first.
    harness_.step();
    auto* earlyLayout = engine::ui::Layout::create();
    auto* earlyButton = engine::ui::Button::create();
    scene_->addChild(earlyLayout, -10);
    scene_->addChild(earlyButton, -11);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Layout>(scene_), earlyLayout);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Widget>(scene_), earlyButton);
    EXPECT_EQ(SceneQuery::findOfType<engine::ui::Button>(scene_), earlyButton);
}
