// The game tests' fixture itself: a screen opens only through the scene's own loading
// form, a window the scene does not build (or builds as another form) fails the test
// instead of being put on the stage in the scene's place, and the chosen start (day,
// coins, window) is what the test finds.
#include <gtest/gtest-spi.h>

#include "GUI/Game/Forms/CheckoutForm.h"
#include "GUI/Game/Forms/GameSceneLoadingForm.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/PhotoForm.h"
#include "GUI/Game/Forms/ToyForm.h"
#include "Services/SaveManage.h"
#include "support/GameFixture.h"

namespace {

class GameFixtureTest : public bdtest::GameFixture {
  protected:
    // Runs `open` with the test's failures caught; how many it reported.
    template <typename Open>
    int failuresOf(Open open) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            open();
        }
        return results.size();
    }
};

TEST_F(GameFixtureTest, AScreenComesThroughTheLoadingFormAfterItsFourSeconds) {
    ASSERT_NE(stageAs<HallForm>(), nullptr);
    scene()->showWinForm(WINDOW_ID_TOY);
    // The loading form holds the stage first; the fixture only waits for the scene.
    EXPECT_NE(stageAs<GameSceneLoadingForm>(), nullptr);
    harness().advance(3.9);
    EXPECT_NE(stageAs<GameSceneLoadingForm>(), nullptr);
    // Shown again: the loading form starts anew and the toy form follows it.
    ToyForm* toys = openScreen<ToyForm>(WINDOW_ID_TOY);
    ASSERT_NE(toys, nullptr);
    EXPECT_EQ(toys->getParent(), scene());
    EXPECT_EQ(requestedWindow(), WINDOW_ID_TOY);
}

TEST_F(GameFixtureTest, AWindowTheSceneDoesNotBuildAsAskedFailsTheTest) {
    // The photo has no stage form: the hall stays, and no photo is built in its place.
    PhotoForm* photo = nullptr;
    EXPECT_EQ(failuresOf([&] { photo = openScreen<PhotoForm>(WINDOW_ID_PHOTO); }), 1);
    EXPECT_EQ(photo, nullptr);
    EXPECT_NE(stageAs<HallForm>(), nullptr);
    // The toy window brings the toy form, not the till asked for.
    CheckoutForm* till = nullptr;
    EXPECT_EQ(failuresOf([&] { till = openScreen<CheckoutForm>(WINDOW_ID_TOY); }), 1);
    EXPECT_EQ(till, nullptr);
    EXPECT_NE(stageAs<ToyForm>(), nullptr);
}

class UnbuiltFirstWindowTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().opening(WINDOW_ID_PHOTO);
    }
    void SetUp() override {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            bdtest::GameFixture::SetUp();
        }
        setUpFailures_ = results.size();
    }
    int setUpFailures_ = 0;
};

// A first window without a stage form fails the set-up; the hall staying is no success.
TEST_F(UnbuiltFirstWindowTest, FailsTheSetUp) {
    EXPECT_EQ(setUpFailures_, 1);
    EXPECT_NE(stageAs<HallForm>(), nullptr);
}

class ChosenStartTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions().onDay(3).withCoins(40).opening(WINDOW_ID_TOY);
    }
};

TEST_F(ChosenStartTest, TheDayAndCoinsAreStoredBeforeTheChosenWindowOpens) {
    EXPECT_EQ(SaveManage::instance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 3);
    EXPECT_EQ(coins(), 40);
    EXPECT_NE(stageAs<ToyForm>(), nullptr);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_TOY);
}

}  // namespace
