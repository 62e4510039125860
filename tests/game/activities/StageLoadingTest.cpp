// The loading screen between two stages and the host's native advert: the advert is asked
// for in the top half of the screen only when the host has one loaded, and goes with the
// loading screen.
#include "ActivityFixture.h"
#include "GUI/Game/Forms/GameSceneLoadingForm.h"

namespace {

class StageLoadingTest : public ActivityFixture {
  protected:
    // Asks the scene for a stage and returns the host calls of its first frame.
    std::vector<std::string> callsOfLoadingStart() {
        takeHostCalls();
        scene_->showWinForm(WINDOW_ID_PREPARE_MATCH);
        harness().step();
        return takeHostCalls();
    }
};

}  // namespace

TEST_F(StageLoadingTest, ANativeAdvertTakesTheTopHalfBesideTheShrunkenSkeleton) {
    answerHost("isNativeLoadedLoading", "true");
    std::vector<std::string> calls = callsOfLoadingStart();
    auto* loading = dynamic_cast<GameSceneLoadingForm*>(scene_->getStageForm());
    ASSERT_NE(loading, nullptr);
    // The top half of the 1920 x 1080 screen in pixels; the host chooses x and width.
    EXPECT_EQ(callsOf(calls, "showNativeAdWithRect"),
              std::vector<std::string>{"showNativeAdWithRect (IIIII)V -1 540 -1 540 0"})
        << ::testing::PrintToString(calls);
    EXPECT_TRUE(callsOf(calls, "showNativeAdWithMessageRect").empty());
    engine::Node* holder = engine::ui::Helper::seekNodeByName(loading, "Img_Bg_Loading");
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->getScale(), 0.7f);

    // The advert leaves with the loading screen.
    harness().advance(LOADING_SECONDS);
    EXPECT_NE(dynamic_cast<GameSceneLoadingForm*>(scene_->getStageForm()), loading);
    EXPECT_EQ(callsOf(takeHostCalls(), "hideNativeAd").size(), 1u);
}

TEST_F(StageLoadingTest, WithoutALoadedAdvertNoneIsAskedFor) {
    std::vector<std::string> calls = callsOfLoadingStart();
    ASSERT_NE(dynamic_cast<GameSceneLoadingForm*>(scene_->getStageForm()), nullptr);
    EXPECT_TRUE(callsOf(calls, "showNativeAdWithRect").empty()) << ::testing::PrintToString(calls);
    EXPECT_TRUE(callsOf(calls, "showNativeAdWithMessageRect").empty())
        << ::testing::PrintToString(calls);
}
