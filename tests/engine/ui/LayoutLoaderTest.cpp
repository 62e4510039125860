// Layout loading: properties and defaults per kind, fresh trees per load, missing and damaged
// files, cloning, and the examples printed in engine/README.md.
#include "engine/LayoutLoader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/ActionTimeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/UniqueTestDir.h"

using engine::LayoutLoader;
using engine::Node;
using engine::StrictContent;
using engine::Vec2;
using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Loads layout files, from the fixture pack or written by the tests themselves, and checks the
// node trees, timelines and picture lists built from them. load() from the base fixture or
// LayoutLoader gives the root; Helper::seekWidgetByName and dynamic casts then reach the widgets,
// so a wrong kind shows up as null. StrictContent counts missing content and LogCapture holds the
// log lines, so a test can check both the result and the report. The loader remembers what it has
// read per path, so a file written by a test must be complete before its first load.
class LayoutLoaderTest : public uitest::UiTest {};

TEST_F(LayoutLoaderTest, ReadsPropertiesAndKindDefaults) {
    Node* root = load("clone.csb");
    ASSERT_NE(root, nullptr);
    auto* panel = dynamic_cast<engine::ui::Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "Panel_Template");
    EXPECT_EQ(panel->getTag(), 12);
    EXPECT_EQ(panel->getContentSize(), engine::Size(120, 80));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getScaleX(), 2);
    EXPECT_EQ(panel->getScaleY(), 3);
    EXPECT_EQ(panel->getOpacity(), 128);
    EXPECT_FALSE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled()) << "widgets cascade by default";
    EXPECT_EQ(panel->getLocalZOrder(), 4);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_FALSE(panel->isSwallowTouches());
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 150);

    Widget* icon = Helper::seekWidgetByName(root, "Img_Icon");
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "image views default to the centre";
    EXPECT_EQ(icon->getSizeMode(), Widget::SizeMode::CUSTOM) << "a given size is custom";
    EXPECT_FALSE(icon->isVisible());
    // The colour cascades into the children, the opacity does not (cascade off above).
    EXPECT_EQ(icon->getDisplayedColor(), engine::Color3B(200, 100, 50));
    // 255 only fits a cascade that is off: multiplied by the panel's 128, the icon would show
    // about half.
    EXPECT_EQ(icon->getDisplayedOpacity(), 255);

    auto* list =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(root, "ListView_Inner"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(list->getItems().size(), 3u);
    // The third item starts after two items and two margins. The clone test reads a margin of 5
    // from this list, so 90 is 80 of item width plus 2 x 5.
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(90, 0));

    auto* bar =
        dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(root, "LoadingBar_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), engine::ui::LoadingBar::Direction::RIGHT);
    // A percent above the range is clamped when set, so 130 reads back as 100.
    bar->setPercent(130);
    EXPECT_EQ(bar->getPercent(), 100);

    // A plain node is not a widget.
    EXPECT_NE(root->findNodeByName("Node_NotAWidget"), nullptr);
    // findNodeByName also reaches plain nodes, so the cast is what shows that this one is no
    // Widget.
    EXPECT_EQ(dynamic_cast<Widget*>(root->findNodeByName("Node_NotAWidget")), nullptr);
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(LayoutLoaderTest, EveryLoadIsAFreshTree) {
    Node* first = load("touch.csb");
    Node* second = load("touch.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Moves the button in one tree only. Were nodes shared between loads, the second tree would
    // report (1, 1) instead of the file's (650, 530).
    Helper::seekWidgetByName(first, "Btn_Drag")->setPosition(Vec2(1, 1));
    EXPECT_EQ(Helper::seekWidgetByName(second, "Btn_Drag")->getPosition(), Vec2(650, 530));
}

TEST_F(LayoutLoaderTest, MissingAndDamagedFilesGiveNullWithOneLine) {
    {
        // Each block has its own capture, so the second line count starts from zero and is not
        // mixed with the lines of the first block.
        engine::LogCapture logs;
        EXPECT_EQ(LayoutLoader::createNode("ui/UI_Nowhere.csb"), nullptr);
        EXPECT_EQ(LayoutLoader::createTimeline("ui/UI_Nowhere.csb"), nullptr);
        // Both calls ask for the same path, yet it counts as one missing entry and gives one log
        // line: the second request adds nothing.
        EXPECT_EQ(StrictContent::missingCount(), 1u);
        // An ASSERT, because the next line indexes the vector: without a line to read, the test
        // has to end here.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("ui/UI_Nowhere.csb"), std::string::npos);
    }
    {
        engine::LogCapture logs;
        EXPECT_EQ(LayoutLoader::createNode("damaged.csb"), nullptr);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find("damaged.csb"), std::string::npos);
    }
    // A lookup on a null root gives null too.
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "Btn_Any"), nullptr);
}

// The copy is compared with literal values or with its model, so a property that clone() fails to
// carry over shows up as a mismatch. clone() goes down the widget children and rebuilds the list
// items but drops plain nodes: a lookup of Node_NotAWidget succeeds in a loaded tree and gives
// null in the copy.
TEST_F(LayoutLoaderTest, CloneKeepsNamesPropertiesAndWidgetChildrenOnly) {
    Node* root = load("clone.csb");
    auto* model = dynamic_cast<engine::ui::Layout*>(root);
    ASSERT_NE(model, nullptr);
    // The cast checks that the copy has its model's kind; a copy made as a bare Widget would fail
    // here.
    auto* copy = dynamic_cast<engine::ui::Layout*>(model->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "Panel_Template");
    EXPECT_EQ(copy->getTag(), 12);
    EXPECT_EQ(copy->getContentSize(), model->getContentSize());
    EXPECT_EQ(copy->getPosition(), model->getPosition());
    EXPECT_EQ(copy->getAnchorPoint(), model->getAnchorPoint());
    EXPECT_EQ(copy->getScaleY(), 3);
    EXPECT_EQ(copy->getRotation(), 15);
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_EQ(copy->getColor(), engine::Color3B(200, 100, 50));
    EXPECT_FALSE(copy->isCascadeOpacityEnabled());
    EXPECT_EQ(copy->getLocalZOrder(), 4);
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isSwallowTouches());
    EXPECT_TRUE(copy->isClippingEnabled());
    EXPECT_EQ(copy->getBackGroundColor(), engine::Color3B(10, 20, 30));

    Widget* icon = Helper::seekWidgetByName(copy, "Img_Icon");
    ASSERT_NE(icon, nullptr);
    // The copy needs an icon of its own; if both trees held the same child, a change to one would
    // show in the other.
    EXPECT_NE(icon, Helper::seekWidgetByName(model, "Img_Icon"));
    EXPECT_EQ(icon->getTag(), 3);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getCustomSize(), engine::Size(30, 40));
    auto* text = dynamic_cast<engine::ui::Text*>(Helper::seekWidgetByName(copy, "Text_Count"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "x3");
    EXPECT_EQ(text->getFontSize(), 18);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 0, 0, 255));
    auto* atlas =
        dynamic_cast<engine::ui::TextAtlas*>(Helper::seekWidgetByName(copy, "TextAtlas_Count"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "12");
    // Two characters of 14 each make 28, the same width the loaded atlas has in the size mode
    // test.
    EXPECT_EQ(atlas->getContentSize(), engine::Size(28, 20));
    auto* bar =
        dynamic_cast<engine::ui::LoadingBar*>(Helper::seekWidgetByName(copy, "LoadingBar_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    auto* list =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(copy, "ListView_Inner"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    // Asking the list by index, not the tree by name, shows that the copied rows are registered as
    // list items in order and are not just children.
    EXPECT_EQ(list->getItem(1)->getName(), "Panel_B");
    EXPECT_EQ(list->getItemsMargin(), 5);
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    // Non-widget children stay behind.
    EXPECT_EQ(copy->findNodeByName("Node_NotAWidget"), nullptr);
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(LayoutLoaderTest, SizeModesFollowThePictureOrKeepTheCustomSize) {
    Node* root = load("clone.csb");
    Widget* icon = Helper::seekWidgetByName(root, "Img_Icon");
    auto* atlas =
        dynamic_cast<engine::ui::TextAtlas*>(Helper::seekWidgetByName(root, "TextAtlas_Count"));
    // Picture mode: the size follows the text and ignores a set size (kept as custom size).
    EXPECT_EQ(atlas->getSizeMode(), Widget::SizeMode::PICTURE);
    // In picture mode the set size goes to the custom size only; the content size stays at two
    // characters, 2 x 14 = 28.
    atlas->setContentSize(engine::Size(500, 500));
    EXPECT_EQ(atlas->getContentSize(), engine::Size(28, 20));
    EXPECT_EQ(atlas->getCustomSize(), engine::Size(500, 500));
    // A third character widens the content at once: 3 x 14 = 42. The stored 500 x 500 is untouched
    // by this, which the switch below relies on.
    atlas->setString("123");
    EXPECT_EQ(atlas->getContentSize(), engine::Size(42, 20));
    // Passing false leaves picture mode, and the size kept since setContentSize() takes effect
    // without being set again.
    atlas->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(atlas->getContentSize(), engine::Size(500, 500));
    // Custom mode keeps its size whatever it shows.
    icon->setContentSize(engine::Size(70, 10));
    EXPECT_EQ(icon->getContentSize(), engine::Size(70, 10));
}

// The examples of engine/README.md, taken from the file itself so that they cannot drift.
std::string readmeExample(const std::string& marker) {
    // The path is built from the source directory macro, so the test does not depend on the
    // directory it is run from. If the file does not open, the text stays empty and the function
    // returns an empty string.
    std::ifstream in(std::string(BD_SOURCE_DIR) + "/engine/README.md");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    size_t at = text.find("<!-- example: " + marker + " -->");
    if (at == std::string::npos)
        return "";
    // Searches from the marker on, so that a JSON block ahead of it is not taken.
    size_t start = text.find("```json\n", at);
    // The opening fence with its newline is 8 characters; starting after it keeps the search from
    // finding that fence again. With start at npos the sum wraps to 7, which find() accepts, and
    // the check below still catches it.
    size_t end = text.find("```", start + 8);
    if (start == std::string::npos || end == std::string::npos)
        return "";
    // With start 100 and end 160 this takes 52 characters from position 108: the text between the
    // fences, its last newline included.
    return text.substr(start + 8, end - start - 8);
}

TEST_F(LayoutLoaderTest, ReadmeExampleLoadsAndPlays) {
    std::string json = readmeExample("layout");
    ASSERT_FALSE(json.empty()) << "the README lost its layout example";
    std::string path = bdtest::uniqueTempPath("readme_example.csb");
    {
        // The inner scope closes the stream, so the whole text is written out before createNode()
        // reads the path.
        std::ofstream out(path);
        out << json;
    }
    engine::LogCapture logs;
    Node* root = engine::LayoutLoader::createNode(path);
    ASSERT_NE(root, nullptr);
    // The root joins the scene so that steps() below can advance the action run on it.
    scene_->addChild(root);
    Widget* button = Helper::seekWidgetByName(root, "Btn_Next");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 4);
    auto* list =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(root, "ListView_Items"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);

    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(path);
    ASSERT_NE(timeline, nullptr);
    std::vector<std::string> events;
    // Set before play() so that no event of the animation is missed. The static_cast has no check
    // at run time: it relies on the frames handed to this callback being EventFrames.
    timeline->setFrameEventCallFunc([&](engine::Frame* frame) {
        events.push_back(static_cast<engine::EventFrame*>(frame)->getEvent());
    });
    // With looping off the animation ends by itself, which the isPlaying() check needs; a loop
    // could also report OnHit more than once.
    timeline->play("aniHit", false);
    root->runAction(timeline);
    // The 40 steps have to run past the end of aniHit; a longer animation in the README would need
    // more of them.
    steps(40);
    EXPECT_EQ(events, std::vector<std::string>{"OnHit"});
    EXPECT_FALSE(timeline->isPlaying());
    // Only the pictures the example names (not in the fixture pack) may be missing.
    for (const StrictContent::Entry& entry : StrictContent::missingEntries()) {
        EXPECT_EQ(entry.kind, "file") << entry.name;
    }
    std::remove(path.c_str());
}

}  // namespace

namespace {

// The stream is closed when the function returns, so a caller can load the path straight away.
// Rewriting the path later has an effect only before the loader first reads it or after
// purgeCache().
std::string writeLayout(const std::string& name, const std::string& json) {
    std::string path = bdtest::uniqueTempPath(name);
    std::ofstream out(path);
    out << json;
    return path;
}

}  // namespace

// picturesOf() lists pictures in document order, follows nested project files and keeps the first
// mention of a picture. The layouts below hold a repeat within one button, a frame from a sheet, a
// nested file, a reference to the file itself and a path that does not exist, so these rules are
// checked together.
TEST_F(LayoutLoaderTest, PicturesOfListsEveryPictureFileOnceWithNestedLayouts) {
    const std::string inner = writeLayout("pictures_inner.csb", R"({"root": {"kind": "Node",
        "children": [{"kind": "Sprite", "image": "imgs/inner.png"},
                     {"kind": "ImageView", "image": "imgs/shared.png"}]}})");
    // Includes itself: listed once, no endless walk.
    const std::string outer = writeLayout("pictures_outer.csb", R"({"root": {"kind": "Panel",
        "bgImage": "imgs/panel.png", "children": [
        {"kind": "Button", "normal": "imgs/up.png", "pressed": "imgs/down.png",
         "disabled": "imgs/up.png"},
        {"kind": "ImageView", "imageType": "frame", "image": "frame_in_a_sheet.png"},
        {"kind": "ImageView", "image": "imgs/shared.png"},
        {"kind": "ProjectNode", "file": ")" + inner + R"("},
        {"kind": "ProjectNode", "file": "SELF"},
        {"kind": "ProjectNode", "file": "ui/nowhere.csb"},
        {"kind": "Text", "text": "not_a_picture.png"}]}})");
    std::string text;
    {
        std::ifstream in(outer);
        std::stringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    // The file's own path is known only once writeLayout() has returned it, so SELF is swapped in
    // afterwards. replace() takes the first match, which is the right one as long as the inner
    // path ahead of it does not contain SELF.
    text.replace(text.find("SELF"), 4, outer);
    {
        // Opening for output empties the file first, so the new text replaces the old. This has to
        // come before picturesOf(), as the loader reads a file once.
        std::ofstream out(outer);
        out << text;
    }
    engine::LogCapture logs;
    // up.png appears once although two button states use it. shared.png comes before inner.png
    // because the outer ImageView stands ahead of the nested file, whose own mention of it is
    // dropped. The sheet frame and the label text are left out, as neither names a picture file.
    const std::vector<std::string> expected = {"imgs/panel.png", "imgs/up.png", "imgs/down.png",
                                               "imgs/shared.png", "imgs/inner.png"};
    EXPECT_EQ(LayoutLoader::picturesOf(outer), expected);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(StrictContent::missingCount(), 0u) << "the build reports what is missing";
    // A missing top file gives an empty list and is not counted either, whereas createNode() on
    // such a path raises the count.
    EXPECT_TRUE(LayoutLoader::picturesOf("ui/UI_Nowhere.csb").empty());
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(LayoutLoaderTest, ADamagedFileIsLoggedOnceAndNotReadAgain) {
    // The JSON breaks off after the kind key, so it cannot be parsed although the file exists.
    const std::string path = writeLayout("damaged_once.csb", R"({"root": {"kind": )");
    engine::LogCapture logs;
    EXPECT_TRUE(LayoutLoader::picturesOf(path).empty());
    EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
    EXPECT_EQ(LayoutLoader::createTimeline(path), nullptr);
    // One line for three calls through three entry points: they share the memory of the failed
    // read.
    EXPECT_EQ(logs.lines().size(), 1u);
    // Mended on disk while the game runs: still remembered as damaged until the cache is
    // purged (files are read once).
    {
        std::ofstream out(path);
        out << R"({"root": {"kind": "Node"}})";
    }
    EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
    LayoutLoader::purgeCache();
    EXPECT_NE(LayoutLoader::createNode(path), nullptr);
    // The good load after the purge adds no line, so the count is still the one from the damage.
    EXPECT_EQ(logs.lines().size(), 1u);
}
