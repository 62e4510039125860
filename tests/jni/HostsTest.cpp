// The desktop hosts of the Java launcher against the game's host bridge: the demo host
// answers each request with the callback the game expects for it, two seconds of game
// time later (one row per request), and says yes to the feature switches; the scripted
// host answers from its file and refuses a file it cannot understand.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

#include "Services/KelSDK.h"
#include "engine/JniHelper.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/Value.h"
#include "engine/headless/Harness.h"
#include "support/UniqueTestDir.h"

using engine::JniHelper;

namespace {

// Requests go from KelSDK through JNI to the static Launcher class, where install() picks the host
// that answers; the answers come back through native callbacks and leave the bridge as
// notifications, which Arrivals records. The host clock and the engine move together in frames(),
// so a test steps game time instead of waiting. The launcher lives as long as the VM the tests
// share, so each test installs its own host, and TearDown() lets late answers run out and then
// installs "none".
constexpr const char* LAUNCHER = "org/burgerday/host/Launcher";
// One frame of game time, as the launcher's clock is driven.
constexpr int FRAME_MICROS = 16667;
// 120 x 16667 = 2,000,040 microseconds, just past two seconds, while 119 frames give 1,983,373 and
// fall short.
constexpr int FRAMES_IN_TWO_SECONDS = 120;

// Returns an empty text when the host is in place, else the reason it was refused; answers is the
// path of the script host's file.
std::string install(const std::string& kind, const std::string& answers = "") {
    return JniHelper::callStaticStringMethod(
        LAUNCHER, "install", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", kind,
        answers);
}

// Every notification of the names, in arrival order, with their integer payloads.
class Arrivals : public engine::Ref {
  public:
    explicit Arrivals(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // Each observer keeps its own copy of the name, as the loop's variable is gone when a
            // notification comes.
            engine::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    seen.push_back(name);
                    // A null or other payload adds nothing, so values can be shorter than seen.
                    if (auto* boxed = dynamic_cast<engine::Integer*>(object))
                        values.push_back(boxed->getValue());
                    onEngineThread = onEngineThread && std::this_thread::get_id() == engine_;
                },
                name);
        }
    }
    // The observers hold this, so they must go before the object does; the demo test makes a new
    // one for each row.
    ~Arrivals() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::string> seen;
    std::vector<int> values;
    bool onEngineThread = true;

  private:
    std::thread::id engine_ = std::this_thread::get_id();
};

// A request answered through the wrong callback is noticed too, as all six names are heard for
// every row.
const std::vector<std::string> ANSWER_NOTIFICATIONS = {
    "ENotify_Finish_WatchVideo", "rewardfree", "rewardfree2", "rewardgift", "rate",
    "ENotify_OfferWall_Reward"};

class HostsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Java's answers need these natives, so they are bound before any host is installed; a
        // failure here skips the test body.
        ASSERT_TRUE(KelSDK::registerNativeMethods());
        sdk();
    }
    // An answer still due (a request made at the end of a test) would reach the next
    // test's callbacks: the clock runs past every answer's two seconds first.
    void TearDown() override {
        frames(FRAMES_IN_TWO_SECONDS + 2);
        install("none");
    }
    KelSDK* sdk() { return KelSDK::instance(); }

    // Frames as the launcher runs them: the host clock moves, then the engine steps.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(JniHelper::callStaticVoidMethod(LAUNCHER, "advance", "(I)V", FRAME_MICROS));
            harness_.step();
        }
    }

    engine::headless::Harness harness_;
};

// request only labels a failure; ask makes the call, and answer is the one notification that must
// follow. Three requests share rewardgift.
struct DemoRow {
    const char* request;
    std::function<void(KelSDK*)> ask;
    const char* answer;
};

TEST_F(HostsTest, DemoHostAnswersEachRequestWithItsCallbackTwoSecondsLater) {
    const std::vector<DemoRow> rows = {
        {"playRewardVideo", [](KelSDK* s) { s->playVideo(); }, "ENotify_Finish_WatchVideo"},
        {"playVideoAD", [](KelSDK* s) { s->PlayVideoAD(nullptr, nullptr); }, "rewardfree"},
        {"showGift", [](KelSDK* s) { s->ShowGift(nullptr, nullptr); }, "rewardfree2"},
        {"playVideoGiftAD", [](KelSDK* s) { s->playVideoGiftAD(nullptr, nullptr); }, "rewardgift"},
        {"showGiftAD", [](KelSDK* s) { s->showGiftAD(nullptr, nullptr); }, "rewardgift"},
        {"playVideoGift", [](KelSDK* s) { s->playVideoGift(); }, "rewardgift"},
        {"comment", [](KelSDK* s) { s->comment(); }, "rate"},
        {"showOffer", [](KelSDK* s) { s->showOffer(); }, "ENotify_OfferWall_Reward"},
    };
    ASSERT_EQ(install("demo"), "");
    for (const DemoRow& row : rows) {
        SCOPED_TRACE(row.request);
        Arrivals arrivals(ANSWER_NOTIFICATIONS);
        row.ask(sdk());
        frames(FRAMES_IN_TWO_SECONDS - 1);
        EXPECT_TRUE(arrivals.seen.empty());
        // Due at the 120th frame; handed over on the next one (plus 0.01 s when deferred).
        frames(3);
        EXPECT_EQ(arrivals.seen, std::vector<std::string>{row.answer});
        EXPECT_TRUE(arrivals.onEngineThread);
        // Another two seconds prove that the answer comes once, and leave nothing due for the next
        // row.
        frames(FRAMES_IN_TWO_SECONDS);
        EXPECT_EQ(arrivals.seen.size(), 1u);
    }
}

TEST_F(HostsTest, DemoHostReportsOfferCoinsAndConfirmsTheExitDialog) {
    ASSERT_EQ(install("demo"), "");
    Arrivals arrivals(ANSWER_NOTIFICATIONS);
    int exits = 0;
    // Both are due in the same frame; only the offer brings an integer, so values holds just its
    // 20.
    sdk()->showOffer();
    sdk()->exitAD([&] { ++exits; });
    frames(FRAMES_IN_TWO_SECONDS + 2);
    EXPECT_EQ(arrivals.values, std::vector<int>{20});
    EXPECT_EQ(exits, 1);
    // The callback before this one refers to the local exits. An empty one takes its place, and
    // its answer comes in TearDown(), when exits is gone.
    sdk()->exitAD([] {});
}

TEST_F(HostsTest, DemoHostSaysYesToFeaturesAndVideosOnly) {
    ASSERT_EQ(install("demo"), "");
    const std::vector<std::pair<const char*, std::function<bool(KelSDK*)>>> yes = {
        {"isLittlegameTip", [](KelSDK* s) { return s->isLittlegameTip(); }},
        {"isshowEmailTip", [](KelSDK* s) { return s->showEmailTip(); }},
        {"isShowRate", [](KelSDK* s) { return s->getIsShowRate(); }},
        {"isIncludeAd", [](KelSDK* s) { return s->getisIncludeAd(); }},
        {"isShowJiLi", [](KelSDK* s) { return s->getisShowJiLi(); }},
        {"isShowAdTip", [](KelSDK* s) { return s->showAdTip(); }},
        {"canPlayVideo", [](KelSDK* s) { return s->canPlayVideo(); }},
        {"hasAwardVideoAd", [](KelSDK* s) { return s->hasAwardVideoAd(); }},
        {"hasAwardVideoGiftAd", [](KelSDK* s) { return s->hasAwardVideoGiftAd(); }},
        {"hasAwardINTERSTITIALAd", [](KelSDK* s) { return s->hasAwardINTERSTITIALAd(); }},
    };
    for (const auto& [name, ask] : yes)
        EXPECT_TRUE(ask(sdk())) << name;
    // Adverts it cannot show stay off, so no screen reserves room for them.
    EXPECT_FALSE(sdk()->haveDevAd());
    EXPECT_FALSE(sdk()->canShowOptAD());
    EXPECT_FALSE(sdk()->haveNativeAdLoad());
    EXPECT_FALSE(sdk()->isNativeWithNgs());
    std::string photo = sdk()->getCaptureImgPath();
    EXPECT_NE(photo.find("burgerday-photo-"), std::string::npos) << photo;
    EXPECT_EQ(photo.substr(photo.size() - 4), ".png");
}

TEST_F(HostsTest, ScriptHostAnswersFromItsFileAndNeverCallsBackByItself) {
    std::filesystem::path dir = bdtest::makeUniqueTestDir("hosts");
    std::string answers = (dir / "answers.txt").string();
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // install() reads it. A comment, a blank line and a value with a space and an accent are part
    // of the check.
    std::ofstream(answers) << "# the rate badge and a ready video\n"
                              "isShowRate true\n\ncanPlayVideo true\nisIncludeAd false\n"
                              "getCaptureImgPath /tmp/photo d'été.png\n";
    ASSERT_EQ(install("script", answers), "");
    EXPECT_TRUE(sdk()->getIsShowRate());
    EXPECT_TRUE(sdk()->canPlayVideo());
    EXPECT_FALSE(sdk()->getisIncludeAd());
    EXPECT_FALSE(sdk()->isLittlegameTip());
    EXPECT_EQ(sdk()->getCaptureImgPath(), "/tmp/photo d'été.png");

    Arrivals arrivals(ANSWER_NOTIFICATIONS);
    sdk()->comment();
    sdk()->PlayVideoAD(nullptr, nullptr);
    // Four seconds, twice the demo host's delay, and still no answer.
    frames(2 * FRAMES_IN_TWO_SECONDS);
    EXPECT_TRUE(arrivals.seen.empty());
    // The answer is fired by hand: an empty return means it was accepted, and the callback
    // rateReward arrives as the notification rate.
    EXPECT_EQ(JniHelper::callStaticStringMethod(
                  LAUNCHER, "fire", "(Ljava/lang/String;I)Ljava/lang/String;", "rateReward", 0),
              "");
    frames(2);
    EXPECT_EQ(arrivals.seen, std::vector<std::string>{"rate"});
    std::filesystem::remove_all(dir);
}

TEST_F(HostsTest, BadAnswersFilesAndNamesAreRefusedWithWhy) {
    std::filesystem::path dir = bdtest::makeUniqueTestDir("hosts");
    // Lines count from 1, and a good first line does not save a bad second one. comment is a
    // request, not a question with an answer, so it is refused too.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"isShowRate yes\n", "answers.txt:1: isShowRate wants true or false, not yes"},
        {"isShowRate true\nisShowRat true\n", "answers.txt:2: the host has no question isShowRat"},
        {"comment true\n", "answers.txt:1: the host has no question comment"},
    };
    for (const auto& [text, why] : files) {
        std::string path = (dir / "answers.txt").string();
        std::ofstream(path) << text;
        std::string answer = install("script", path);
        // Only the part from the file name on is compared, as the folder is new on each run.
        EXPECT_NE(answer.find(why), std::string::npos) << answer;
    }
    EXPECT_NE(install("script", (dir / "missing.txt").string()).find("cannot read"),
              std::string::npos);
    EXPECT_EQ(install("other"), "no host named other");
    EXPECT_EQ(JniHelper::callStaticStringMethod(
                  LAUNCHER, "fire", "(Ljava/lang/String;I)Ljava/lang/String;", "noSuchCallback", 0),
              "the host bridge has no native callback noSuchCallback");
    std::filesystem::remove_all(dir);
}

}  // namespace
