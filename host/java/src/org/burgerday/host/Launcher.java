// The desktop launcher of the game's native library: it loads the library the way the
// host activity does on a phone (System.loadLibrary, whose load entry registers the
// natives), installs the chosen host and owns the lifecycle calls. Every call is made
// on the engine thread, as a phone's activity hands them to the game's thread.
package org.burgerday.host;

public final class Launcher {
    public static final String LIBRARY = "burgerday";
    private static final HostClock CLOCK = new HostClock();

    private Launcher() {}

    public static HostClock clock() {
        return CLOCK;
    }

    // Loads the game's native library from java.library.path.
    public static void load() {
        System.loadLibrary(LIBRARY);
    }

    // Installs "none", "demo" or "script" (answers from `answersPath`, or none when it is
    // empty). Returns "" when installed, else why not.
    public static String install(String kind, String answersPath) {
        try {
            switch (kind) {
                case "none":
                    BurgerDayActivity.setHost(null);
                    return "";
                case "demo":
                    BurgerDayActivity.setHost(new DemoHost(CLOCK));
                    return "";
                case "script":
                    BurgerDayActivity.setHost(answersPath.isEmpty()
                            ? new ScriptHost() : ScriptHost.fromFile(answersPath));
                    return "";
                default:
                    return "no host named " + kind;
            }
        } catch (java.io.IOException failed) {
            String message = failed.getMessage();
            return failed instanceof java.nio.file.NoSuchFileException
                    ? "cannot read host answers " + message : message;
        }
    }

    public static boolean start() {
        return nativeStart();
    }

    public static void background() {
        nativeBackground();
    }

    public static void foreground() {
        nativeForeground();
    }

    public static void backKey() {
        nativeBackKey();
    }

    // Ends the game; answers still due for it are dropped.
    public static void stop() {
        CLOCK.clear();
        nativeStop();
    }

    // One frame of game time.
    public static void advance(int micros) {
        CLOCK.advance(micros);
    }

    // Fires a native callback from the host thread as the host would; "" when fired,
    // else why not.
    public static String fire(String name, int argument) {
        if (!NativeCallbacks.NAMES.contains(name)) {
            return "the host bridge has no native callback " + name;
        }
        CLOCK.runOnHostThread(() -> NativeCallbacks.fire(name, argument));
        return "";
    }

    public static String callbackNames() {
        return String.join("\n", NativeCallbacks.NAMES);
    }

    private static native boolean nativeStart();

    private static native void nativeBackground();

    private static native void nativeForeground();

    private static native void nativeBackKey();

    private static native void nativeStop();
}
