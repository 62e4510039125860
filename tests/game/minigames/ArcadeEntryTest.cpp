// Both games open from the arcade's list through their preview, as the player reaches them.
#include <string>

#include "MiniGameFixture.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniGamePreview.h"
#include "engine/UserDefault.h"

namespace {

// Taps through the arcade as a player would, from a row of the list to the preview and on into the
// running game, once for each of two games. Each round pushes a new list scene, and the row's name
// decides which preview index and which game layer are expected.
class ArcadeEntryTest : public ArcadeGameFixture {};

}  // namespace

TEST_F(ArcadeEntryTest, TheListOpensFindTheCatAndFishingThroughTheirPreviews) {
    for (const char* item : {"Item_2", "Item_3"}) {
        SCOPED_TRACE(item);
        push(&MiniGame::createScene);
        ASSERT_TRUE(harness().tap(item));
        harness().step();
        auto* preview = findLayer<MiniGamePreview>();
        ASSERT_NE(preview, nullptr);
        bool cat = std::string(item) == "Item_2";
        EXPECT_EQ(preview->getGameIndex(), cat ? MINI_GAME_INDEX_FINDCAT : MINI_GAME_INDEX_FISHING);
        ASSERT_TRUE(harness().tap("Button_Start"));
        harness().step();
        if (cat)
            EXPECT_NE(findLayer<MiniFindCatScene>(), nullptr);
        else
            EXPECT_NE(findLayer<MiniFishingScene>(), nullptr);
        // The fallback is false, so only a stored true can pass.
        EXPECT_TRUE(
            engine::UserDefault::getInstance()->getBoolForKey(MiniGame::HAS_RUN_KEY, false));
        harness().advance(3.0);
    }
}
