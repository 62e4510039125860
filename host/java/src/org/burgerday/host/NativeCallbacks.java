// The native callbacks of the host activity class by name, so a host or a script can
// fire one without a switch of its own.
package org.burgerday.host;

import java.util.Arrays;
import java.util.List;

public final class NativeCallbacks {
    private NativeCallbacks() {}

    public static final List<String> NAMES = Arrays.asList("finishgift", "finishWatchView",
            "watchVideoCompleteFree1", "watchVideoCompleteFree2", "watchVideoCompleteGift",
            "rateReward", "gameExitComplete");

    // Calls the native callback `name` on the calling thread; `argument` is the coins of
    // "finishgift" and ignored by the others.
    public static void fire(String name, int argument) {
        switch (name) {
            case "finishgift":
                BurgerDayActivity.finishgift(argument);
                break;
            case "finishWatchView":
                BurgerDayActivity.finishWatchView();
                break;
            case "watchVideoCompleteFree1":
                BurgerDayActivity.watchVideoCompleteFree1();
                break;
            case "watchVideoCompleteFree2":
                BurgerDayActivity.watchVideoCompleteFree2();
                break;
            case "watchVideoCompleteGift":
                BurgerDayActivity.watchVideoCompleteGift();
                break;
            case "rateReward":
                BurgerDayActivity.rateReward();
                break;
            case "gameExitComplete":
                BurgerDayActivity.gameExitComplete();
                break;
            default:
                throw new IllegalArgumentException("the host bridge has no native callback " + name);
        }
    }
}
