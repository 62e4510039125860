// The host activity class the game's native code calls: every static method the bridge
// looks up, and the native callbacks the host fires. What each call does is decided by
// the installed HostDelegate (a stub that answers no unless another host is set).
package org.burgerday.host;

public final class BurgerDayActivity {
    private static volatile HostDelegate host = new StubHost();

    private BurgerDayActivity() {}

    // Installs the host that answers the game's calls; null restores the stub.
    public static void setHost(HostDelegate delegate) {
        host = delegate == null ? new StubHost() : delegate;
    }

    public static HostDelegate getHost() {
        return host;
    }

    private static final Object[] NO_ARGUMENTS = new Object[0];

    // Adverts, videos, rating, sharing and the exit dialog: no arguments.
    public static void showBannerAD() {
        host.call("showBannerAD", "()V", NO_ARGUMENTS);
    }

    public static void hideBannerAD() {
        host.call("hideBannerAD", "()V", NO_ARGUMENTS);
    }

    public static void showPopAD() {
        host.call("showPopAD", "()V", NO_ARGUMENTS);
    }

    public static void showSuccessAdBegin() {
        host.call("showSuccessAdBegin", "()V", NO_ARGUMENTS);
    }

    public static void showSuccessAdEnd() {
        host.call("showSuccessAdEnd", "()V", NO_ARGUMENTS);
    }

    public static void showNativeAdForLoading() {
        host.call("showNativeAdForLoading", "()V", NO_ARGUMENTS);
    }

    public static void hideNativeAd() {
        host.call("hideNativeAd", "()V", NO_ARGUMENTS);
    }

    public static void hideOptAD() {
        host.call("hideOptAD", "()V", NO_ARGUMENTS);
    }

    public static void devAdClick() {
        host.call("devAdClick", "()V", NO_ARGUMENTS);
    }

    public static void playRewardVideo() {
        host.call("playRewardVideo", "()V", NO_ARGUMENTS);
    }

    public static void playVideoAD() {
        host.call("playVideoAD", "()V", NO_ARGUMENTS);
    }

    public static void showGift() {
        host.call("showGift", "()V", NO_ARGUMENTS);
    }

    public static void playVideoGiftAD() {
        host.call("playVideoGiftAD", "()V", NO_ARGUMENTS);
    }

    public static void showGiftAD() {
        host.call("showGiftAD", "()V", NO_ARGUMENTS);
    }

    public static void comment() {
        host.call("comment", "()V", NO_ARGUMENTS);
    }

    public static void share() {
        host.call("share", "()V", NO_ARGUMENTS);
    }

    public static void More() {
        host.call("More", "()V", NO_ARGUMENTS);
    }

    public static void showOffer() {
        host.call("showOffer", "()V", NO_ARGUMENTS);
    }

    public static void exitAD() {
        host.call("exitAD", "()V", NO_ARGUMENTS);
    }

    public static void showParentsMail() {
        host.call("showParentsMail", "()V", NO_ARGUMENTS);
    }

    public static void showFullAD() {
        host.call("showFullAD", "()V", NO_ARGUMENTS);
    }

    public static void gamePause() {
        host.call("gamePause", "()V", NO_ARGUMENTS);
    }

    public static void gameAgain() {
        host.call("gameAgain", "()V", NO_ARGUMENTS);
    }

    public static void exitADComplete() {
        host.call("exitADComplete", "()V", NO_ARGUMENTS);
    }

    public static void playVideoGift() {
        host.call("playVideoGift", "()V", NO_ARGUMENTS);
    }

    public static void showNativeAd() {
        host.call("showNativeAd", "()V", NO_ARGUMENTS);
    }

    public static void showFacebook() {
        host.call("showFacebook", "()V", NO_ARGUMENTS);
    }

    // Calls with one text: a place label, a file path or an analytics event name.
    public static void showPopAD(String text) {
        host.call("showPopAD", "(Ljava/lang/String;)V", new Object[] {text});
    }

    public static void sendEmail(String text) {
        host.call("sendEmail", "(Ljava/lang/String;)V", new Object[] {text});
    }

    public static void flushCameraEnviroment(String text) {
        host.call("flushCameraEnviroment", "(Ljava/lang/String;)V", new Object[] {text});
    }

    public static void censusEventTimes(String text) {
        host.call("censusEventTimes", "(Ljava/lang/String;)V", new Object[] {text});
    }

    // Native-advert rectangles in device pixels and the placement mode.
    public static void showNativeAdWithRect(int x, int y, int width, int height, int mode) {
        host.call("showNativeAdWithRect", "(IIIII)V", new Object[] {x, y, width, height, mode});
    }

    public static void showNativeAdWithMessageRect(int x, int y, int width, int height, int mode) {
        host.call("showNativeAdWithMessageRect", "(IIIII)V", new Object[] {x, y, width, height, mode});
    }

    public static void showNativeAdRect(int x, int y, int width, int height, int mode) {
        host.call("showNativeAdRect", "(IIIII)V", new Object[] {x, y, width, height, mode});
    }

    public static void showOptAD(int x, int y, int width, int height) {
        host.call("showOptAD", "(IIII)V", new Object[] {x, y, width, height});
    }

    // Feature switches and readiness questions.
    public static boolean isNativeLoadedLoading() {
        return host.ask("isNativeLoadedLoading", "()Z");
    }

    public static boolean isNativeWithPop() {
        return host.ask("isNativeWithPop", "()Z");
    }

    public static boolean canShowOptAD() {
        return host.ask("canShowOptAD", "()Z");
    }

    public static boolean isDevAdSwitch() {
        return host.ask("isDevAdSwitch", "()Z");
    }

    public static boolean canPlayVideo() {
        return host.ask("canPlayVideo", "()Z");
    }

    public static boolean hasAwardVideoAd() {
        return host.ask("hasAwardVideoAd", "()Z");
    }

    public static boolean hasAwardINTERSTITIALAd() {
        return host.ask("hasAwardINTERSTITIALAd", "()Z");
    }

    public static boolean hasAwardVideoGiftAd() {
        return host.ask("hasAwardVideoGiftAd", "()Z");
    }

    public static boolean hasAwardINTERSTITIALGiftAd() {
        return host.ask("hasAwardINTERSTITIALGiftAd", "()Z");
    }

    public static boolean isshowEmailTip() {
        return host.ask("isshowEmailTip", "()Z");
    }

    public static boolean isLittlegameTip() {
        return host.ask("isLittlegameTip", "()Z");
    }

    public static boolean isShowAdTip() {
        return host.ask("isShowAdTip", "()Z");
    }

    public static boolean isShowRate() {
        return host.ask("isShowRate", "()Z");
    }

    public static boolean isIncludeAd() {
        return host.ask("isIncludeAd", "()Z");
    }

    public static boolean isShowJiLi() {
        return host.ask("isShowJiLi", "()Z");
    }

    public static boolean isNetworkAvailable() {
        return host.ask("isNetworkAvailable", "()Z");
    }

    public static boolean getGift() {
        return host.ask("getGift", "()Z");
    }

    public static boolean giftType() {
        return host.ask("giftType", "()Z");
    }

    public static boolean canPlayVideoGift() {
        return host.ask("canPlayVideoGift", "()Z");
    }

    public static boolean getFacebookType() {
        return host.ask("getFacebookType", "()Z");
    }

    public static boolean hasFacebook() {
        return host.ask("hasFacebook", "()Z");
    }

    public static boolean isShareTip() {
        return host.ask("isShareTip", "()Z");
    }

    public static String getCaptureImgPath() {
        return host.askText("getCaptureImgPath", "()Ljava/lang/String;");
    }

    // Callbacks into the game, registered by the native library.
    public static native void finishgift(int coins);

    public static native void finishWatchView();

    public static native void watchVideoCompleteFree1();

    public static native void watchVideoCompleteFree2();

    public static native void watchVideoCompleteGift();

    public static native void rateReward();

    public static native void gameExitComplete();
}
