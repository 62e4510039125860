// A small host for playing every reward flow on the desktop: it says yes to the feature
// switches and to reward videos, and answers each request with the native callback the
// game expects for it, two seconds of game time later, from the host's own thread.
package org.burgerday.host;

import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

public class DemoHost implements HostDelegate {
    public static final long ANSWER_DELAY_MICROS = 2_000_000;
    // The coins an offer-wall visit reports.
    public static final int OFFER_COINS = 20;

    // One row per request: the callback that answers it.
    public static final Map<String, String> ANSWERS;
    // The questions answered yes; every other one is answered no.
    public static final Set<String> YES;

    static {
        Map<String, String> answers = new HashMap<>();
        answers.put("playRewardVideo", "finishWatchView");
        answers.put("playVideoAD", "watchVideoCompleteFree1");
        answers.put("showGift", "watchVideoCompleteFree2");
        answers.put("playVideoGiftAD", "watchVideoCompleteGift");
        answers.put("showGiftAD", "watchVideoCompleteGift");
        answers.put("playVideoGift", "watchVideoCompleteGift");
        answers.put("comment", "rateReward");
        answers.put("showOffer", "finishgift");
        answers.put("exitAD", "gameExitComplete");
        ANSWERS = Collections.unmodifiableMap(answers);

        Set<String> yes = new HashSet<>();
        Collections.addAll(yes, "isLittlegameTip", "isshowEmailTip", "isShowRate", "isIncludeAd",
                "isShowJiLi", "isShowAdTip", "isNetworkAvailable", "canPlayVideo",
                "canPlayVideoGift", "hasAwardVideoAd", "hasAwardVideoGiftAd",
                "hasAwardINTERSTITIALAd", "hasAwardINTERSTITIALGiftAd");
        YES = Collections.unmodifiableSet(yes);
    }

    private final HostClock clock;

    public DemoHost(HostClock clock) {
        this.clock = clock;
    }

    @Override
    public void call(String method, String signature, Object[] arguments) {
        String callback = ANSWERS.get(method);
        if (callback != null) {
            clock.later(ANSWER_DELAY_MICROS, () -> NativeCallbacks.fire(callback, OFFER_COINS));
        }
    }

    @Override
    public boolean ask(String method, String signature) {
        return YES.contains(method);
    }

    // A photo path of this process, so two games at once never write the same file.
    @Override
    public String askText(String method, String signature) {
        if (method.equals("getCaptureImgPath")) {
            return System.getProperty("java.io.tmpdir") + "/burgerday-photo-"
                    + ProcessHandle.current().pid() + ".png";
        }
        return "";
    }
}
