// The host bridge: static calls on the host activity class by name and JNI signature,
// the native callbacks (handed over to the engine thread before anything else), and the
// online-reward countdown.
#include "Services/KelSDK.h"

#include <cstdio>

#include "Services/Utils.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/TaskQueue.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"

using engine::JniHelper;

// Used both for calls to the host and for registering the native callbacks. It is in JNI form,
// with slashes, and must match the host class exactly, or both directions fail.
const char* const KelSDK::HOST_CLASS_NAME = "org/burgerday/host/BurgerDayActivity";
// SaveOnlineRewardInfo writes under this key and ReadOnlineRewardInfo reads it. With a changed key
// the saved time is not found, and the reward is ready at once.
const char* const KelSDK::ONLINE_REWARD_KEY = "ERecordId_OnlineRewardInfo";

namespace {

// ensureTicking looks for the timer and creates it under this same key; two different keys would
// add another timer at each call.
constexpr const char* KELSDK_TICK_KEY = "KelSDK.TickReward";
constexpr float KELSDK_DEFERRED_DELAY_SECONDS = 0.01f;

// The signature must describe the arguments one by one, such as (IIII)V for four ints. The
// compiler cannot check it, because names and signatures are strings looked up at run time. The
// callers in this file ignore the result.
template <typename... Args>
bool callHost(const char* method, const char* signature, Args&&... args) {
    return JniHelper::callStaticVoidMethod(KelSDK::HOST_CLASS_NAME, method, signature,
                                           std::forward<Args>(args)...);
}

bool callHost(const char* method) {
    return callHost(method, "()V");
}

bool askHost(const char* method) {
    return JniHelper::callStaticBooleanMethod(KelSDK::HOST_CLASS_NAME, method, "()Z");
}

bool hostHas(const char* method, const char* signature) {
    return JniHelper::hasStaticMethod(KelSDK::HOST_CLASS_NAME, method, signature);
}

// Gives text for the %s in the log formats, since a bool cannot be passed there.
const char* trueOrFalse(bool value) {
    return value ? "true" : "false";
}

// A Boolean query that logs "<format> = true/false" by whether the host has the method.
bool askHostLogged(const char* method, const char* logFormat) {
    // The log tells whether the method exists, not what it answers. A missing method gives false
    // without being called.
    bool found = hostHas(method, "()Z");
    engine::log(logFormat, trueOrFalse(found));
    return found && askHost(method);
}

// A call that logs whether the host has the method.
void callHostLogged(const char* method, const char* logFormat) {
    // The lookup only feeds the log; the call is made whatever it finds. The format needs exactly
    // one %s.
    engine::log(logFormat, trueOrFalse(hostHas(method, "()V")));
    callHost(method);
}

// The native callbacks may run on any host thread: each only hands a closure to the
// engine thread's queue; no engine object is touched here.
void runOnEngineThread(std::function<void()> task) {
    engine::Director::getInstance()->getTaskQueue()->post(std::move(task));
}

// Posts straight away, so it must already run on the engine thread; nativeFinishWatchView calls it
// from inside its queued closure.
void postNow(const char* name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

// The closure keeps the pointer, not a copy of the text, and runs later. Callers must pass a
// string that lives on, such as the literals below; the c_str of a temporary would dangle.
void deferNotification(const char* name) {
    runOnEngineThread([name] { KelSDK::instance()->postDeferredNotification(name); });
}

// The coin count is copied into the closure, because this function has returned by the time the
// closure runs.
void nativeFinishGift(JNIEnv_*, _jclass*, int32_t coins) {
    runOnEngineThread([coins] {
        engine::log("*******finishgift******");
        // Kept as designed: no form observes the offer-wall reward, so its coins are not paid.
        engine::NotificationCenter::getInstance()->postNotification("ENotify_OfferWall_Reward",
                                                                    engine::Integer::create(coins));
    });
}

void nativeFinishWatchView(JNIEnv_*, _jclass*) {
    runOnEngineThread([] {
        engine::log("*******finishWatchView******");
        postNow("ENotify_Finish_WatchVideo");
    });
}

// This callback and the next three take two steps: a closure on the engine queue, then a timer of
// 0.01 s that posts the notification. They differ only in the name, which observers must match
// letter for letter.
void nativeWatchVideoCompleteFree1(JNIEnv_*, _jclass*) {
    deferNotification("rewardfree");
}
void nativeWatchVideoCompleteFree2(JNIEnv_*, _jclass*) {
    deferNotification("rewardfree2");
}
void nativeWatchVideoCompleteGift(JNIEnv_*, _jclass*) {
    deferNotification("rewardgift");
}
void nativeRateReward(JNIEnv_*, _jclass*) {
    deferNotification("rate");
}

void nativeGameExitComplete(JNIEnv_*, _jclass*) {
    // instance() is called inside the closure, so if this is its first use, the object is built on
    // the engine thread and not on the host's.
    runOnEngineThread([] { KelSDK::instance()->HandleGameExitComplete(); });
}

// The callbacks have different function types, while the registration table wants one pointer type
// for them all.
template <typename Function>
void* nativeFunction(Function function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

// Each row ties a native method of the host class to a function above. Name and signature must
// equal the host's declaration: finishgift takes one int, so (I)V, and the others take nothing.
bool KelSDK::registerNativeMethods() {
    return JniHelper::registerNativeMethods(
        HOST_CLASS_NAME,
        {
            {"finishgift", "(I)V", nativeFunction(&nativeFinishGift)},
            {"finishWatchView", "()V", nativeFunction(&nativeFinishWatchView)},
            {"watchVideoCompleteFree1", "()V", nativeFunction(&nativeWatchVideoCompleteFree1)},
            {"watchVideoCompleteFree2", "()V", nativeFunction(&nativeWatchVideoCompleteFree2)},
            {"watchVideoCompleteGift", "()V", nativeFunction(&nativeWatchVideoCompleteGift)},
            {"rateReward", "()V", nativeFunction(&nativeRateReward)},
            {"gameExitComplete", "()V", nativeFunction(&nativeGameExitComplete)},
        });
}

KelSDK::KelSDK() {
    // Without a Java VM there is no host class to register with; the timer and the saved reward
    // are still set up.
    if (JniHelper::getJavaVM())
        registerNativeMethods();
    ensureTicking();
    // Sets the interval and the first countdown. The timer started just before has an interval of
    // one second, and this call finishes before the engine loop can run it.
    ReadOnlineRewardInfo();
}

// Can be called any number of times: an existing timer under this key and target is left alone.
// The reward queries call it too, so the countdown starts again if the timer was dropped from the
// scheduler.
void KelSDK::ensureTicking() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(KELSDK_TICK_KEY, this))
        return;
    scheduler->schedule([this](float dt) { TickReward(dt); }, this, 1.0f,
                        engine::Scheduler::REPEAT_FOREVER, 0.0f, false, KELSDK_TICK_KEY);
}

void KelSDK::postDeferredNotification(const std::string& name) {
    // A key per request: two rewards within 0.01 s must both arrive.
    std::string key = "KelSDK.deferred." + std::to_string(++deferredCount_);
    // A repeat count of 0 makes this run once, after the delay. The name is copied into the
    // closure, so the caller's string may go.
    engine::Director::getInstance()->getScheduler()->schedule(
        [name](float) { engine::NotificationCenter::getInstance()->postNotification(name); }, this,
        0.0f, 0, KELSDK_DEFERRED_DELAY_SECONDS, false, key);
}

// --- Adverts ---------------------------------------------------------------------------

void KelSDK::showBannerAD() {
    callHost("showBannerAD");
}
void KelSDK::hideBannerAD() {
    callHost("hideBannerAD");
}
void KelSDK::showPopAD() {
    callHost("showPopAD");
}
// Unlike the overload without arguments, this one passes the place to the host, under the same
// method name but another signature.
void KelSDK::showPopAD(const std::string& place) {
    callHost("showPopAD", "(Ljava/lang/String;)V", place);
}
// The host's name for this differs from the one here, as in some other methods of this class;
// search for the string when following a call to the Java side.
void KelSDK::showPopADBegin() {
    callHost("showSuccessAdBegin");
}
void KelSDK::showPopADEnd() {
    callHost("showSuccessAdEnd");
}
// Answers without asking the host; haveNativeAdLoad below does ask.
bool KelSDK::haveNativeAd() {
    return false;
}
bool KelSDK::haveNativeAdLoad() {
    return askHost("isNativeLoadedLoading");
}
void KelSDK::showNativeAdForLoading() {
    callHost("showNativeAdForLoading");
}
void KelSDK::hideNativeAd() {
    callHost("hideNativeAd");
}
bool KelSDK::isNativeWithNgs() {
    return askHost("isNativeWithPop");
}
// Takes screen pixels, not design points; GTools converts before calling and passes -1 where the
// host is to choose a value.
void KelSDK::showNativeAdWithRect(int x, int y, int w, int h, int mode) {
    callHost("showNativeAdWithRect", "(IIIII)V", x, y, w, h, mode);
}
void KelSDK::showNativeAdWithMessageRect(int x, int y, int w, int h, int mode) {
    callHost("showNativeAdWithMessageRect", "(IIIII)V", x, y, w, h, mode);
}
void KelSDK::showNativeAdRect(int x, int y, int w, int h, int mode) {
    callHost("showNativeAdRect", "(IIIII)V", x, y, w, h, mode);
}
bool KelSDK::canShowOptAD() {
    return askHost("canShowOptAD");
}
void KelSDK::showOptAD(int x, int y, int w, int h) {
    callHost("showOptAD", "(IIII)V", x, y, w, h);
}
void KelSDK::hideOptAD() {
    callHost("hideOptAD");
}
bool KelSDK::haveDevAd() {
    return askHost("isDevAdSwitch");
}
void KelSDK::clickDevAd() {
    callHost("devAdClick");
}

// --- Reward videos and gifts -----------------------------------------------------------

bool KelSDK::canPlayVideo() {
    // Also false when the host lacks the method, so callers need no separate check.
    return askHostLogged("canPlayVideo", "canPlayVideo isHaved = %s");
}
void KelSDK::playVideo() {
    callHostLogged("playRewardVideo", "playRewardVideo isHaved = %s");
}

// Both callbacks are stored before the host is called, so a quick completion finds them. They
// replace those of an earlier request, so one video request can be pending at a time. An empty
// callback is allowed, since HandleVideoCompleteFunc tests it.
void KelSDK::PlayVideoAD(Callback success, Callback second) {
    videoCompleteCallback = std::move(success);
    videoSecondCallback = std::move(second);
    callHostLogged("playVideoAD", "---playVideoAD isHaved = %s");
}

// Shares the completion slot with the video methods, so it also replaces a callback still waiting
// there. The second callback is not stored.
void KelSDK::ShowGift(Callback success, const Callback& /*second*/) {
    videoCompleteCallback = std::move(success);
    callHost("showGift");
}

void KelSDK::playVideoGiftAD(Callback success, Callback second) {
    videoCompleteCallback = std::move(success);
    videoSecondCallback = std::move(second);
    callHost("playVideoGiftAD");
}

void KelSDK::showGiftAD(Callback success, const Callback& /*second*/) {
    videoCompleteCallback = std::move(success);
    callHost("showGiftAD");
}

bool KelSDK::hasAwardVideoAd() {
    return askHost("hasAwardVideoAd");
}
bool KelSDK::hasAwardINTERSTITIALAd() {
    return askHost("hasAwardINTERSTITIALAd");
}
bool KelSDK::hasAwardVideoGiftAd() {
    return askHost("hasAwardVideoGiftAd");
}
bool KelSDK::hasAwardINTERSTITIALGiftAd() {
    return askHost("hasAwardINTERSTITIALGiftAd");
}

// Runs the stored callback at most once per request: a second completion finds the slot empty,
// logs false and returns.
void KelSDK::HandleVideoCompleteFunc() {
    bool held = static_cast<bool>(videoCompleteCallback);
    engine::log("----HandleVideoCompleteFunc Have  = %s", trueOrFalse(held));
    if (!held)
        return;
    // Emptied before running, so a callback that plays another video keeps its new one.
    Callback callback = std::move(videoCompleteCallback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly;
    // otherwise the test above could pass again.
    videoCompleteCallback = nullptr;
    callback();
}

// --- Host switches ---------------------------------------------------------------------

bool KelSDK::showEmailTip() {
    return askHost("isshowEmailTip");
}
bool KelSDK::isLittlegameTip() {
    return askHost("isLittlegameTip");
}
// Asks the same host method as getIsShowADTip further down, so both give the host's one answer.
bool KelSDK::showAdTip() {
    return askHost("isShowAdTip");
}
bool KelSDK::getIsShowRate() {
    return askHost("isShowRate");
}
bool KelSDK::getisIncludeAd() {
    return askHost("isIncludeAd");
}
bool KelSDK::getisShowJiLi() {
    return askHost("isShowJiLi");
}

// --- Rating, sharing, photos -----------------------------------------------------------

void KelSDK::comment() {
    callHost("comment");
}
// The text is not handed to the host.
void KelSDK::share(const std::string& /*text*/) {
    callHost("share");
}
void KelSDK::shareToEmail(const std::string& path) {
    callHost("sendEmail", "(Ljava/lang/String;)V", path);
}
// The host receives the path alone, not the picture, so the file should be written before this
// call.
void KelSDK::flushCapturePicture(const std::string& path) {
    callHost("flushCameraEnviroment", "(Ljava/lang/String;)V", path);
}
std::string KelSDK::getCaptureImgPath() {
    return JniHelper::callStaticStringMethod(HOST_CLASS_NAME, "getCaptureImgPath",
                                             "()Ljava/lang/String;");
}

// --- More games, offers, analytics -----------------------------------------------------

void KelSDK::showUmEvent(const std::string& name) {
    callHost("censusEventTimes", "(Ljava/lang/String;)V", name);
}
void KelSDK::more() {
    showUmEvent("MORE_UM");
    callHost("More");
}
void KelSDK::showOffer() {
    showUmEvent("OFFER_UM");
    callHost("showOffer");
}

// --- Exit ------------------------------------------------------------------------------

void KelSDK::exitAD(Callback callback) {
    exitCallback = std::move(callback);
    callHost("exitAD");
}

void KelSDK::HandleGameExitComplete() {
    // Kept after running: the host may confirm the exit dialog more than once.
    if (exitCallback)
        exitCallback();
}

// --- Operations no screen calls --------------------------------------------------------

void KelSDK::showParentsMail() {
    callHost("showParentsMail");
}
void KelSDK::showFullAD() {
    callHost("showFullAD");
}
void KelSDK::gamePause() {
    callHost("gamePause");
}
void KelSDK::gameAgain() {
    callHost("gameAgain");
}
void KelSDK::ExitADComplte() {
    callHost("exitADComplete");
}
bool KelSDK::isNetworkAvailable() {
    return askHostLogged("isNetworkAvailable", "isNetworkAvailable isHaved = %s");
}
bool KelSDK::getGift() {
    return askHostLogged("getGift", "getGift isHaved = %s");
}
bool KelSDK::getOfferType() {
    return askHostLogged("giftType", "giftType isHaved = %s");
}
bool KelSDK::canPlayVideoGift() {
    return askHostLogged("canPlayVideoGift", "canPlayVideoGift isHaved = %s");
}
void KelSDK::playVideoGift() {
    callHostLogged("playVideoGift", "playVideoGift isHaved = %s");
}
bool KelSDK::getFacebookType() {
    return askHostLogged("getFacebookType", "getFacebookType isHaved = %s");
}
bool KelSDK::hasFacebook() {
    return askHost("hasFacebook");
}
bool KelSDK::isShareTip() {
    return askHost("isShareTip");
}
bool KelSDK::getIsShowADTip() {
    return askHost("isShowAdTip");
}
void KelSDK::showNativeAd() {
    callHost("showNativeAd");
}
void KelSDK::showFacebook() {
    showUmEvent("UMEVENT_FACEBOOK");
    callHost("showFacebook");
}
void KelSDK::shareToFacebook() {}
void KelSDK::showInterstitialGift() {}
bool KelSDK::hasInterstitialGift() {
    return false;
}
bool KelSDK::isPhone() {
    return true;
}

// Year, month, day, hour, minute and second run together without separators. The zero padding
// keeps the width fixed, so for four-digit years these texts sort in order of time.
std::string KelSDK::getCurrTime() {
    std::tm now = engine::Clock::localTime();
    char text[48];
    // std::tm counts years from 1900 and months from 0, hence the two additions: a tm_mon of 0
    // prints as 01.
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

// --- Online reward ---------------------------------------------------------------------

bool KelSDK::IsOnlineRewardComing() {
    ensureTicking();
    // Tests for zero or less because a tick can overshoot: 0.5 minus 1.0 leaves -0.5 until the
    // next tick sets it to 0.
    return onlineRewardCountdown <= 0.0f;
}

// The claim comes first, and the callback runs only if it succeeded. With an empty callback a due
// reward still counts as taken and the wait starts again.
void KelSDK::GetOnlineReward(const Callback& callback) {
    if (GetOnlineReward_func() && callback)
        callback();
}

// Checks, saves the time, then restarts the countdown. Saving makes the wait survive a restart of
// the game, since ReadOnlineRewardInfo works out the rest from the stored time. A second call
// straight after returns false.
bool KelSDK::GetOnlineReward_func() {
    if (!IsOnlineRewardComing())
        return false;
    onlineRewardTime = Utils::getSystemTimeFormatForDay();
    SaveOnlineRewardInfo();
    onlineRewardCountdown = static_cast<float>(onlineRewardInterval);
    return true;
}

std::string KelSDK::GetOnlineRewardComingTime() {
    ensureTicking();
    // Fractions are dropped and whole hours are left out: 95.7 becomes 95, giving 1 minute and 35
    // seconds. With the interval of 120 the display starts at 2 minutes and stays far below an
    // hour.
    int t = static_cast<int>(onlineRewardCountdown);
    int minutes = (t % 3600) / 60;
    int seconds = (t % 3600) % 60;
    return Utils::toStringForTime00Int(minutes) + ":" + Utils::toStringForTime00Int(seconds);
}

// Called about once a second with the time really passed. It subtracts while the countdown is
// positive and otherwise holds it at 0, so a negative rest lasts until the next tick.
void KelSDK::TickReward(float dt) {
    if (onlineRewardCountdown > 0.0f) {
        onlineRewardCountdown -= dt;
    } else {
        onlineRewardCountdown = 0.0f;
    }
}

void KelSDK::ReadOnlineRewardInfo() {
    // Must be set before the branches below, which compare with it and subtract from it.
    onlineRewardInterval = 120;
    onlineRewardTime = engine::UserDefault::getInstance()->getStringForKey(ONLINE_REWARD_KEY, "");
    // No saved time means that no reward was taken yet, so the first one is ready at once.
    if (onlineRewardTime.empty()) {
        onlineRewardCountdown = 0.0f;
        return;
    }
    int elapsed = Utils::getSecondDistanceDate(onlineRewardTime, 0);
    // A negative distance means the saved time lies ahead of the clock, for example after the
    // clock was set back; the full wait then applies. Otherwise the rest is counted: 45 seconds
    // passed leave 75, exactly 120 leave 0, and anything longer also gives 0.
    if (elapsed < 0) {
        onlineRewardCountdown = static_cast<float>(onlineRewardInterval);
    } else if (elapsed > onlineRewardInterval) {
        onlineRewardCountdown = 0.0f;
    } else {
        onlineRewardCountdown = static_cast<float>(onlineRewardInterval - elapsed);
    }
}

// Changes the interval alone. A countdown already running keeps its value, and the next claim uses
// the new interval.
void KelSDK::ResetOnlineRewardComingSecond() {
    onlineRewardInterval = 120;
}

// Stores the time at the moment of this call, in the day format that ReadOnlineRewardInfo hands to
// getSecondDistanceDate; both sides must keep to the same format.
void KelSDK::SaveOnlineRewardInfo() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(ONLINE_REWARD_KEY, Utils::getSystemTimeFormatForDay());
    // Flushed at once like every other write of the game.
    store->flush();
}
