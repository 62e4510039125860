// The host bridge against the recording Java host: every operation reaches the host
// method of its exact name and signature with the arguments the Java side saw, queries
// return the scripted answers, and every native callback posts its notification on the
// engine thread (deferred ones 0.01 s later), also when fired from many Java threads.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include "Services/KelSDK.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "engine/headless/Harness.h"

using engine::JniHelper;

namespace {

// Exercises the KelSDK bridge in both directions across JNI, with a Java recorder class standing
// in for the host. Going out, a test scripts return values with answer, calls the SDK and compares
// the text drained by takeCalls. Coming back, fire makes Java invoke a native callback, and a
// NotificationCounter sees the result only once harness_ steps a frame. The recorder's log, the
// SDK singleton and the notification center are shared between tests, so the fixture installs the
// recorder, registers the natives and empties the log before each test body.
constexpr const char* RECORDER = "org/burgerday/host/test/RecordingHost";

// Drains the log as well as reading it: each take returns only the calls since the previous one,
// joined by newlines. A call reads as name, JNI signature, then arguments, for example "showPopAD
// (Ljava/lang/String;)V achievement".
std::string takeCalls() {
    return JniHelper::callStaticStringMethod(RECORDER, "takeCalls", "()Ljava/lang/String;");
}

// Values travel as text whatever the host method returns: "true" and "false" for booleans, and
// "<null>" to make a string method return a Java null.
void answer(const std::string& method, const std::string& value) {
    JniHelper::callStaticVoidMethod(RECORDER, "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    method, value);
}

// A failed ASSERT here returns from this helper only, so the calling test runs on and its later
// counts fail too. The coins argument is passed for every callback, though only finishgift is
// fired with a value that a test checks.
void fire(const std::string& callback, int coins = 0) {
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(RECORDER, "fire", "(Ljava/lang/String;I)V",
                                                callback, coins));
}

// Counts the notifications of one name and checks they arrive on the engine thread.
class NotificationCounter : public engine::Ref {
  public:
    // The observer captures this, so the counter must stay at one address while registered. The
    // default member initializers run before this body, so engineThread_ is set before a
    // notification can arrive.
    explicit NotificationCounter(const std::string& name) : name_(name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](engine::Ref* object) {
                ++count;
                // Latches: one arrival on a wrong thread leaves the flag false, whatever follows.
                onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread_;
                // A notification with a null or non-Integer object is still counted but adds
                // nothing to values, so values can be shorter than count.
                if (auto* boxed = dynamic_cast<engine::Integer*>(object))
                    values.push_back(boxed->getValue());
            },
            name_);
    }
    ~NotificationCounter() override {
        // Unregisters before the members are destroyed; otherwise a later post would run the
        // lambda on a dead object.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }
    int count = 0;
    // Stays true when nothing arrives, so it proves something only together with a check of count.
    bool onEngineThread = true;
    std::vector<int> values;

  private:
    std::string name_;
    // The constructing thread is taken as the engine thread, so build counters on the thread that
    // steps the harness.
    std::thread::id engineThread_ = std::this_thread::get_id();
};

class KelSDKHostTest : public ::testing::Test {
  protected:
    // The recorder goes in before the natives are registered. A failed ASSERT in SetUp makes gtest
    // skip the test body, while TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(JniHelper::callStaticVoidMethod(RECORDER, "install", "()V"));
        ASSERT_TRUE(KelSDK::registerNativeMethods());
        // Touches the singleton early so that host calls made by its creation, if any, are
        // discarded by the next line and do not land in the first case's text.
        sdk();
        takeCalls();
    }
    void TearDown() override { JniHelper::callStaticVoidMethod(RECORDER, "uninstall", "()V"); }
    KelSDK* sdk() { return KelSDK::instance(); }

    // As a fixture member, it is built before SetUp and destroyed after TearDown, so it spans all
    // host traffic of a test.
    engine::headless::Harness harness_;
};

// The expected text is everything the call may record, so an extra host call fails too. Two calls
// are joined by a newline in order, as for more(), and an empty string means the host must not be
// called.
struct VoidCase {
    const char* expected;
    std::function<void(KelSDK*)> call;
};

TEST_F(KelSDKHostTest, EveryCallReachesItsHostMethodWithItsArguments) {
    // Host names often differ from the SDK's, such as clickDevAd reaching devAdClick. The
    // rectangles include -1 and both ends of the int range; the lowest is written -2147483647 - 1
    // because 2147483648 does not fit an int. The share case shows that its argument is not
    // forwarded.
    const std::vector<VoidCase> cases = {
        {"showBannerAD ()V", [](KelSDK* s) { s->showBannerAD(); }},
        {"hideBannerAD ()V", [](KelSDK* s) { s->hideBannerAD(); }},
        {"showPopAD ()V", [](KelSDK* s) { s->showPopAD(); }},
        {"showPopAD (Ljava/lang/String;)V achievement",
         [](KelSDK* s) { s->showPopAD("achievement"); }},
        {"showSuccessAdBegin ()V", [](KelSDK* s) { s->showPopADBegin(); }},
        {"showSuccessAdEnd ()V", [](KelSDK* s) { s->showPopADEnd(); }},
        {"showNativeAdForLoading ()V", [](KelSDK* s) { s->showNativeAdForLoading(); }},
        {"hideNativeAd ()V", [](KelSDK* s) { s->hideNativeAd(); }},
        {"showNativeAdWithRect (IIIII)V 10 -1 300 250 2",
         [](KelSDK* s) { s->showNativeAdWithRect(10, -1, 300, 250, 2); }},
        {"showNativeAdWithMessageRect (IIIII)V -1 20 640 2147483647 0",
         [](KelSDK* s) { s->showNativeAdWithMessageRect(-1, 20, 640, 2147483647, 0); }},
        {"showNativeAdRect (IIIII)V 1 2 3 4 5",
         [](KelSDK* s) { s->showNativeAdRect(1, 2, 3, 4, 5); }},
        {"showOptAD (IIII)V 0 -1 720 -2147483648",
         [](KelSDK* s) { s->showOptAD(0, -1, 720, -2147483647 - 1); }},
        {"hideOptAD ()V", [](KelSDK* s) { s->hideOptAD(); }},
        {"devAdClick ()V", [](KelSDK* s) { s->clickDevAd(); }},
        {"playRewardVideo ()V", [](KelSDK* s) { s->playVideo(); }},
        {"playVideoAD ()V", [](KelSDK* s) { s->PlayVideoAD([] {}, [] {}); }},
        {"showGift ()V", [](KelSDK* s) { s->ShowGift([] {}, [] {}); }},
        {"playVideoGiftAD ()V", [](KelSDK* s) { s->playVideoGiftAD([] {}, [] {}); }},
        {"showGiftAD ()V", [](KelSDK* s) { s->showGiftAD([] {}, [] {}); }},
        {"comment ()V", [](KelSDK* s) { s->comment(); }},
        {"share ()V", [](KelSDK* s) { s->share("not passed"); }},
        {"sendEmail (Ljava/lang/String;)V /sdcard/Burger Day/Foto_Grüße_🍔.png",
         [](KelSDK* s) { s->shareToEmail("/sdcard/Burger Day/Foto_Grüße_🍔.png"); }},
        {"flushCameraEnviroment (Ljava/lang/String;)V /tmp/é.png",
         [](KelSDK* s) { s->flushCapturePicture("/tmp/é.png"); }},
        {"censusEventTimes (Ljava/lang/String;)V UMEVENT_MINIGAME",
         [](KelSDK* s) { s->showUmEvent("UMEVENT_MINIGAME"); }},
        {"censusEventTimes (Ljava/lang/String;)V MORE_UM\nMore ()V", [](KelSDK* s) { s->more(); }},
        {"censusEventTimes (Ljava/lang/String;)V OFFER_UM\nshowOffer ()V",
         [](KelSDK* s) { s->showOffer(); }},
        {"exitAD ()V", [](KelSDK* s) { s->exitAD([] {}); }},
        {"showParentsMail ()V", [](KelSDK* s) { s->showParentsMail(); }},
        {"showFullAD ()V", [](KelSDK* s) { s->showFullAD(); }},
        {"gamePause ()V", [](KelSDK* s) { s->gamePause(); }},
        {"gameAgain ()V", [](KelSDK* s) { s->gameAgain(); }},
        {"exitADComplete ()V", [](KelSDK* s) { s->ExitADComplte(); }},
        {"playVideoGift ()V", [](KelSDK* s) { s->playVideoGift(); }},
        {"showNativeAd ()V", [](KelSDK* s) { s->showNativeAd(); }},
        {"censusEventTimes (Ljava/lang/String;)V UMEVENT_FACEBOOK\nshowFacebook ()V",
         [](KelSDK* s) { s->showFacebook(); }},
        {"", [](KelSDK* s) { s->shareToFacebook(); }},
        {"", [](KelSDK* s) { s->showInterstitialGift(); }},
    };
    for (const VoidCase& c : cases) {
        // Draining after each call keeps one case's calls out of the next one's comparison.
        c.call(sdk());
        EXPECT_EQ(takeCalls(), c.expected);
    }
}

// Holds the bare method name, which serves both as the key for the scripted answer and, with "
// ()Z" appended, as the expected record.
struct QueryCase {
    const char* hostMethod;
    std::function<bool(KelSDK*)> ask;
};

TEST_F(KelSDKHostTest, BooleanQueriesReturnTheHostAnswer) {
    // Two SDK queries may share one host method: isShowAdTip is listed for both showAdTip and
    // getIsShowADTip.
    const std::vector<QueryCase> cases = {
        {"isNativeLoadedLoading", [](KelSDK* s) { return s->haveNativeAdLoad(); }},
        {"isNativeWithPop", [](KelSDK* s) { return s->isNativeWithNgs(); }},
        {"canShowOptAD", [](KelSDK* s) { return s->canShowOptAD(); }},
        {"isDevAdSwitch", [](KelSDK* s) { return s->haveDevAd(); }},
        {"canPlayVideo", [](KelSDK* s) { return s->canPlayVideo(); }},
        {"hasAwardVideoAd", [](KelSDK* s) { return s->hasAwardVideoAd(); }},
        {"hasAwardINTERSTITIALAd", [](KelSDK* s) { return s->hasAwardINTERSTITIALAd(); }},
        {"hasAwardVideoGiftAd", [](KelSDK* s) { return s->hasAwardVideoGiftAd(); }},
        {"hasAwardINTERSTITIALGiftAd", [](KelSDK* s) { return s->hasAwardINTERSTITIALGiftAd(); }},
        {"isshowEmailTip", [](KelSDK* s) { return s->showEmailTip(); }},
        {"isLittlegameTip", [](KelSDK* s) { return s->isLittlegameTip(); }},
        {"isShowAdTip", [](KelSDK* s) { return s->showAdTip(); }},
        {"isShowRate", [](KelSDK* s) { return s->getIsShowRate(); }},
        {"isIncludeAd", [](KelSDK* s) { return s->getisIncludeAd(); }},
        {"isShowJiLi", [](KelSDK* s) { return s->getisShowJiLi(); }},
        {"isNetworkAvailable", [](KelSDK* s) { return s->isNetworkAvailable(); }},
        {"getGift", [](KelSDK* s) { return s->getGift(); }},
        {"giftType", [](KelSDK* s) { return s->getOfferType(); }},
        {"canPlayVideoGift", [](KelSDK* s) { return s->canPlayVideoGift(); }},
        {"getFacebookType", [](KelSDK* s) { return s->getFacebookType(); }},
        {"hasFacebook", [](KelSDK* s) { return s->hasFacebook(); }},
        {"isShareTip", [](KelSDK* s) { return s->isShareTip(); }},
        {"isShowAdTip", [](KelSDK* s) { return s->getIsShowADTip(); }},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.hostMethod);
        const std::string recorded = std::string(c.hostMethod) + " ()Z";
        // Both answers are tried, so a query that returns a constant, or keeps its first answer,
        // fails one of the two rounds.
        answer(c.hostMethod, "true");
        EXPECT_TRUE(c.ask(sdk()));
        EXPECT_EQ(takeCalls(), recorded);
        answer(c.hostMethod, "false");
        EXPECT_FALSE(c.ask(sdk()));
        EXPECT_EQ(takeCalls(), recorded);
    }
    // This query gives false without asking the host, hence the empty log.
    EXPECT_FALSE(sdk()->haveNativeAd());
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(KelSDKHostTest, LoggedOperationsSayTheHostMethodWasFound) {
    sdk()->canPlayVideo();
    sdk()->PlayVideoAD([] {}, [] {});
    EXPECT_TRUE(harness_.logs().contains("canPlayVideo isHaved = true"));
    EXPECT_TRUE(harness_.logs().contains("---playVideoAD isHaved = true"));
}

TEST_F(KelSDKHostTest, CaptureImagePathIsUtf8AndNeverNull) {
    // The burger emoji lies outside the 16-bit range: Java holds it as a surrogate pair, and JNI's
    // modified UTF-8 spells that in six bytes where standard UTF-8 uses four. Passing the JNI
    // bytes through unchanged would fail this comparison.
    answer("getCaptureImgPath", "/sdcard/Bilder/Bürger 🍔.png");
    EXPECT_EQ(sdk()->getCaptureImgPath(), "/sdcard/Bilder/Bürger 🍔.png");
    answer("getCaptureImgPath", "<null>");
    EXPECT_EQ(sdk()->getCaptureImgPath(), "");
    answer("getCaptureImgPath", "");
    EXPECT_EQ(sdk()->getCaptureImgPath(), "");
    // The log is taken once for all three queries, which shows that each one asked the host again.
    EXPECT_EQ(takeCalls(),
              "getCaptureImgPath ()Ljava/lang/String;\ngetCaptureImgPath ()Ljava/lang/String;\n"
              "getCaptureImgPath ()Ljava/lang/String;");
}

TEST_F(KelSDKHostTest, ImmediateCallbacksPostOnTheNextFrame) {
    NotificationCounter gift("ENotify_OfferWall_Reward");
    NotificationCounter watched("ENotify_Finish_WatchVideo");
    int exits = 0;
    // The handler is kept by the SDK until gameExitComplete arrives, and it refers to the local
    // exits.
    sdk()->exitAD([&] { ++exits; });
    fire("finishgift", 25);
    fire("finishWatchView");
    fire("gameExitComplete");
    // Nothing happens on the calling thread: the work waits for the engine's frame.
    EXPECT_EQ(gift.count + watched.count + exits, 0);
    // A frame of zero length is enough, since these callbacks wait for a frame and not for time to
    // pass.
    harness_.step(0.0f);
    EXPECT_EQ(gift.count, 1);
    EXPECT_EQ(gift.values, std::vector<int>{25});
    EXPECT_EQ(watched.count, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(harness_.logs().contains("*******finishgift******"));
    // Replaces the handler that captures exits by reference; the singleton outlives this test, and
    // a later exit callback would write to a dead local.
    sdk()->exitAD([] {});
}

TEST_F(KelSDKHostTest, DeferredCallbacksPostTenMillisecondsLater) {
    const std::vector<std::pair<const char*, const char*>> callbacks = {
        {"watchVideoCompleteFree1", "rewardfree"},
        {"watchVideoCompleteFree2", "rewardfree2"},
        {"watchVideoCompleteGift", "rewardgift"},
        {"rateReward", "rate"},
    };
    for (const auto& [callback, notification] : callbacks) {
        SCOPED_TRACE(callback);
        NotificationCounter counter(notification);
        fire(callback);
        // This zero-length frame picks up the queued callback and starts its delay. The next two
        // frames bring the elapsed time to 0.006 s, still short of 0.01, and then to 0.012 s, past
        // it.
        harness_.step(0.0f);
        EXPECT_EQ(counter.count, 0);
        harness_.step(0.006f);
        EXPECT_EQ(counter.count, 0);
        harness_.step(0.006f);
        EXPECT_EQ(counter.count, 1);
        EXPECT_TRUE(counter.onEngineThread);
    }
}

TEST_F(KelSDKHostTest, DeferredRewardSurvivesASceneChange) {
    NotificationCounter counter("rewardgift");
    fire("watchVideoCompleteGift");
    harness_.step(0.0f);
    // The delay is already running when the scene is replaced, so a timer tied to the old scene
    // would lose the reward.
    harness_.run(engine::Scene::create());
    harness_.step(0.02f);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(KelSDKHostTest, CallbacksFromEightJavaThreadsPostExactlyOnceEach) {
    NotificationCounter gift("rewardgift");
    NotificationCounter coins("ENotify_OfferWall_Reward");
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(
        RECORDER, "fireFromThreads", "(Ljava/lang/String;II)V", "watchVideoCompleteGift", 8, 1000));
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(RECORDER, "fireFromThreads",
                                                "(Ljava/lang/String;II)V", "finishgift", 8, 1000));
    // Both calls have returned with 8 x 1000 callbacks fired each, yet nothing may be posted
    // before a frame runs.
    EXPECT_EQ(gift.count + coins.count, 0);
    harness_.step(0.0f);
    EXPECT_EQ(coins.count, 8000);
    harness_.step(0.02f);
    EXPECT_EQ(gift.count, 8000);
    EXPECT_TRUE(gift.onEngineThread);
    EXPECT_TRUE(coins.onEngineThread);
    // A further frame past the delay would reveal a deferred callback that repeats.
    harness_.step(0.02f);
    EXPECT_EQ(gift.count, 8000);
}

// 8 Java threads fire 10,000 callbacks each while the engine runs frames: every callback
// is handled exactly once (each value 0..9,999 arrives once per thread), on the engine
// thread. Under ThreadSanitizer this is the race check of the callback path.
TEST_F(KelSDKHostTest, CallbacksFromEightJavaThreadsWhileFramesRunArriveOnceEach) {
    constexpr int THREADS = 8;
    constexpr int EACH = 10000;
    NotificationCounter coins("ENotify_OfferWall_Reward");
    std::atomic<bool> fired{false};
    std::atomic<bool> called{false};
    // Java is called from a second native thread because the call blocks until the firing is done,
    // while this thread must keep running frames.
    std::thread host([&] {
        called = JniHelper::callStaticVoidMethod(
            RECORDER, "fireFromThreads", "(Ljava/lang/String;II)V", "finishgift", THREADS, EACH);
        fired = true;
    });
    int frames = 0;
    while (!fired) {
        harness_.step();
        ++frames;
    }
    // Joining comes before the ASSERT below: returning with a joinable std::thread would terminate
    // the process. The step after it handles callbacks queued after the loop's last frame.
    host.join();
    harness_.step();
    ASSERT_TRUE(called);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(coins.count, THREADS * EACH);
    EXPECT_TRUE(coins.onEngineThread);
    std::map<int, int> perValue;
    for (int value : coins.values)
        ++perValue[value];
    // The total of 80,000 alone could hide a lost callback offset by a duplicate. Counting per
    // value demands 10,000 distinct values, each seen 8 times.
    ASSERT_EQ(perValue.size(), size_t(EACH));
    for (const auto& [value, times] : perValue)
        ASSERT_EQ(times, THREADS) << "value " << value;
}

}  // namespace
