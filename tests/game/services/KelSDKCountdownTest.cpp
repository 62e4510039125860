// The online-reward countdown of the host bridge with the virtual clock, its stamp
// format and persistence, the held callbacks, and the bridge with no host at all.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "Services/KelSDK.h"
#include "Services/Utils.h"
#include "engine/Clock.h"
#include "engine/JniHelper.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "support/GameFixture.h"

using engine::Clock;
using engine::UserDefault;

namespace {

// Seconds since the epoch of a local calendar time.
double localSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    // -1 makes mktime work out daylight saving for the date itself; a fixed value could shift the
    // result by an hour in zones that observe it.
    when.tm_isdst = -1;
    return static_cast<double>(std::mktime(&when));
}

// Every test here starts at noon on 5 January 2024 by the virtual clock. The countdown lives in
// the KelSDK instance and the claim stamp in UserDefault, so tests steer it by changing the stamp
// or the clock and reading the info again.
class KelSDKCountdownTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(1280, 720)
            .named("kelsdk")
            .withOwnSearchPaths()
            .atWallSeconds(localSeconds(2024, 1, 5, 12, 0, 0));
    }
    void SetUp() override {
        bdtest::GameFixture::SetUp();
        // Read only after the base set-up has prepared the store and clock, so a countdown left in
        // the KelSDK instance by an earlier test does not carry over.
        sdk()->ReadOnlineRewardInfo();
    }
    KelSDK* sdk() { return KelSDK::instance(); }
    // A start of the game: the countdown is read back from the store.
    void restartAt(double wallSeconds) {
        // The clock must be set before the read, because the remaining time is worked out from the
        // stored stamp and the current wall time.
        Clock::setWallSeconds(wallSeconds);
        UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        sdk()->ReadOnlineRewardInfo();
    }
    std::string storedStamp() {
        // The fallback "none" tells a key that was not written apart from any real stamp.
        return UserDefault::getInstance()->getStringForKey(KelSDK::ONLINE_REWARD_KEY, "none");
    }
};

TEST_F(KelSDKCountdownTest, FirstStartIsClaimableAtOnce) {
    EXPECT_TRUE(sdk()->IsOnlineRewardComing());
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "00:00");
    // Reading with no stamp leaves the store untouched; it is the claim that writes one.
    EXPECT_EQ(storedStamp(), "none");
}

TEST_F(KelSDKCountdownTest, ClaimStampsStoresAndRestartResumes) {
    // The stamp is the year, a three-digit day of the year counted from 0, then hours, minutes and
    // seconds: 2024 004 12 00 00.
    ASSERT_TRUE(sdk()->GetOnlineReward_func());
    // 5 January is day 4 of the year.
    EXPECT_EQ(sdk()->getOnlineRewardTime(), "2024004120000");
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "02:00");
    EXPECT_FALSE(sdk()->IsOnlineRewardComing());

    // 90 of the 120 seconds have passed since the claim, which leaves 30.
    restartAt(localSeconds(2024, 1, 5, 12, 1, 30));
    EXPECT_EQ(storedStamp(), "2024004120000");
    EXPECT_FLOAT_EQ(sdk()->getOnlineRewardCountdown(), 30.0f);
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "00:30");

    // 121 seconds after the claim, one past the interval.
    restartAt(localSeconds(2024, 1, 5, 12, 2, 1));
    EXPECT_TRUE(sdk()->IsOnlineRewardComing());
}

TEST_F(KelSDKCountdownTest, StampFromTheFutureWaitsTheFullInterval) {
    // The stamp reads 13:00 while the clock is put at 12:00. The wait is capped at 120 seconds
    // instead of growing by the hour to 3720.
    UserDefault::getInstance()->setStringForKey(KelSDK::ONLINE_REWARD_KEY, "2024004130000");
    restartAt(localSeconds(2024, 1, 5, 12, 0, 0));
    EXPECT_FLOAT_EQ(sdk()->getOnlineRewardCountdown(), 120.0f);
}

TEST_F(KelSDKCountdownTest, ClaimAcrossTheYearEndCountsThreeHundredSixtyFiveDays) {
    Clock::setWallSeconds(localSeconds(2023, 12, 31, 23, 59, 0));
    ASSERT_TRUE(sdk()->GetOnlineReward_func());
    EXPECT_EQ(sdk()->getOnlineRewardTime(), "2023364235900");
    // From day 364 of 2023 to day 0 of 2024 is 0 + 365 - 364 = 1 day, so 90 seconds have passed
    // and 30 remain.
    restartAt(localSeconds(2024, 1, 1, 0, 0, 30));
    EXPECT_FLOAT_EQ(sdk()->getOnlineRewardCountdown(), 30.0f);
}

TEST_F(KelSDKCountdownTest, ClaimWhileCountingChangesNothing) {
    int calls = 0;
    sdk()->GetOnlineReward([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    const std::string stamp = storedStamp();
    // 40 seconds in, 80 are still to go: the callback is not run and the stamp is not renewed, so
    // an early claim cannot lengthen the wait.
    Clock::setWallSeconds(localSeconds(2024, 1, 5, 12, 0, 40));
    sdk()->GetOnlineReward([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(storedStamp(), stamp);
    EXPECT_EQ(sdk()->getOnlineRewardTime(), stamp);
}

TEST_F(KelSDKCountdownTest, TheSchedulerTicksOncePerSecond) {
    ASSERT_TRUE(sdk()->GetOnlineReward_func());
    // 30 whole ticks fit in 30.5 seconds, leaving 90; the extra half second keeps the check away
    // from a tick boundary.
    harness_->advance(30.5);
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "01:30");
    harness_->advance(91.0);
    EXPECT_TRUE(sdk()->IsOnlineRewardComing());
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "00:00");
    // Once below zero the next tick settles it at exactly 0.
    harness_->advance(1.0);
    EXPECT_EQ(sdk()->getOnlineRewardCountdown(), 0.0f);
}

TEST_F(KelSDKCountdownTest, ComingTimeFormat) {
    ASSERT_TRUE(sdk()->GetOnlineReward_func());
    // 120 - 44.4 leaves 75.6, shown as 01:15: the fraction is dropped, not rounded up.
    sdk()->TickReward(44.4f);
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "01:15");
    // 75.6 - 80 goes below zero, yet the text stays at 00:00.
    sdk()->TickReward(80.0f);
    EXPECT_LT(sdk()->getOnlineRewardCountdown(), 0.0f);
    EXPECT_EQ(sdk()->GetOnlineRewardComingTime(), "00:00");
}

TEST_F(KelSDKCountdownTest, DamagedStampIsClampedNotACrash) {
    // In turn: too short, not a number, too large for 64 bits, and a sign that shifts each field
    // by one place. Either end of the range is accepted, but nothing outside or between.
    for (const char* stamp : {"2024", "abc", "99999999999999999999", "-2024004120000"}) {
        UserDefault::getInstance()->setStringForKey(KelSDK::ONLINE_REWARD_KEY, stamp);
        sdk()->ReadOnlineRewardInfo();
        float countdown = sdk()->getOnlineRewardCountdown();
        EXPECT_TRUE(countdown == 0.0f || countdown == 120.0f) << stamp;
    }
}

TEST_F(KelSDKCountdownTest, ExitCallbackIsReplacedAndKept) {
    int first = 0;
    int second = 0;
    sdk()->exitAD([&] { ++first; });
    sdk()->exitAD([&] { ++second; });
    // Completing twice runs the second callback twice, so it is not used up by the first run.
    sdk()->HandleGameExitComplete();
    sdk()->HandleGameExitComplete();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    // The callbacks capture this test's locals by reference, so an empty one takes their place
    // before those locals go out of scope.
    sdk()->exitAD([] {});
}

TEST_F(KelSDKCountdownTest, VideoCompleteCallbackRunsOnce) {
    int success = 0;
    sdk()->PlayVideoAD([&] { ++success; }, [] {});
    sdk()->HandleVideoCompleteFunc();
    // The first completion used up the callback; this one finds none and logs false.
    sdk()->HandleVideoCompleteFunc();
    EXPECT_EQ(success, 1);
    EXPECT_TRUE(harness_->logs().contains("----HandleVideoCompleteFunc Have  = true"));
    EXPECT_TRUE(harness_->logs().contains("----HandleVideoCompleteFunc Have  = false"));
}

TEST_F(KelSDKCountdownTest, WithoutAHostEveryOperationIsANoOp) {
    // The expectations below hold only when no Java VM is attached, so the test stops here
    // otherwise.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_FALSE(KelSDK::registerNativeMethods());
    EXPECT_FALSE(sdk()->canPlayVideo());
    EXPECT_TRUE(harness_->logs().contains("canPlayVideo isHaved = false"));
    EXPECT_FALSE(sdk()->getisIncludeAd());
    EXPECT_FALSE(sdk()->haveNativeAd());
    EXPECT_EQ(sdk()->getCaptureImgPath(), "");
    // These three return nothing to compare; the test only needs them to come back without a host.
    sdk()->showPopAD("home");
    sdk()->showNativeAdWithRect(1, 2, 3, 4, 0);
    sdk()->more();
    EXPECT_TRUE(sdk()->isPhone());
    EXPECT_FALSE(sdk()->hasInterstitialGift());
}

// Padding sets a minimum width: longer numbers keep all their digits, and a negative one becomes
// zeros. Parsing stops at the first non-digit, gives 0 for null or empty text, and saturates at
// the largest int.
TEST(UtilsTest, Formatting) {
    EXPECT_EQ(Utils::toStringForTime0000Int(0), "0000");
    EXPECT_EQ(Utils::toStringForTime0000Int(-5), "0000");
    EXPECT_EQ(Utils::toStringForTime0000Int(1), "0001");
    EXPECT_EQ(Utils::toStringForTime0000Int(2015), "2015");
    EXPECT_EQ(Utils::toStringForTime0000Int(12345), "12345");
    EXPECT_EQ(Utils::toStringForTime000Int(7), "007");
    EXPECT_EQ(Utils::toStringForTime000Int(364), "364");
    EXPECT_EQ(Utils::toStringForTime00Int(9), "09");
    EXPECT_EQ(Utils::toStringForTime00Int(10), "10");
    EXPECT_EQ(Utils::toStringForTime00Int(0), "00");
    EXPECT_EQ(Utils::toStringFromInt(-42), "-42");
    EXPECT_EQ(Utils::toInt(nullptr), 0);
    EXPECT_EQ(Utils::toInt(""), 0);
    EXPECT_EQ(Utils::toInt("12abc"), 12);
    EXPECT_EQ(Utils::toInt("-3"), -3);
    EXPECT_EQ(Utils::toInt("99999999999"), 2147483647);
}

TEST(UtilsTest, CurrentTimeFormats) {
    // There is no fixture here, so the test switches to the virtual clock itself before setting
    // the time.
    Clock::setVirtual(true);
    Clock::setWallSeconds(localSeconds(2024, 3, 9, 7, 5, 3));
    // 9 March in a leap year is 31 + 29 + 9 = 69th, so day 68 counted from 0.
    EXPECT_EQ(Utils::getSystemTimeFormatForDay(), "2024068070503");
    EXPECT_EQ(KelSDK::instance()->getCurrTime(), "20240309070503");
    // The stamp is 60 seconds old. With 0 the elapsed time comes back; with a positive interval,
    // what is left of it: 100 - 60 = 40, and 30 - 60 is held at 0.
    EXPECT_EQ(Utils::getSecondDistanceDate("2024068070403", 0), 60);
    EXPECT_EQ(Utils::getSecondDistanceDate("2024068070403", 100), 40);
    EXPECT_EQ(Utils::getSecondDistanceDate("2024068070403", 30), 0);
}

}  // namespace
