// A station's pictures are decoded behind its loading screen, a share per frame: when the
// loading screen ends every picture of the station's layout is ready, and building the
// station decodes only small pictures, less together than one background.
#include <string>

#include "ActivityFixture.h"
#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Game/Forms/CutBreadForm.h"
#include "GUI/Game/Forms/GameSceneLoadingForm.h"
#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Game/Forms/SelectPackBoxForm.h"
#include "GUI/Game/Forms/SelectSnackForm.h"
#include "engine/LayoutLoader.h"
#include "engine/TextureCache.h"

namespace {

struct Station {
    WINDOW_ID id;
    const char* name;
    const char* layout;
};

class StationOpeningTest : public ActivityFixture {};

}  // namespace

TEST_F(StationOpeningTest, AStationsPicturesAreDecodedBehindItsLoadingScreen) {
    const Station stations[] = {
        {WINDOW_ID_GET_MATERIAL, "get material", GetMaterialForm::LAYOUT_FILE},
        {WINDOW_ID_ADD_MATERIAL, "add material", AddMaterialForm::LAYOUT_FILE},
        {WINDOW_ID_BAKE_BREAD, "bake bread", BakeBreadForm::LAYOUT_FILE},
        {WINDOW_ID_CUT_BREAD, "cut bread", CutBreadForm::LAYOUT_FILE},
        {WINDOW_ID_COOKING_MEAT, "cooking meat", CookingMeatForm::LAYOUT_FILE},
        {WINDOW_ID_ADD_ACCESSORY, "add accessory", AddAccessoryForm::LAYOUT_FILE},
        {WINDOW_ID_SELECT_PACK_BOX, "pack box", SelectPackBoxForm::LAYOUT_FILE},
        {WINDOW_ID_SELECT_SNACK, "snack", SelectSnackForm::LAYOUT_FILE},
    };
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const Station& station : stations) {
        // Nothing kept from an earlier station or test: every picture must be decoded.
        cache->removeReleasedTextures();
        scene_->showWinForm(station.id);
        EXPECT_GT(cache->getPrefetchCount(), 0u) << station.name;
        // Up to the last frame of the loading screen.
        harness().advance(engine::headless::Harness::FRAME_SECONDS *
                          double(GameSceneLoadingForm::SHOW_SECONDS * 60 - 2));
        ASSERT_NE(dynamic_cast<GameSceneLoadingForm*>(scene_->getStageForm()), nullptr)
            << station.name;
        EXPECT_EQ(cache->getPrefetchCount(), 0u) << station.name;
        const std::vector<std::string> pictures = engine::LayoutLoader::picturesOf(station.layout);
        EXPECT_FALSE(pictures.empty()) << station.name;
        for (const std::string& picture : pictures) {
            EXPECT_TRUE(cache->isKept(picture) || cache->getTextureForKey(picture))
                << station.name << ": " << picture << " is not ready";
        }

        const uint64_t decoded = cache->getDecodedOnUseBytes();
        harness().advance(0.5);
        Form* built = scene_->getStageForm();
        ASSERT_NE(built, nullptr) << station.name;
        EXPECT_EQ(built->getWindowId(), station.id) << station.name;
        // What the station sets from its tables (a few small item pictures) is decoded as
        // it is built: less together than one 1280 x 720 background.
        EXPECT_LT(cache->getDecodedOnUseBytes() - decoded, uint64_t(1280 * 720 * 4))
            << station.name;
        EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << station.name;
    }
}
