// A small host for playing every reward flow on the desktop: it says yes to the feature
// switches and to reward videos, and answers a video, gift or rating request with the
// matching native callback two seconds later, from its own thread as a phone would.
package org.burgerday.host;

import java.util.Timer;
import java.util.TimerTask;

public class DemoHost implements HostDelegate {
    private static final long CALLBACK_DELAY_MILLISECONDS = 2000;
    private final Timer timer = new Timer("demo-host", true);

    // Installs the demo host; called by the game's "--host demo" start-up.
    public static void install() {
        BurgerDayActivity.setHost(new DemoHost());
    }

    private void later(Runnable callback) {
        timer.schedule(new TimerTask() {
            @Override
            public void run() {
                callback.run();
            }
        }, CALLBACK_DELAY_MILLISECONDS);
    }

    @Override
    public void call(String method, String signature, Object[] arguments) {
        switch (method) {
            case "playVideoAD":
            case "playRewardVideo":
                later(BurgerDayActivity::watchVideoCompleteFree1);
                break;
            case "playVideoGiftAD":
            case "playVideoGift":
                later(BurgerDayActivity::watchVideoCompleteFree2);
                break;
            case "showGift":
            case "showGiftAD":
                later(BurgerDayActivity::watchVideoCompleteGift);
                break;
            case "comment":
                later(BurgerDayActivity::rateReward);
                break;
            default:
                break;
        }
    }

    @Override
    public boolean ask(String method, String signature) {
        switch (method) {
            case "isLittlegameTip":
            case "isshowEmailTip":
            case "isShowRate":
            case "isIncludeAd":
            case "isShowJiLi":
            case "canPlayVideo":
            case "canPlayVideoGift":
            case "hasAwardVideoAd":
            case "hasAwardVideoGiftAd":
            case "hasAwardINTERSTITIALAd":
            case "hasAwardINTERSTITIALGiftAd":
                return true;
            default:
                return false;
        }
    }

    @Override
    public String askText(String method, String signature) {
        if (method.equals("getCaptureImgPath")) {
            return System.getProperty("java.io.tmpdir") + "/burgerday-photo.png";
        }
        return "";
    }
}
