// Choices a screen tells apart look different: each tab of a screen shows its own picture,
// so a player who cannot read still finds the list they want.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "GUI/Form/WindowId.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "support/GameFixture.h"

namespace {

struct TabSet {
    int window;
    std::vector<std::string> tabs;
};

const TabSet TAB_SETS[] = {
    {WINDOW_ID_ADD_ACCESSORY, {"Img_ItemBg_1", "Img_ItemBg_2", "Img_ItemBg_3"}},
    {WINDOW_ID_REWARD_SHOW, {"Img_ItemBg_1", "Img_ItemBg_2", "Img_ItemBg_3", "Img_ItemBg_4"}},
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChoicePicturesTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().from(bdtest::Start::GAME_SCENE).named("choices");
    }
};

}  // namespace

TEST_F(ChoicePicturesTest, EveryTabOfAScreenShowsItsOwnPicture) {
    for (const TabSet& set : TAB_SETS) {
        Form* form = openScreen<Form>(set.window, 1.0);
        ASSERT_NE(form, nullptr) << "window " << set.window;
        // Picture bytes -> the tab showing them: the generator writes no metadata, so two
        // files with the same bytes are the same picture under two names.
        std::map<std::string, std::string> shownBy;
        for (const std::string& name : set.tabs) {
            auto* tab = dynamic_cast<engine::ui::ImageView*>(
                engine::ui::Helper::seekWidgetByName(form, name));
            ASSERT_NE(tab, nullptr) << "window " << set.window << ": " << name;
            const std::string bytes = fileBytes(resDir() + "/" + tab->getTextureFile());
            ASSERT_FALSE(bytes.empty()) << "window " << set.window << ": " << name << " shows "
                                        << tab->getTextureFile() << ", which cannot be read";
            const auto [at, added] = shownBy.emplace(bytes, name);
            EXPECT_TRUE(added) << "window " << set.window << ": " << name << " looks like "
                               << at->second;
        }
    }
}
