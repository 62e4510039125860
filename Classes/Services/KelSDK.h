// The host bridge: every call of the game to the host activity (adverts, reward videos,
// rating, sharing, analytics, the exit dialog), the host's native callbacks, and the
// two-minute online-reward countdown persisted as a time stamp.
#pragma once

#include <functional>
#include <string>

#include "Framework/Singleton.h"

class KelSDK : public kel::Singleton<KelSDK> {
  public:
    using Callback = std::function<void()>;

    // The one host activity class every static method is looked up on, and the class the
    // native callbacks are registered on.
    static const char* const HOST_CLASS_NAME;
    // The user-default key of the last online-reward claim.
    static const char* const ONLINE_REWARD_KEY;

    // Registers the native callbacks on the host class; false without a VM or class.
    // Done at construction too; the start-up code calls it again once a VM exists.
    static bool registerNativeMethods();

    // Banner, pop-up, native and "opt" adverts.
    void showBannerAD();
    void hideBannerAD();
    void showPopAD();
    void showPopAD(const std::string& place);
    void showPopADBegin();
    void showPopADEnd();
    bool haveNativeAd();
    bool haveNativeAdLoad();
    void showNativeAdForLoading();
    void hideNativeAd();
    bool isNativeWithNgs();
    void showNativeAdWithRect(int x, int y, int w, int h, int mode);
    void showNativeAdWithMessageRect(int x, int y, int w, int h, int mode);
    void showNativeAdRect(int x, int y, int w, int h, int mode);
    bool canShowOptAD();
    void showOptAD(int x, int y, int w, int h);
    void hideOptAD();
    bool haveDevAd();
    void clickDevAd();

    // Reward videos and video gifts. The rewards arrive through the notifications of
    // the native callbacks; the held callbacks are what the callers passed.
    bool canPlayVideo();
    void playVideo();
    void PlayVideoAD(Callback success, Callback second);
    void ShowGift(Callback success, const Callback& second);
    void playVideoGiftAD(Callback success, Callback second);
    void showGiftAD(Callback success, const Callback& second);
    bool hasAwardVideoAd();
    bool hasAwardINTERSTITIALAd();
    bool hasAwardVideoGiftAd();
    bool hasAwardINTERSTITIALGiftAd();
    void HandleVideoCompleteFunc();

    // Host switches.
    bool showEmailTip();
    bool isLittlegameTip();
    bool showAdTip();
    bool getIsShowRate();
    bool getisIncludeAd();
    bool getisShowJiLi();

    // Rating, sharing and photos.
    void comment();
    void share(const std::string& text);
    void shareToEmail(const std::string& path);
    void flushCapturePicture(const std::string& path);
    std::string getCaptureImgPath();

    // More games, offers and analytics.
    void showUmEvent(const std::string& name);
    void more();
    void showOffer();

    // Exit.
    void exitAD(Callback callback);
    void HandleGameExitComplete();

    // Operations no screen calls, kept for the host's full interface.
    void showParentsMail();
    void showFullAD();
    void gamePause();
    void gameAgain();
    void ExitADComplte();
    bool isNetworkAvailable();
    bool getGift();
    bool getOfferType();
    bool canPlayVideoGift();
    void playVideoGift();
    bool getFacebookType();
    bool hasFacebook();
    bool isShareTip();
    bool getIsShowADTip();
    void showNativeAd();
    void showFacebook();
    void shareToFacebook();
    void showInterstitialGift();
    bool hasInterstitialGift();
    bool isPhone();
    std::string getCurrTime();

    // Online reward.
    bool IsOnlineRewardComing();
    void GetOnlineReward(const Callback& callback);
    bool GetOnlineReward_func();
    std::string GetOnlineRewardComingTime();
    void TickReward(float dt);
    void ReadOnlineRewardInfo();
    void ResetOnlineRewardComingSecond();
    void SaveOnlineRewardInfo();

    float getOnlineRewardCountdown() const { return onlineRewardCountdown; }
    const std::string& getOnlineRewardTime() const { return onlineRewardTime; }

    // Engine thread: posts `name` 0.01 s from now on a timer of this long-lived object,
    // so a scene change meanwhile cannot drop it.
    void postDeferredNotification(const std::string& name);

  private:
    friend class kel::Singleton<KelSDK>;
    KelSDK();
    // Schedules TickReward again if the scheduler lost it (a director reset in tests).
    void ensureTicking();

    Callback exitCallback;
    float onlineRewardCountdown = 0.0f;
    std::string onlineRewardTime;
    int onlineRewardInterval = 120;
    Callback videoCompleteCallback;
    Callback videoSecondCallback;
    unsigned deferredCount_ = 0;
};
