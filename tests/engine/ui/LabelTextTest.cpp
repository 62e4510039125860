// Setting a label's text through the ui helper, whichever label kind a layout uses.
#include "UiTestSupport.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

using engine::ui::Helper;

namespace {

class LabelTextTest : public uitest::UiTest {};

}  // namespace

TEST_F(LabelTextTest, EveryLabelKindTakesTheTextAndOtherNodesAreLeftAlone) {
    auto* plain = engine::ui::Text::create();
    auto* atlas = engine::ui::TextAtlas::create();
    auto* bitmap = engine::ui::TextBMFont::create();
    // An image where the layout should have had a label.
    auto* image = engine::ui::ImageView::create();
    for (engine::Node* node : std::vector<engine::Node*>{plain, atlas, bitmap, image})
        scene_->addChild(node);

    EXPECT_TRUE(Helper::setLabelText(plain, "12"));
    EXPECT_TRUE(Helper::setLabelText(atlas, "34"));
    EXPECT_TRUE(Helper::setLabelText(bitmap, "56"));
    EXPECT_EQ(plain->getString(), "12");
    EXPECT_EQ(atlas->getString(), "34");
    EXPECT_EQ(bitmap->getString(), "56");
    EXPECT_FALSE(Helper::setLabelText(image, "78"));
    EXPECT_FALSE(Helper::setLabelText(nullptr, "78"));
}
