// Launch: the design canvas and screen globals per frame shape, the first-launch defaults,
// the keys re-armed on every launch, and the start-up loading screen.
#include <algorithm>

#include "Entity/ConfigDataCenter.h"
#include "Entity/JsonReader.h"
#include "FrameFixture.h"
#include "Framework/ScreenGlobals.h"
#include "GUI/Game/Forms/HomeForm.h"
#include "GUI/Game/Forms/LoadingForm.h"
#include "Services/SaveManage.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace {

struct FrameCase {
    float frameW, frameH;
    float designW, designH;
    float scaleX, scaleY;
    float destinyX, destinyY;
};

class AppDelegateTest : public FrameFixture {};

}  // namespace

TEST_F(AppDelegateTest, DesignCanvasKeepsTheScreenAspectAndContainsTheLayoutBase) {
    const FrameCase cases[] = {
        // 2:1 phone: the width grows.
        {2160, 1080, 1280, 640, 1280.0f / 960, 1, 1.6875f, 1.6875f},
        // 4:3 tablet: the height grows.
        {2048, 1536, 960, 720, 1, 1.125f, 2048.0f / 960, 1536.0f / 720},
        // Exactly 3:2 takes the height branch and changes nothing.
        {1500, 1000, 960, 640, 1, 1, 1.5625f, 1.5625f},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        ASSERT_NE(launch(engine::Size(c.frameW, c.frameH)), nullptr);
        EXPECT_FLOAT_EQ(GAME_DEFAULT_W, c.designW);
        EXPECT_FLOAT_EQ(GAME_DEFAULT_H, c.designH);
        EXPECT_FLOAT_EQ(GAME_SCALE_X, c.scaleX);
        EXPECT_FLOAT_EQ(GAME_SCALE_Y, c.scaleY);
        EXPECT_FLOAT_EQ(GAME_DESTINY_X, c.destinyX);
        EXPECT_FLOAT_EQ(GAME_DESTINY_Y, c.destinyY);
        engine::Size window = engine::Director::getInstance()->getWinSize();
        EXPECT_FLOAT_EQ(window.width, c.designW);
        EXPECT_FLOAT_EQ(window.height, c.designH);
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    }
}

TEST_F(AppDelegateTest, FirstLaunchStartsDayOneAndLaterLaunchesKeepTheDay) {
    SaveManage* save = SaveManage::instance();
    ASSERT_NE(launch(), nullptr);
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);

    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 6);
    ASSERT_NE(launch(), nullptr);
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 6);
}

// A first-install flag that cannot be read (stored under another type, or lost) must not
// put a child's progress back to day 1.
TEST_F(AppDelegateTest, AnUnreadableFirstInstallFlagKeepsTheStoredDay) {
    SaveManage* save = SaveManage::instance();
    ASSERT_NE(launch(), nullptr);
    save->setIntSave(SAVE_ID_INT_GAME_DAYS, 7);
    engine::UserDefault::getInstance()->setStringForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", "yes");
    ASSERT_NE(launch(), nullptr);
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 7);
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
}

TEST_F(AppDelegateTest, HintAndRateKeysAreReArmedOnEveryLaunch) {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    for (int run = 0; run < 2; ++run) {
        defaults->setBoolForKey("shou", false);
        defaults->setBoolForKey("rateclose", true);
        ASSERT_NE(launch(), nullptr);
        EXPECT_TRUE(defaults->getBoolForKey("shou", false));
        EXPECT_FALSE(defaults->getBoolForKey("rateclose", true));
    }
}

TEST_F(AppDelegateTest, SeedOptionReplaysTheSharedRandomSequence) {
    ASSERT_NE(launch(), nullptr);
    long first = engine::Random::nextInt();
    ASSERT_NE(launch(), nullptr);
    EXPECT_EQ(engine::Random::nextInt(), first);
}

TEST_F(AppDelegateTest, StartUpShowsOnlyTheWhiteCardForFourSecondsThenHome) {
    ASSERT_NE(launch(), nullptr);
    engine::headless::Harness& h = harness();
    ASSERT_NE(UIManager::findForm(WINDOW_ID_LOADING), nullptr);
    ASSERT_TRUE(h.isVisible("Layer_WhiteCard"));
    // The card covers the whole window above the layout.
    engine::Rect card = h.worldRect("Layer_WhiteCard");
    engine::Size window = h.director()->getWinSize();
    EXPECT_FLOAT_EQ(card.size.width, window.width);
    EXPECT_FLOAT_EQ(card.size.height, window.height);

    h.advance(3.9);
    EXPECT_NE(UIManager::findForm(WINDOW_ID_LOADING), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_HOME), nullptr);

    h.advance(0.2);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_LOADING), nullptr);
    Form* home = UIManager::findForm(WINDOW_ID_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getParent(), h.runningScene());
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u)
        << engine::StrictContent::describe(engine::StrictContent::missingEntries().front());
}

// The tables are read while the start-up screen shows, spread over its frames, so that no
// screen pays for their first read when it opens.
TEST_F(AppDelegateTest, TheTablesAreReadBehindTheStartUpScreenAFewAFrame) {
    JsonReader* reader = JsonReader::instance();
    reader->purgeAll();
    ASSERT_NE(launch(), nullptr);
    engine::headless::Harness& h = harness();
    size_t mostInOneFrame = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const size_t before = reader->cachedCount();
        h.step();
        mostInOneFrame = std::max(mostInOneFrame, reader->cachedCount() - before);
    }
    ASSERT_NE(UIManager::findForm(WINDOW_ID_LOADING), nullptr);
    for (const std::string& table : ConfigDataCenter::allTablePaths())
        EXPECT_NE(reader->serialOf(table), 0u) << table;
    // Spread over the frames: none reads half of them (one may pull in those it refers to).
    EXPECT_LT(mostInOneFrame, ConfigDataCenter::allTablePaths().size() / 2);
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    AppDelegate* app = launch();
    ASSERT_NE(app, nullptr);
    app->applicationDidEnterBackground();
    harness().advance(10);
    // Time stood still for the loading screen.
    EXPECT_NE(UIManager::findForm(WINDOW_ID_LOADING), nullptr);
    app->applicationWillEnterForeground();
    harness().advance(4.1);
    EXPECT_NE(UIManager::findForm(WINDOW_ID_HOME), nullptr);
}
