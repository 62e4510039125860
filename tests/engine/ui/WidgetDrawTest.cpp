// Widgets draw through their renderer nodes: panel backgrounds, clipping, loading-bar fill
// and the cascade of the widget's own opacity into its look.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "support/UniqueTestDir.h"

using engine::Color3B;
using engine::Color4B;
using engine::Renderer;
using engine::Size;
using engine::Vec2;
using engine::ui::Layout;

namespace {

class WidgetDrawTest : public uitest::UiTest {
  protected:
    // The pixel at design point (x, y) (y up) after drawing `node` into a 40 x 40 target.
    static Color4B pixelAt(engine::Node* node, int x, int y) {
        Renderer renderer(40, 40);
        renderer.setPixelView();
        renderer.drawNode(node);
        engine::Image* image = renderer.newImage();
        Color4B colour(0, 0, 0, 0);
        image->getPixel(x, 39 - y, colour);
        image->release();
        return colour;
    }

    static Layout* solidPanel(const Color3B& colour, const Size& size, const Vec2& position) {
        Layout* panel = Layout::create();
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(colour);
        panel->setContentSize(size);
        panel->setPosition(position);
        return panel;
    }
};

TEST_F(WidgetDrawTest, PanelBackgroundFollowsItsOpacityAndClipsChildren) {
    Layout* outer = solidPanel(Color3B(255, 0, 0), Size(20, 20), Vec2(0, 0));
    Layout* inner = solidPanel(Color3B(0, 0, 255), Size(20, 20), Vec2(10, 10));
    outer->addChild(inner);
    EXPECT_EQ(pixelAt(outer, 5, 5), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(outer, 15, 15), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAt(outer, 25, 25).a, 255) << "no clipping yet";
    outer->setClippingEnabled(true);
    EXPECT_EQ(pixelAt(outer, 25, 25).a, 0);
    EXPECT_EQ(pixelAt(outer, 15, 15), Color4B(0, 0, 255, 255));

    // Cascade off and opacity 0: the holder vanishes, its child stays.
    outer->setCascadeOpacityEnabled(false);
    outer->setOpacity(0);
    EXPECT_EQ(pixelAt(outer, 5, 5).a, 0);
    EXPECT_EQ(pixelAt(outer, 15, 15), Color4B(0, 0, 255, 255));
    // Cascade on: the child fades with it.
    outer->setCascadeOpacityEnabled(true);
    EXPECT_EQ(pixelAt(outer, 15, 15).a, 0);
}

TEST_F(WidgetDrawTest, LoadingBarShowsOnlyItsPercentFromItsStartEdge) {
    // A 20 x 10 green picture written for the test.
    std::vector<uint8_t> rgba(20 * 10 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 255;
        rgba[i + 3] = 255;
    }
    engine::Image* picture = new engine::Image();
    ASSERT_TRUE(picture->initWithRawData(rgba.data(), rgba.size(), 20, 10));
    std::string path = bdtest::uniqueTempPath("layouts_bar.png");
    ASSERT_TRUE(picture->saveToFile(path));
    picture->release();

    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create(path, 25);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(20, 10)) << "the size follows the picture";
    bar->setAnchorPoint(Vec2::ZERO);
    EXPECT_EQ(pixelAt(bar, 2, 5), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(bar, 8, 5).a, 0);
    bar->setDirection(engine::ui::LoadingBar::Direction::RIGHT);
    EXPECT_EQ(pixelAt(bar, 2, 5).a, 0);
    EXPECT_EQ(pixelAt(bar, 18, 5), Color4B(0, 255, 0, 255));
    bar->setPercent(100);
    EXPECT_EQ(pixelAt(bar, 2, 5), Color4B(0, 255, 0, 255));
    std::remove(path.c_str());
}

// A widget with one plain renderer, to read what the renderer shows.
class LookedAtWidget : public engine::ui::Widget {
  public:
    static LookedAtWidget* create() {
        auto* widget = engine::createAutoreleased<LookedAtWidget>();
        widget->look_ = engine::Node::create();
        widget->addRenderer(widget->look_);
        return widget;
    }
    engine::Node* look() const { return look_; }

  private:
    engine::Node* look_ = nullptr;  // held as a renderer
};

// Whatever changes the opacity and colour of widgets and their parents, in any order, each
// widget's look shows the widget's own displayed opacity and colour.
TEST_F(WidgetDrawTest, ALookAlwaysShowsItsWidgetsDisplayedOpacityAndColour) {
    std::mt19937 random(3);
    auto pick = [&random](int count) { return int(random() % unsigned(count)); };
    std::vector<LookedAtWidget*> widgets;
    for (int i = 0; i < 10; ++i) {
        widgets.push_back(LookedAtWidget::create());
        engine::Node* parent =
            i == 0 ? static_cast<engine::Node*>(scene_) : widgets[size_t(pick(i))];
        parent->addChild(widgets.back());
    }
    const uint8_t levels[] = {0, 90, 180, 255};
    const Color3B colours[] = {Color3B(255, 255, 255), Color3B(200, 40, 0), Color3B(3, 2, 1)};
    for (int change = 0; change < 300; ++change) {
        LookedAtWidget* widget = widgets[size_t(pick(int(widgets.size())))];
        switch (pick(4)) {
            case 0:
                widget->setOpacity(levels[pick(4)]);
                break;
            case 1:
                widget->setColor(colours[pick(3)]);
                break;
            case 2:
                widget->setCascadeOpacityEnabled(!widget->isCascadeOpacityEnabled());
                break;
            default:
                widget->setCascadeColorEnabled(!widget->isCascadeColorEnabled());
                break;
        }
        for (const LookedAtWidget* each : widgets) {
            ASSERT_EQ(each->look()->getDisplayedOpacity(), each->getDisplayedOpacity())
                << "change " << change;
            ASSERT_EQ(each->look()->getDisplayedColor(), each->getDisplayedColor())
                << "change " << change;
        }
    }
}

}  // namespace
