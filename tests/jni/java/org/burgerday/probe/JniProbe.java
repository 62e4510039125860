// Static methods of every signature the engine's JNI module calls, recording what
// arrived (strings as code points, so the UTF-8 conversion is checked independently),
// scripted results, and a native method called back from other Java threads.
package org.burgerday.probe;

import java.util.ArrayList;
import java.util.List;

public final class JniProbe {
    private static final List<String> log = new ArrayList<>();
    private static String scriptedText = "";
    private static boolean scriptedAnswer = false;

    private JniProbe() {}

    private static synchronized void record(String line) {
        log.add(line);
    }

    // "<null>" or the UTF-16 length and the code points in hex: "2:U+48 U+1F354".
    static String describe(String text) {
        if (text == null) {
            return "<null>";
        }
        StringBuilder out = new StringBuilder().append(text.length()).append(':');
        text.codePoints().forEach(c -> out.append(" U+").append(Integer.toHexString(c).toUpperCase()));
        return out.toString();
    }

    public static synchronized String takeLog() {
        String text = String.join("\n", log);
        log.clear();
        return text;
    }

    public static void noArguments() {
        record("noArguments");
    }

    public static void oneString(String text) {
        record("oneString " + describe(text));
    }

    public static void fiveInts(int a, int b, int c, int d, int e) {
        record("fiveInts " + a + " " + b + " " + c + " " + d + " " + e);
    }

    public static void fourInts(int a, int b, int c, int d) {
        record("fourInts " + a + " " + b + " " + c + " " + d);
    }

    public static void mixed(int a, String text, int b) {
        record("mixed " + a + " " + describe(text) + " " + b);
    }

    public static void setAnswer(int yes) {
        scriptedAnswer = yes != 0;
    }

    public static boolean answer() {
        record("answer");
        return scriptedAnswer;
    }

    public static boolean failingAnswer() {
        throw new IllegalStateException("probe failure");
    }

    public static void failingCall() {
        throw new IllegalStateException("probe failure");
    }

    // The next text() result; "<null>" makes it null.
    public static void setText(String text) {
        scriptedText = "<null>".equals(text) ? null : text;
    }

    public static String text() {
        return scriptedText;
    }

    // Stores the text as the next result after checking its code points arrived.
    public static void storeCodePoints(String text) {
        record("stored " + describe(text));
        scriptedText = text;
    }

    // A Java-made string of given code points, so the reading side is checked alone.
    public static String textOfCodePoints() {
        return new String(new int[] {0x42, 0xFC, 0x20AC, 0x1F354}, 0, 4);
    }

    public static native void nativePing(int value);

    // Calls nativePing from `threads` new Java threads, `each` times each, and waits.
    public static void pingFromThreads(int threads, int each) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int base = t * each;
            started.add(new Thread(() -> {
                for (int i = 0; i < each; ++i) {
                    nativePing(base + i);
                }
            }, "probe-" + t));
        }
        for (Thread thread : started) {
            thread.start();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }
}
